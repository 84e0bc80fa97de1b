// Menu 131: the skin menu's template; skins are inserted at run time as
// 20001 + index and the placeholder becomes 20000 "更多皮肤...".
#pragma once

#define IDR_SKIN_MENU 131
#define ID_SKIN_MORE_TEMPLATE 32781
