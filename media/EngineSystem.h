// What the media engine asks of the operating system, in one place: the
// program file's name, the clock, files and the folder search, run-time
// libraries, the main window, sounds, boxes, the process exit and the memory
// device context of the font canvas. EngineSystem_win.cpp answers over Win32,
// EngineSystem_posix.cpp natively; tests derive from CEngineSystem and stand
// in for the calls they watch.
//
// Paths are GBK texts with backslashes in both builds: the native build maps
// them to the host's separators itself. Handles are opaque pointers (HMODULE,
// HWND, HDC, HBITMAP, HGDIOBJ in the win32 build).
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <cstdio>

struct ZflLocalTime;

class CEngineSystem {
public:
    virtual ~CEngineSystem() = default;

    // The full path of the program file, at most nSize - 1 bytes and a zero;
    // answers the bytes written (0 on failure).
    virtual DWORD ModuleFileName(char* pBuffer, DWORD nSize);
    virtual void LocalTime(ZflLocalTime* pTime);

    // fopen with a GBK path.
    virtual FILE* OpenFile(LPCSTR pszPath, LPCSTR pszMode);
    // FindFirstFile finds a file or folder (wildcards allowed).
    virtual BOOL FindFile(LPCSTR pszPath);

    // LoadLibrary, GetProcAddress and FreeLibrary.
    virtual void* LoadModule(LPCSTR pszPath);
    virtual void* FindEntry(void* hModule, LPCSTR pszName);
    virtual void UnloadModule(void* hModule);

    // The application's main window, or null.
    virtual void* MainWindow();

    // sndPlaySound with a file name and its flags; mciSendString without a
    // callback window.
    virtual BOOL PlaySoundFile(LPCSTR pszPath, UINT nFlags);
    virtual DWORD SendMciCommand(LPCSTR pszCommand, char* pReply, UINT nReplySize);

    // GetLastError, and the system's text for an error code (empty when the
    // system has none).
    virtual DWORD LastError();
    virtual CString ErrorText(DWORD dwError);
    // MessageBox without an owner, and the application's AfxMessageBox.
    virtual int ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType);
    virtual int ShowAppBox(LPCSTR pszText, UINT nType);
    // ExitProcess. A test's stand-in throws instead of returning.
    [[noreturn]] virtual void ExitProcess(UINT nCode);

    // A memory DC compatible with the screen; a 32-bit top-down DIB section
    // (its bits in *ppBits); SelectObject; background and text colours;
    // DeleteObject; DeleteDC.
    virtual void* CreateCanvasDC();
    virtual void* CreateCanvasBitmap(void* hdc, int nWidth, int nHeight, void** ppBits);
    virtual void* SelectInto(void* hdc, void* hObject);
    virtual void SetCanvasColors(void* hdc, COLORREF background, COLORREF text);
    virtual BOOL DeleteGdiObject(void* hObject);
    virtual BOOL DeleteCanvasDC(void* hdc);
};

// The system the engine uses: the platform's own unless a test set another.
CEngineSystem& EngineSystem();
// Null restores the platform's own. Either way the program folder is looked
// up again at its next use.
void SetEngineSystem(CEngineSystem* pSystem);
