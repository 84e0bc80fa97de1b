// The media engine's system calls over Win32. Texts cross to the wide calls
// with code page 936, whatever the process code page.
#include "EngineSystem.h"

#include "GbkText.h"
#include "WinApp.h"
#include "Wnd.h"
#include "ZflSystem.h"

#include <mmsystem.h>

#include <string>

// Carries the engine's system calls to Win32, mostly by widening GBK text before a call and
// narrowing the answer after it. Modules, windows and drawing objects pass through as opaque
// pointers and are cast back to their handle types here. Whoever obtains a module, device context
// or bitmap must hand it back through the matching call, while handles and buffers used inside one
// method are freed there.
DWORD CEngineSystem::ModuleFileName(char* pBuffer, DWORD nSize)
{
    if (nSize == 0)
        return 0;
    wchar_t wide[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, wide, MAX_PATH);
    // On truncation GetModuleFileNameW returns the buffer size, so a result of MAX_PATH is a cut
    // path and counts as failure.
    if (n == 0 || n >= MAX_PATH) {
        pBuffer[0] = '\0';
        return 0;
    }
    CString text = AfxWideToGbk(wide, static_cast<int>(n));
    // Counted in GBK bytes, not in wide characters: a Chinese character is one wchar_t but two
    // bytes here, so the text may outgrow n.
    DWORD length = static_cast<DWORD>(text.GetLength());
    if (length >= nSize)
        length = nSize - 1;
    memcpy(pBuffer, static_cast<LPCSTR>(text), length);
    pBuffer[length] = '\0';
    return length;
}

void CEngineSystem::LocalTime(ZflLocalTime* pTime)
{
    ZflGetLocalTime(pTime);
}

FILE* CEngineSystem::OpenFile(LPCSTR pszPath, LPCSTR pszMode)
{
    std::wstring path = AfxGbkToWide(pszPath);
    std::wstring mode = AfxGbkToWide(pszMode);
    return _wfopen(path.c_str(), mode.c_str());
}

BOOL CEngineSystem::FindFile(LPCSTR pszPath)
{
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(AfxGbkToWide(pszPath).c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    // Only the existence matters; the search handle would leak if it stayed open.
    FindClose(h);
    return TRUE;
}

void* CEngineSystem::LoadModule(LPCSTR pszPath)
{
    return LoadLibraryW(AfxGbkToWide(pszPath).c_str());
}

void* CEngineSystem::FindEntry(void* hModule, LPCSTR pszName)
{
    // GetProcAddress takes export names as narrow strings only, so nothing is widened.
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(hModule), pszName));
}

void CEngineSystem::UnloadModule(void* hModule)
{
    ::FreeLibrary(static_cast<HMODULE>(hModule));
}

void* CEngineSystem::MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    // Null while the application has no main window object.
    return pMain ? pMain->GetSafeHwnd() : nullptr;
}

BOOL CEngineSystem::PlaySoundFile(LPCSTR pszPath, UINT nFlags)
{
    return sndPlaySoundW(AfxGbkToWide(pszPath).c_str(), nFlags);
}

DWORD CEngineSystem::SendMciCommand(LPCSTR pszCommand, char* pReply, UINT nReplySize)
{
    return mciSendStringA(pszCommand, pReply, nReplySize, nullptr);
}

DWORD CEngineSystem::LastError()
{
    return ::GetLastError();
}

CString CEngineSystem::ErrorText(DWORD dwError)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the text itself and stores its
    // address here, hence the cast of &pText. Inserts are ignored because no arguments are
    // supplied for sequences such as %1.
    LPWSTR pText = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, dwError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             reinterpret_cast<LPWSTR>(&pText), 0, nullptr);
    CString text;
    if (n != 0 && pText != nullptr)
        text = AfxWideToGbk(pText, static_cast<int>(n));
    // Pairs with the buffer FormatMessageW allocated; after a failure pText is still null, which
    // LocalFree accepts.
    LocalFree(pText);
    return text;
}

int CEngineSystem::ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType)
{
    return MessageBoxW(nullptr, AfxGbkToWide(pszText).c_str(), AfxGbkToWide(pszCaption).c_str(), nType);
}

int CEngineSystem::ShowAppBox(LPCSTR pszText, UINT nType)
{
    return AfxMessageBox(pszText, nType);
}

// The leading :: in the body picks the Win32 function; without it the method would call itself.
void CEngineSystem::ExitProcess(UINT nCode)
{
    ::ExitProcess(nCode);
}

void* CEngineSystem::CreateCanvasDC()
{
    return CreateCompatibleDC(nullptr);
}

void* CEngineSystem::CreateCanvasBitmap(void* hdc, int nWidth, int nHeight, void** ppBits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = nWidth;
    // A negative height makes the rows run top-down. With 32-bit pixels and no row padding, pixel
    // (2, 1) of a 300-wide bitmap starts at byte (1 * 300 + 2) * 4 = 1208.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    *ppBits = nullptr;
    // The pixel memory belongs to the bitmap, so *ppBits dangles once the bitmap is deleted.
    return CreateDIBSection(static_cast<HDC>(hdc), &info, DIB_RGB_COLORS, ppBits, nullptr, 0);
}

void* CEngineSystem::SelectInto(void* hdc, void* hObject)
{
    // Returns the object that was selected before, which has to go back into the DC before the new
    // one is deleted.
    return SelectObject(static_cast<HDC>(hdc), static_cast<HGDIOBJ>(hObject));
}

void CEngineSystem::SetCanvasColors(void* hdc, COLORREF background, COLORREF text)
{
    SetBkColor(static_cast<HDC>(hdc), background);
    SetTextColor(static_cast<HDC>(hdc), text);
}

BOOL CEngineSystem::DeleteGdiObject(void* hObject)
{
    return DeleteObject(static_cast<HGDIOBJ>(hObject));
}

BOOL CEngineSystem::DeleteCanvasDC(void* hdc)
{
    // DeleteDC matches CreateCompatibleDC; ReleaseDC is for contexts obtained from a window.
    return DeleteDC(static_cast<HDC>(hdc));
}
