// The program entry of a client built on this layer: the one global
// application object does the rest. Kept apart so test programs, which have
// their own main, do not pull it in.
#include "WinApp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
