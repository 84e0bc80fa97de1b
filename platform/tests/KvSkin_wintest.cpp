// The skinning library: bitmaps served from skin folders before and after a
// switch, colours, regions from magenta-keyed bitmaps, dialog backgrounds,
// the call log, and the import of its entries by name and by ordinal.
#include <gtest/gtest.h>

#include "GdiTestUtil.h"
#include "kvSkin.h"

#include <set>
#include <string>
#include <vector>

namespace
{
// The key colour for the region tests, and the fill of the ready bitmap.
const COLORREF kMagenta = RGB(255, 0, 255);

// A 24-bit BMP file of one colour, with an optional second colour in a
// rectangle.
void WriteBmp(const std::wstring& path, int w, int h, COLORREF fill, RECT inner = {}, COLORREF ink = 0)
{
    const int stride = (w * 3 + 3) & ~3;
    // 54 bytes hold the two headers. The vector starts zeroed, so the fields not set below, such
    // as the compression, are 0, which means plain uncompressed pixels.
    std::vector<BYTE> file(54 + stride * h);
    BITMAPFILEHEADER* fh = reinterpret_cast<BITMAPFILEHEADER*>(file.data());
    fh->bfType = 0x4D42;
    fh->bfSize = static_cast<DWORD>(file.size());
    fh->bfOffBits = 54;
    BITMAPINFOHEADER* ih = reinterpret_cast<BITMAPINFOHEADER*>(file.data() + 14);
    ih->biSize = 40;
    ih->biWidth = w;
    ih->biHeight = h;
    ih->biPlanes = 1;
    ih->biBitCount = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            POINT p = {x, y};
            // PtInRect leaves out the right and bottom edges. The default inner rectangle is empty
            // and contains no point, so the whole image takes the fill colour.
            COLORREF c = PtInRect(&inner, p) ? ink : fill;
            // Rows are stored bottom-up: in a 4x4 image the stride is 12, so the top row starts at
            // 54 + 3 * 12 = 90. Each pixel is written blue, green, red.
            BYTE* px = &file[54 + (h - 1 - y) * stride + 3 * x];
            px[0] = GetBValue(c);
            px[1] = GetGValue(c);
            px[2] = GetRValue(c);
        }
    // Opened without sharing, so the handle has to be closed before the file can be read
    // elsewhere. A file left by an earlier run is replaced.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done;
    WriteFile(f, file.data(), static_cast<DWORD>(file.size()), &done, nullptr);
    CloseHandle(f);
}

// Writes the bytes as they stand, without the terminator and without converting the encoding.
void WriteText(const std::wstring& path, const char* text)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done;
    WriteFile(f, text, static_cast<DWORD>(strlen(text)), &done, nullptr);
    CloseHandle(f);
}

// A bitmap can be selected into only one DC at a time, so it is taken out of the temporary DC
// before returning and remains usable by its owner.
COLORREF BitmapPixel(HBITMAP bmp, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// The first call, without a buffer, asks for the length. The second gets one byte more for the
// terminator, which the final resize cuts off.
std::string ReadLog()
{
    int n = KvSkinReadLog(nullptr, 0);
    std::string s(n + 1, '\0');
    KvSkinReadLog(&s[0], n + 1);
    s.resize(n);
    return s;
}

// Two skins: "a" names its table cloth in skin.ini; "b" (a GBK folder name)
// relies on <name>.bmp files and has a dialog background.
class KvSkin : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CreateDirectoryW(L"kvskins", nullptr);
        CreateDirectoryW(L"kvskins\\a", nullptr);
        CreateDirectoryW(L"kvskins\\\x76AE\x80A4", nullptr); // 皮肤
        WriteText(L"kvskins\\a\\skin.ini",
                  "[Bitmaps]\r\nTableCloth=cloth red.bmp\r\nOutside=..\\outside.bmp\r\n"
                  "Absolute=C:\\windows\\outside.bmp\r\n[Colors]\r\nColor2=10 20 30\r\nColor15=1 2 3\r\n");
        WriteBmp(L"kvskins\\a\\cloth red.bmp", 4, 4, RGB(200, 0, 0));
        WriteBmp(L"kvskins\\a\\ready.bmp", 86, 39, kMagenta);
        WriteBmp(L"kvskins\\outside.bmp", 2, 2, RGB(1, 2, 3));
        WriteText(L"kvskins\\\x76AE\x80A4\\skin.ini", "[SKIN]\r\nName=b\r\n");
        WriteBmp(L"kvskins\\\x76AE\x80A4\\TableCloth.bmp", 4, 4, RGB(0, 0, 200));
        WriteBmp(L"kvskins\\\x76AE\x80A4\\DialogBK.bmp", 2, 2, RGB(0, 150, 0));
    }
    // The skins are the suite's own: nothing stays behind in the folder the
    // program was started from.
    static void TearDownTestSuite()
    {
        KvSkinUnload();
        for (const wchar_t* file : {L"kvskins\\a\\skin.ini", L"kvskins\\a\\cloth red.bmp",
                                    L"kvskins\\a\\ready.bmp", L"kvskins\\\x76AE\x80A4\\skin.ini",
                                    L"kvskins\\\x76AE\x80A4\\TableCloth.bmp",
                                    L"kvskins\\\x76AE\x80A4\\DialogBK.bmp", L"kvskins\\outside.bmp"})
            DeleteFileW(file);
        RemoveDirectoryW(L"kvskins\\a");
        RemoveDirectoryW(L"kvskins\\\x76AE\x80A4");
        RemoveDirectoryW(L"kvskins");
    }
    void TearDown() override { KvSkinUnload(); }

    const char* skinA = "kvskins\\a\\skin.ini";
    // The narrow GBK spelling of the folder that the setup creates through the wide API.
    const char* skinB = "kvskins\\皮肤\\skin.ini";
};
} // namespace

TEST_F(KvSkin, NothingServedOrUnloadedWithoutASkin)
{
    // Makes sure that no skin is loaded, so the second call further down must answer 0.
    KvSkinUnload();
    EXPECT_EQ(nullptr, skinppGetBitmapRes("TableCloth"));
    EXPECT_EQ(0, KvSkinUnload()) << "no skin, nothing to unload";
    EXPECT_EQ(0, KvSkinLoad("kvskins\\none\\skin.ini", 1));
    EXPECT_EQ(0, KvSkinLoad("kvskins\\a", 1)) << "a folder is not a skin file";
    EXPECT_EQ(0, KvSkinLoad(nullptr, 1));
    // This also shows that the three refused loads above left no skin behind.
    EXPECT_EQ(GetSysColor(2), KvSkinGetColor(2)) << "system colour without a skin";
}

TEST_F(KvSkin, BitmapsBeforeAndAfterASwitch)
{
    ASSERT_EQ(1, KvSkinLoad(skinA, 1));
    HBITMAP cloth = skinppGetBitmapRes("TableCloth");
    ASSERT_NE(nullptr, cloth) << "named by skin.ini";
    EXPECT_EQ(RGB(200, 0, 0), BitmapPixel(cloth, 1, 1));
    EXPECT_EQ(cloth, skinppGetBitmapRes("TableCloth")) << "one handle per name";
    HBITMAP ready = skinppGetBitmapRes("ready");
    ASSERT_NE(nullptr, ready) << "<name>.bmp in the folder";
    BITMAP bm{};
    GetObjectA(ready, sizeof bm, &bm);
    EXPECT_EQ(86, bm.bmWidth);
    EXPECT_EQ(39, bm.bmHeight);
    for (const char* absent : {"PassTip", "", "..\\a\\ready"})
        EXPECT_EQ(nullptr, skinppGetBitmapRes(absent)) << absent;
    // skin.ini naming a file outside the skin's folder: none is served.
    EXPECT_EQ(nullptr, skinppGetBitmapRes("Outside"));
    EXPECT_EQ(nullptr, skinppGetBitmapRes("Absolute"));
    EXPECT_NE(std::string::npos, ReadLog().find("outside the skin's folder"));
    EXPECT_EQ(nullptr, skinppGetBitmapRes(nullptr));
    EXPECT_EQ(RGB(10, 20, 30), KvSkinGetColor(2));
    EXPECT_EQ(GetSysColor(5), KvSkinGetColor(5));

    ASSERT_EQ(1, KvSkinSwitch(skinB, 1));
    EXPECT_EQ(0u, GetObjectType(cloth)) << "old handles are freed on a switch";
    EXPECT_EQ(0u, GetObjectType(ready));
    HBITMAP cloth2 = skinppGetBitmapRes("TableCloth");
    ASSERT_NE(nullptr, cloth2);
    EXPECT_EQ(RGB(0, 0, 200), BitmapPixel(cloth2, 0, 0)) << "the new skin's bitmap";
    EXPECT_EQ(nullptr, skinppGetBitmapRes("ready")) << "absent from the new skin";
    EXPECT_EQ(GetSysColor(2), KvSkinGetColor(2));

    EXPECT_EQ(0, KvSkinSwitch("kvskins\\gone\\skin.ini", 1));
    EXPECT_EQ(cloth2, skinppGetBitmapRes("TableCloth")) << "a failed switch keeps the skin";

    EXPECT_EQ(1, KvSkinUnload());
    EXPECT_EQ(0u, GetObjectType(cloth2));
    EXPECT_EQ(nullptr, skinppGetBitmapRes("TableCloth"));
}

TEST_F(KvSkin, RegionFromMagentaKeyedBitmap)
{
    TestCanvas c(8, 6, kMagenta);
    c.dc.FillSolidRect(1, 1, 3, 2, RGB(0, 0, 0));
    c.dc.SetPixel(7, 5, RGB(255, 0, 254)); // near magenta is not the key
    // The detach takes the bitmap out of the canvas DC, so that it can be selected elsewhere. The
    // test now has to delete it.
    HBITMAP bmp = c.DetachBitmap();
    HRGN rgn = skinppCreateRgnFromFile(bmp, kMagenta);
    ASSERT_NE(nullptr, rgn);
    struct
    {
        int x, y;
        // The filled block covers columns 1 to 3 and rows 1 to 2, so (3, 2) is its last pixel, and
        // (4, 1) and (1, 3) are the first ones past it. (7, 5) differs from the key by one step of
        // blue and must still count as shape.
        bool in;
    } points[] = {{0, 0, false}, {1, 1, true}, {3, 2, true}, {4, 1, false}, {1, 3, false}, {7, 5, true}, {6, 5, false}};
    for (auto& p : points)
        EXPECT_EQ(p.in, !!PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    DeleteObject(rgn);

    TestCanvas blank(5, 5, kMagenta);
    HBITMAP all = blank.DetachBitmap();
    rgn = skinppCreateRgnFromFile(all, kMagenta);
    ASSERT_NE(nullptr, rgn);
    RECT box;
    // A bitmap of nothing but key still yields a valid region handle that contains no points. Null
    // is the answer to a missing bitmap, as the last check shows.
    EXPECT_EQ(NULLREGION, GetRgnBox(rgn, &box)) << "all key: an empty shape";
    DeleteObject(rgn);
    DeleteObject(all);
    DeleteObject(bmp);
    EXPECT_EQ(nullptr, skinppCreateRgnFromFile(nullptr, kMagenta));
}

namespace
{
// Returning FALSE leaves each message to the default dialog handling, so whatever is painted comes
// from the system or from the skin library.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// An empty dialog from an in-memory template.
HWND MakeDialog()
{
    // The three zero words after the template mean no menu, the standard dialog class and an empty
    // title. The item count is zero as well, so no control data has to follow.
    struct
    {
        DLGTEMPLATE t;
        WORD menu, cls, title;
    } tpl = {};
    // Without WS_VISIBLE the dialog stays hidden, and without DS_SETFONT the template needs no
    // font data.
    tpl.t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    tpl.t.cx = 100;
    tpl.t.cy = 60;
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &tpl.t, nullptr,
                                      PlainDialogProc, 0);
}
} // namespace

TEST_F(KvSkin, PaintsSkinnedDialogBackgrounds)
{
    HWND dlg = MakeDialog();
    ASSERT_NE(nullptr, dlg);
    ASSERT_EQ(1, KvSkinLoad(skinA, 1));
    ASSERT_TRUE(skinppSetDialogEraseBkgnd(dlg, TRUE));
    TestCanvas c(20, 20, RGB(99, 99, 99));
    // The erase message carries the DC to paint in wParam. Passing the canvas makes the result
    // readable pixel by pixel without showing the dialog.
    SendMessageW(dlg, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(c.dc)), 0);
    // Skin a has no DialogBK.bmp, so the background is the plain Color15 of its skin.ini.
    EXPECT_EQ(RGB(1, 2, 3), c.Pixel(5, 5)) << "the skin's face colour";

    ASSERT_EQ(1, KvSkinSwitch(skinB, 1));
    // The dialog is not registered again after the switch; it must pick up the new skin by itself.
    SendMessageW(dlg, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(c.dc)), 0);
    EXPECT_EQ(RGB(0, 150, 0), c.Pixel(5, 5)) << "the new skin's tiled background";
    // The background bitmap is 2x2, so (5, 5) and (3, 1) both lie beyond the first tile.
    EXPECT_EQ(RGB(0, 150, 0), c.Pixel(3, 1));

    ASSERT_TRUE(skinppSetDialogEraseBkgnd(dlg, FALSE));
    // Wipes the green of the previous step, which would otherwise remain if the next message
    // painted nothing.
    c.dc.FillSolidRect(0, 0, 20, 20, RGB(99, 99, 99));
    SendMessageW(dlg, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<HDC>(c.dc)), 0);
    EXPECT_NE(RGB(0, 150, 0), c.Pixel(5, 5)) << "system look again";
    DestroyWindow(dlg);
    EXPECT_FALSE(skinppSetDialogEraseBkgnd(dlg, TRUE)) << "a destroyed window";
    EXPECT_FALSE(skinppSetBackgroundDC(dlg, c.dc));
    EXPECT_EQ(0, KvSkinRelease(nullptr));
}

TEST_F(KvSkin, LogsEveryCall)
{
    wchar_t logPath[] = L"kvskin.log";
    // Removes a log from an earlier run, since the check at the end expects this test's first call
    // at the very start of the file.
    DeleteFileW(logPath);
    SetEnvironmentVariableW(L"KVSKIN_LOG", logPath);
    KvSkinLoad(skinA, 1);
    skinppGetBitmapRes("TableCloth");
    skinppGetBitmapRes("PassTip");
    HWND dlg = MakeDialog();
    KvSkinAttachFrame(dlg, 128);
    KvSkinRelease(dlg);
    KvSkinGetColor(2);
    KvSkinSwitch(skinB, 1);
    KvSkinUnload();
    DestroyWindow(dlg);
    // A null value removes the variable again, so it does not outlast the test.
    SetEnvironmentVariableW(L"KVSKIN_LOG", nullptr);

    std::string log = ReadLog();
    // The attach and release lines are given only in part, because they concern a window whose
    // handle changes from run to run.
    const char* expected[] = {
        "load kvskins\\a\\skin.ini 1 -> 1\n", "bitmap TableCloth -> ok\n", "bitmap PassTip -> null\n",
        " 128 -> 1\n", "release ", "color 2 -> 10 20 30\n", "switch kvskins\\皮肤\\skin.ini 1 -> 1\n",
        "unload -> 1\n",
    };
    // The log in memory may also hold calls from earlier tests, so the search starts at the last
    // load of this skin.
    size_t at = log.rfind("load kvskins\\a\\skin.ini 1 -> 1\n");
    ASSERT_NE(std::string::npos, at) << log;
    for (const char* line : expected)
    {
        // Each search begins where the previous line was found, so a line that is present but too
        // early counts as missing.
        size_t found = log.find(line, at);
        EXPECT_NE(std::string::npos, found) << line << " in order, in\n" << log.substr(at);
        if (found != std::string::npos)
            at = found;
    }
    HANDLE f = CreateFileW(logPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f) << "KVSKIN_LOG names the log file";
    char buf[4096] = {};
    DWORD got = 0;
    // One byte of the zeroed buffer is left unread, which keeps the text terminated for the string
    // functions below.
    ReadFile(f, buf, sizeof buf - 1, &got, nullptr);
    CloseHandle(f);
    // 31 is the length of the expected line including its newline, so the rest of the log is not
    // compared.
    EXPECT_EQ(0, strncmp(buf, "load kvskins\\a\\skin.ini 1 -> 1\n", 31)) << buf;
    EXPECT_NE(nullptr, strstr(buf, "unload -> 1\n"));
    DeleteFileW(logPath);
}

// The program's import table holds the named entries by name and the
// others by ordinal, and the DLL answers only the ordinal for those.
TEST(KvSkinImports, NamedAndOrdinalEntries)
{
    // The module handle is the address at which the program is loaded, and the offsets in its
    // headers are relative to it. The structures used are those of a 32-bit program.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::set<std::string> names;
    std::set<int> ordinals;
    // The descriptor array carries no count; an entry with a zero Name ends it.
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d)
    {
        if (lstrcmpiA(reinterpret_cast<char*>(base + d->Name), "kvSkin.dll"))
            continue;
        // OriginalFirstThunk still holds the names and ordinals as linked. The parallel FirstThunk
        // table has been overwritten by the loader with function addresses.
        for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->OriginalFirstThunk); t->u1.AddressOfData; ++t)
        {
            // The top bit of an entry marks an import by ordinal, with the number in the low 16
            // bits. Otherwise the entry is the offset of a hint followed by the name.
            if (IMAGE_SNAP_BY_ORDINAL32(t->u1.Ordinal))
                ordinals.insert(static_cast<int>(IMAGE_ORDINAL32(t->u1.Ordinal)));
            else
                names.insert(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + t->u1.AddressOfData)->Name);
        }
    }
    for (const char* n : {"skinppGetBitmapRes", "skinppSetDialogEraseBkgnd", "skinppSetBackgroundDC",
                          "skinppCreateRgnFromFile"})
        EXPECT_EQ(1u, names.count(n)) << n;
    // The whole set is compared, so an ordinal entry added to or dropped from the program's
    // imports must be changed here too.
    EXPECT_EQ((std::set<int>{2, 3, 5, 9, 12, 39}), ordinals);

    HMODULE dll = GetModuleHandleW(L"kvSkin.dll");
    ASSERT_NE(nullptr, dll);
    EXPECT_EQ(nullptr, GetProcAddress(dll, "KvSkinLoad")) << "no name for an ordinal entry";
    // Ties the numbers to functions: ordinal 3 has to be KvSkinLoad and ordinal 9 KvSkinGetColor.
    // Renumbering the exports would break programs already linked against them.
    EXPECT_EQ(reinterpret_cast<void*>(&KvSkinLoad), reinterpret_cast<void*>(GetProcAddress(dll, MAKEINTRESOURCEA(3))));
    EXPECT_EQ(reinterpret_cast<void*>(&KvSkinGetColor), reinterpret_cast<void*>(GetProcAddress(dll, MAKEINTRESOURCEA(9))));
}
