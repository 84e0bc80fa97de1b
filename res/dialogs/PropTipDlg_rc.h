// Dialog 346: the props pane's hover tip.
#pragma once

#define IDD_PROP_TIP 346
