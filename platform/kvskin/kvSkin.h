// The skinning library kvSkin.dll: skin loading and switching, skin bitmaps
// by name, skinned dialog backgrounds and regions from colour-keyed
// bitmaps. The program links the import library: the four skinpp* entries
// are imported by name, the six KvSkin* entries by ordinal only (their
// names exist in the import library, not in the DLL). All are cdecl.
//
// A skin is a folder with a skin.ini. Bitmaps are served by name: the file
// named by [Bitmaps] <name>= (relative to the skin folder), else <name>.bmp
// in the folder; BMP, PNG and the other formats of the image objects. The
// library owns every bitmap it hands out and frees them on a switch and on
// unload. Colours: [Colors] Color<index>= "r g b", else the system colour.
//
// Calls may come from the UI and the communication thread; state is locked.
// When the environment names a file in KVSKIN_LOG, every call is appended
// to it as one line; KvSkinReadLog gives the same lines in process.
#pragma once

#include <winsock2.h> // before windows.h, as the rest of the program has it
#include <windows.h>

#ifdef KVSKIN_BUILD
// Exports come from kvSkin.def alone, so the ordinal entries stay NONAME.
#define KVSKIN_API extern "C"
#else
#define KVSKIN_API extern "C" __declspec(dllimport)
#endif

// By name.
KVSKIN_API HBITMAP __cdecl skinppGetBitmapRes(LPCSTR lpszName);
KVSKIN_API BOOL __cdecl skinppSetDialogEraseBkgnd(HWND hDlg, BOOL bErase);
KVSKIN_API BOOL __cdecl skinppSetBackgroundDC(HWND hWnd, HDC hdc);
KVSKIN_API HRGN __cdecl skinppCreateRgnFromFile(HBITMAP hBitmap, COLORREF crKey);

// By ordinal.
KVSKIN_API int __cdecl KvSkinLoad(LPCSTR lpszSkinIni, int nFlags);    // @3
KVSKIN_API int __cdecl KvSkinSwitch(LPCSTR lpszSkinIni, int nFlags);  // @5
KVSKIN_API int __cdecl KvSkinUnload();                                // @2
KVSKIN_API int __cdecl KvSkinAttachFrame(HWND hFrame, int nFlags);    // @12
KVSKIN_API int __cdecl KvSkinRelease(HWND hWnd);                      // @39
KVSKIN_API COLORREF __cdecl KvSkinGetColor(int nIndex);               // @9

// Tests: the call log since the library was loaded, one call a line.
// Copies at most nSize - 1 bytes; answers the full length.
KVSKIN_API int __cdecl KvSkinReadLog(LPSTR lpszBuffer, int nSize);
