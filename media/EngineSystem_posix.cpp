// The media engine's system calls in the native build: files and the folder
// search through POSIX with backslashes mapped to slashes, no libraries, no
// sounds, boxes printed to stderr, and a memory "device context" that only
// keeps what the font canvas selects into it.
#include "EngineSystem.h"

#include "ZflSystem.h"

#include <glob.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Answers the engine's system calls on a POSIX host, turning backslashes into slashes on the way
// in and, for the program path, back again on the way out. Libraries and sounds report failure, so
// callers take the same path as when a library or sound is unavailable. The canvas calls work on
// two small heap structs: the bitmap owns its pixels, while the device context merely remembers
// what was selected and must be deleted separately.
std::string HostPath(LPCSTR pszPath)
{
    std::string path = pszPath ? pszPath : "";
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Does not own pSelected; deleting the context leaves the selected object alive.
struct HostCanvasDC {
    void* pSelected = nullptr;
    COLORREF background = 0xFFFFFF;
    COLORREF text = 0;
};

struct HostCanvasBitmap {
    void* pBits;
};

} // namespace

DWORD CEngineSystem::ModuleFileName(char* pBuffer, DWORD nSize)
{
    if (nSize == 0)
        return 0;
    // readlink writes no terminator, so one byte is held back for it; a longer path is cut to
    // nSize - 1 bytes.
    ssize_t n = readlink("/proc/self/exe", pBuffer, nSize - 1);
    if (n <= 0) {
        pBuffer[0] = '\0';
        return 0;
    }
    pBuffer[n] = '\0';
    // EngineModuleDir cuts at the last backslash, so with slashes left in place the folder would
    // come out empty.
    for (ssize_t i = 0; i < n; ++i)
        if (pBuffer[i] == '/')
            pBuffer[i] = '\\';
    return static_cast<DWORD>(n);
}

void CEngineSystem::LocalTime(ZflLocalTime* pTime)
{
    ZflGetLocalTime(pTime);
}

FILE* CEngineSystem::OpenFile(LPCSTR pszPath, LPCSTR pszMode)
{
    return std::fopen(HostPath(pszPath).c_str(), pszMode);
}

BOOL CEngineSystem::FindFile(LPCSTR pszPath)
{
    std::string pattern = HostPath(pszPath);
    if (pattern.empty())
        return FALSE;
    // Zeroed, so that globfree can run whatever glob returned. The match count must be read before
    // it, and sorting is skipped because only the count matters.
    glob_t found{};
    int rc = glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found);
    BOOL any = rc == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

void* CEngineSystem::LoadModule(LPCSTR)
{
    return nullptr;
}

void* CEngineSystem::FindEntry(void*, LPCSTR)
{
    return nullptr;
}

void CEngineSystem::UnloadModule(void*) {}

void* CEngineSystem::MainWindow()
{
    return nullptr;
}

BOOL CEngineSystem::PlaySoundFile(LPCSTR, UINT)
{
    return FALSE;
}

DWORD CEngineSystem::SendMciCommand(LPCSTR, char* pReply, UINT nReplySize)
{
    // The reply is emptied even though the call fails, so a caller that reads it finds a
    // terminated text. The nonzero result is an error, as with mciSendString.
    if (pReply && nReplySize)
        pReply[0] = '\0';
    return 1;
}

DWORD CEngineSystem::LastError()
{
    return static_cast<DWORD>(errno);
}

CString CEngineSystem::ErrorText(DWORD dwError)
{
    return CString(std::strerror(static_cast<int>(dwError)));
}

int CEngineSystem::ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT)
{
    std::fprintf(stderr, "[%s] %s\n", pszCaption, pszText);
    // 1 is IDOK, as if the user had confirmed the box.
    return 1;
}

int CEngineSystem::ShowAppBox(LPCSTR pszText, UINT)
{
    std::fprintf(stderr, "%s\n", pszText);
    return 1;
}

void CEngineSystem::ExitProcess(UINT nCode)
{
    // Ends the process without running static destructors or atexit handlers.
    std::_Exit(static_cast<int>(nCode));
}

void* CEngineSystem::CreateCanvasDC()
{
    return new HostCanvasDC;
}

void* CEngineSystem::CreateCanvasBitmap(void*, int nWidth, int nHeight, void** ppBits)
{
    *ppBits = std::calloc(static_cast<size_t>(nWidth) * nHeight, 4);
    // The pixels start zeroed, four bytes each: 300 x 300 takes 360000 bytes.
    if (*ppBits == nullptr)
        return nullptr;
    return new HostCanvasBitmap{*ppBits};
}

void* CEngineSystem::SelectInto(void* hdc, void* hObject)
{
    auto* pDC = static_cast<HostCanvasDC*>(hdc);
    // Null on the first selection; callers keep the result to select it back later.
    void* pOld = pDC->pSelected;
    pDC->pSelected = hObject;
    return pOld;
}

void CEngineSystem::SetCanvasColors(void* hdc, COLORREF background, COLORREF text)
{
    auto* pDC = static_cast<HostCanvasDC*>(hdc);
    pDC->background = background;
    pDC->text = text;
}

BOOL CEngineSystem::DeleteGdiObject(void* hObject)
{
    // Treats whatever it gets as a canvas bitmap, so only results of CreateCanvasBitmap may be
    // passed. The pixel pointer handed out there ends here as well.
    auto* pBitmap = static_cast<HostCanvasBitmap*>(hObject);
    if (pBitmap == nullptr)
        return FALSE;
    std::free(pBitmap->pBits);
    delete pBitmap;
    return TRUE;
}

BOOL CEngineSystem::DeleteCanvasDC(void* hdc)
{
    delete static_cast<HostCanvasDC*>(hdc);
    return hdc != nullptr;
}
