// kvSkin.dll: skin bitmaps by name from the current skin folder, skinned
// dialog backgrounds, regions from colour-keyed bitmaps, and a call log.
#define KVSKIN_BUILD
#include "kvSkin.h"

#include "AfxPath.h"
#include "DibImage.h"
#include "GbkText.h"

#include <commctrl.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// Guards the skin strings, the bitmap cache and the log. The helpers that touch these take no lock
// themselves, so their callers must hold it.
CRITICAL_SECTION g_lock;

struct Lock
{
    Lock() { EnterCriticalSection(&g_lock); }
    ~Lock() { LeaveCriticalSection(&g_lock); }
};

std::wstring g_skinIni;    // empty: no skin loaded
std::wstring g_skinFolder; // with its trailing backslash
// Owns its handles, including those given out by skinppGetBitmapRes. A stored null saves looking
// for a missing bitmap again until the skin is loaded, switched or unloaded.
std::map<std::string, HBITMAP> g_bitmaps; // served so far; null when absent
std::string g_log;
const size_t kMaxLog = 1 << 20;

// The text goes to memory first, so KvSkinReadLog works even when KVSKIN_LOG is not set.
void Log(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    _vsnprintf(line, sizeof line - 2, format, args);
    va_end(args);
    // _vsnprintf writes no terminator when the text fills its limit, so one is set here.
    line[sizeof line - 2] = '\0';
    std::string text = std::string(line) + "\n";
    // Drops the older half to make room. At 1048500 bytes a 100-byte line would pass the limit of
    // 1048576, so 524250 bytes go first; the cut can fall inside a line.
    if (g_log.size() + text.size() > kMaxLog)
        g_log.erase(0, g_log.size() / 2);
    g_log += text;

    wchar_t path[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"KVSKIN_LOG", path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    DWORD done;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    CloseHandle(f);
}

// Every handle given out from the cache is invalid after this.
void FreeBitmaps()
{
    for (auto& entry : g_bitmaps)
        if (entry.second)
            DeleteObject(entry.second);
    g_bitmaps.clear();
}

bool IsFile(const std::wstring& path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes skinIni the current skin; false (and no change) when it is no file.
bool UseSkin(LPCSTR lpszSkinIni)
{
    if (!lpszSkinIni || !*lpszSkinIni)
        return false;
    std::wstring ini = AfxGbkToWide(lpszSkinIni);
    if (!IsFile(ini))
        return false;
    // Freed only once the new file is known to exist, so a failed switch keeps the old skin and
    // its bitmaps. Loading the same skin again also empties the cache, and its pictures are read
    // afresh.
    FreeBitmaps();
    g_skinIni = ini;
    // C:\Skins\Blue\skin.ini gives C:\Skins\Blue\, to which file names are simply appended.
    size_t slash = ini.find_last_of(L"\\/");
    g_skinFolder = slash == std::wstring::npos ? std::wstring() : ini.substr(0, slash + 1);
    return true;
}

// A missing key and a blank value both come back empty. Spaces and tabs are trimmed at the ends
// only.
std::wstring IniString(const wchar_t* section, const std::wstring& key)
{
    wchar_t value[MAX_PATH] = {};
    GetPrivateProfileStringW(section, key.c_str(), L"", value, MAX_PATH, g_skinIni.c_str());
    std::wstring v = value;
    size_t a = v.find_first_not_of(L" \t"), b = v.find_last_not_of(L" \t");
    return a == std::wstring::npos ? std::wstring() : v.substr(a, b - a + 1);
}

// Names are plain words; one that reaches out of the skin folder is refused.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

// The [Bitmaps] section may map the name to a file; otherwise the name plus .bmp is used. The name
// and the mapped file are checked separately, since either becomes part of the path. The caller
// owns the result.
HBITMAP LoadSkinBitmap(const std::string& name)
{
    if (!IsPlainName(name))
        return nullptr;
    std::wstring wname = AfxGbkToWide(name.c_str());
    std::wstring file = IniString(L"Bitmaps", wname);
    if (!file.empty() && !AfxIsContainedName(AfxWideToGbk(file.c_str())))
    {
        Log("bitmap %s: \"%s\" is outside the skin's folder", name.c_str(),
            static_cast<LPCSTR>(AfxWideToGbk(file.c_str())));
        return nullptr;
    }
    std::wstring path = g_skinFolder + (file.empty() ? wname + L".bmp" : file);
    if (!IsFile(path))
        return nullptr;
    HBITMAP bmp = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bmp)
        return bmp;
    // Not a BMP LoadImage can read: the image objects know more formats.
    CDibImage image;
    CString gbk = AfxWideToGbk(path.c_str());
    return image.Load(gbk) ? image.MakeBitmap() : nullptr;
}

// Color15=236 233 216 sets COLOR_BTNFACE, whose index is 15. Fewer than three numbers, or no skin,
// gives the system colour.
COLORREF SkinColor(int index)
{
    if (!g_skinIni.empty())
    {
        std::wstring v = IniString(L"Colors", L"Color" + std::to_wstring(index));
        int r, g, b;
        if (swscanf(v.c_str(), L"%d %d %d", &r, &g, &b) == 3)
            return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
    }
    return GetSysColor(index);
}

HRGN RegionFromBitmap(HBITMAP hBitmap, COLORREF key)
{
    BITMAP bm{};
    // The size limit keeps the pixel buffer below at 256 MB or less (8192 * 8192 * 4 bytes).
    if (!GetObjectW(hBitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
        bm.bmWidth > 8192 || bm.bmHeight > 8192)
        return nullptr;
    const int w = bm.bmWidth, h = bm.bmHeight;
    std::vector<DWORD> px(size_t(w) * h);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height asks for rows from the top down, so row y of the buffer is line y of the
    // region.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, hBitmap, 0, h, px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != h)
        return nullptr;
    // COLORREF keeps red in the low byte, while these pixels keep blue there. RGB(255, 128, 0) is
    // 0x0080FF as a COLORREF and 0xFF8000 here. The pixel's top byte is no colour and is masked
    // off when comparing.
    const DWORD keyBgr = (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    std::vector<RECT> runs;
    for (int y = 0; y < h; ++y)
    {
        const DWORD* row = &px[size_t(y) * w];
        // Each pass skips key pixels, then takes the run after them. With K for key, the row K K A
        // A K A gives the runs 2 to 4 and 5 to 6, right edge excluded; key pixels at the row's end
        // give none.
        for (int x = 0; x < w;)
        {
            while (x < w && (row[x] & 0xFFFFFF) == keyBgr)
                ++x;
            int start = x;
            while (x < w && (row[x] & 0xFFFFFF) != keyBgr)
                ++x;
            if (x > start)
                runs.push_back({start, y, x, y + 1});
        }
    }
    // ExtCreateRegion wants the header and the rectangles in one block: two runs take 32 + 2 * 16
    // = 64 bytes.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    rgn->rdh.dwSize = sizeof(RGNDATAHEADER);
    rgn->rdh.iType = RDH_RECTANGLES;
    rgn->rdh.nCount = static_cast<DWORD>(runs.size());
    rgn->rdh.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    rgn->rdh.rcBound = {0, 0, w, h};
    if (!runs.empty())
        memcpy(rgn->Buffer, runs.data(), runs.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), rgn);
}

// Dialog background: the skin's "DialogBK" tiled, else its face colour.
void PaintDialogBackground(HWND hWnd, HDC hdc)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    HBITMAP tile = nullptr;
    COLORREF face;
    {
        Lock lock;
        if (!g_skinIni.empty())
        {
            auto it = g_bitmaps.find("DialogBK");
            if (it == g_bitmaps.end())
                it = g_bitmaps.emplace("DialogBK", LoadSkinBitmap("DialogBK")).first;
            tile = it->second;
        }
        face = SkinColor(COLOR_BTNFACE);
        // Painting happens under the lock: a switch on another thread must
        // not free the tile while it is drawn.
        BITMAP bm{};
        if (tile && GetObjectW(tile, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0)
        {
            HDC mem = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(mem, tile);
            // Tiles start at the client area's corner and the last may overhang: a width of 250
            // with a tile of 100 draws at 0, 100 and 200.
            for (int y = rc.top; y < rc.bottom; y += bm.bmHeight)
                for (int x = rc.left; x < rc.right; x += bm.bmWidth)
                    BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
            // A bitmap still selected into a DC can't be deleted, so the tile is released here for
            // a later FreeBitmaps.
            SelectObject(mem, old);
            DeleteDC(mem);
            return;
        }
    }
    HBRUSH brush = CreateSolidBrush(face);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

LRESULT CALLBACK EraseProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    switch (msg)
    {
    case WM_ERASEBKGND:
        PaintDialogBackground(hWnd, reinterpret_cast<HDC>(wParam));
        return TRUE;
    case WM_NCDESTROY:
        // The subclass has to go before the window does; the message is still passed on below.
        RemoveWindowSubclass(hWnd, EraseProc, id);
        break;
    }
    return DefSubclassProc(hWnd, msg, wParam, lParam);
}
} // namespace

// The handle stays the library's: the caller must not delete it, nor use it after a switch or
// unload.
HBITMAP __cdecl skinppGetBitmapRes(LPCSTR lpszName)
{
    Lock lock;
    HBITMAP result = nullptr;
    if (lpszName && *lpszName && !g_skinIni.empty())
    {
        auto it = g_bitmaps.find(lpszName);
        if (it == g_bitmaps.end())
            it = g_bitmaps.emplace(lpszName, LoadSkinBitmap(lpszName)).first;
        result = it->second;
    }
    Log("bitmap %s -> %s", lpszName ? lpszName : "(null)", result ? "ok" : "null");
    return result;
}

// The same procedure and id are used each time, so asking twice leaves one subclass and one
// removal undoes it.
BOOL __cdecl skinppSetDialogEraseBkgnd(HWND hDlg, BOOL bErase)
{
    BOOL ok = IsWindow(hDlg) && (bErase ? SetWindowSubclass(hDlg, EraseProc, 1, 0)
                                        : RemoveWindowSubclass(hDlg, EraseProc, 1));
    Lock lock;
    Log("erase %p %d -> %d", static_cast<void*>(hDlg), bErase, ok);
    return ok;
}

BOOL __cdecl skinppSetBackgroundDC(HWND hWnd, HDC hdc)
{
    // The DC is made anew for every paint: it is never kept.
    BOOL ok = IsWindow(hWnd) && hdc;
    Lock lock;
    Log("background %p -> %d", static_cast<void*>(hWnd), ok);
    return ok;
}

// Takes a bitmap handle, not a file name. The region covers all pixels that differ from crKey, and
// the library keeps no hold on it, so freeing it falls to the caller.
HRGN __cdecl skinppCreateRgnFromFile(HBITMAP hBitmap, COLORREF crKey)
{
    HRGN rgn = hBitmap ? RegionFromBitmap(hBitmap, crKey) : nullptr;
    Lock lock;
    Log("region %06lX -> %s", static_cast<unsigned long>(crKey), rgn ? "ok" : "null");
    return rgn;
}

// nFlags is only logged. KvSkinSwitch does the same work under another word in the log.
int __cdecl KvSkinLoad(LPCSTR lpszSkinIni, int nFlags)
{
    Lock lock;
    int ok = UseSkin(lpszSkinIni);
    Log("load %s %d -> %d", lpszSkinIni ? lpszSkinIni : "(null)", nFlags, ok);
    return ok;
}

int __cdecl KvSkinSwitch(LPCSTR lpszSkinIni, int nFlags)
{
    Lock lock;
    int ok = UseSkin(lpszSkinIni);
    Log("switch %s %d -> %d", lpszSkinIni ? lpszSkinIni : "(null)", nFlags, ok);
    return ok;
}

int __cdecl KvSkinUnload()
{
    Lock lock;
    // Noted before the strings are cleared; a second unload in a row answers 0.
    int had = !g_skinIni.empty();
    FreeBitmaps();
    g_skinIni.clear();
    g_skinFolder.clear();
    Log("unload -> %d", had);
    return had;
}

int __cdecl KvSkinAttachFrame(HWND hFrame, int nFlags)
{
    Lock lock;
    int ok = IsWindow(hFrame) ? 1 : 0;
    Log("attach %p %d -> %d", static_cast<void*>(hFrame), nFlags, ok);
    return ok;
}

int __cdecl KvSkinRelease(HWND hWnd)
{
    Lock lock;
    int ok = IsWindow(hWnd) ? 1 : 0;
    Log("release %p -> %d", static_cast<void*>(hWnd), ok);
    return ok;
}

COLORREF __cdecl KvSkinGetColor(int nIndex)
{
    Lock lock;
    COLORREF c = SkinColor(nIndex);
    Log("color %d -> %d %d %d", nIndex, GetRValue(c), GetGValue(c), GetBValue(c));
    return c;
}

// Returns the full log length without the terminator, however much was copied. A caller can pass
// null to learn the size, then a buffer one byte larger; a shorter one gets the beginning of the
// log, terminated.
int __cdecl KvSkinReadLog(LPSTR lpszBuffer, int nSize)
{
    Lock lock;
    if (lpszBuffer && nSize > 0)
        lstrcpynA(lpszBuffer, g_log.c_str(), nSize);
    return static_cast<int>(g_log.size());
}

// Bitmaps still held at detach go with the process; the program unloads
// the skin (ordinal 2) before it ends.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        InitializeCriticalSection(&g_lock);
    else if (reason == DLL_PROCESS_DETACH)
        DeleteCriticalSection(&g_lock);
    return TRUE;
}
