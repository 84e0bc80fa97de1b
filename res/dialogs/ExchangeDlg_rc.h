// Dialog 3001: the prize-exchange pop-up (580 x 460 pixels, its title drawn);
// static 3002 is the place of its web control.
#pragma once

#define IDD_EXCHANGE 3001
#define IDC_EXCHANGE_PAGE 3002
#define IDC_EXCHANGE_CLOSE 3003
