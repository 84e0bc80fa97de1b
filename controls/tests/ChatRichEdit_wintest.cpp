// The chat display on a real RichEdit 2.0 window: text and character format
// read back per range, the link map, face pictures (counted and drawn),
// OLE failures, scrolling, and which links reach the owner on a click.
#include "ChatRichEdit.h"
#include "FaceFiles.h"
#include "RichEditLibrary.h"
#include "WinTestUtil.h"

#include "WinApp.h"
#include "ZflLog.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const UINT kDisplayId = 1005;

// The display's owner: on a click of link text it records the text as the
// chat pane reads it, and marks button down and up handled.
class COwner : public CWnd {
public:
    CChatRichEdit* m_pDisplay = nullptr;
    std::vector<std::string> m_clicked;

    // The range in chrg is turned into text at once, while the control still holds it.
    // Notifications other than the display's button messages on a link go on to CWnd.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr->idFrom == kDisplayId && pHdr->code == EN_LINK) {
            const ENLINK* pLink = reinterpret_cast<const ENLINK*>(lParam);
            if (pLink->msg == WM_LBUTTONDOWN)
                m_clicked.push_back(m_pDisplay->GetLinkText(pLink->chrg).str());
            // A nonzero result tells the control that the owner has dealt with the mouse message,
            // so it skips its own handling of it.
            if (pLink->msg == WM_LBUTTONDOWN || pLink->msg == WM_LBUTTONUP) {
                *pResult = 1;
                return TRUE;
            }
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

// Gives each test a fresh display set up as for chat lines: sizes up to 300, links off, pictures
// from a temporary folder. A failed ASSERT in SetUp keeps the test body from running. The helpers
// address text by character position, not by byte.
class ChatRichEditTest : public ::testing::Test {
protected:
    // Pictures in a rich edit are OLE objects, and OLE has to be initialised on the thread that
    // makes them; the two calls balance once per suite.
    static void SetUpTestSuite() { ::OleInitialize(nullptr); }
    static void TearDownTestSuite() { ::OleUninitialize(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "chat", WS_POPUP | WS_VISIBLE, 0, 0, 420, 240,
                                     nullptr, nullptr));
        m_owner.m_pDisplay = &m_display;
        ASSERT_TRUE(m_display.Create(WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                                     CRect(0, 0, 400, 220), &m_owner, kDisplayId));
        // As the panes set it up.
        m_display.SetMaxCharSize(300);
        m_display.SetDefaultChatFont();
        m_display.EnableLinks(FALSE);
        m_display.SetFaceFolder(m_faces.Path().c_str());
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    std::string Text(long nFirst = 0, long nLast = -1)
    {
        if (nLast < 0)
            nLast = static_cast<long>(m_display.SendMessage(WM_GETTEXTLENGTH));
        // Positions count characters, but the ANSI text can take two bytes for one: three
        // characters need up to 6 bytes and a terminator, which fit in 3 * 2 + 2 = 8.
        std::vector<char> buf(static_cast<size_t>(nLast - nFirst) * 2 + 2);
        TEXTRANGEA tr = {{nFirst, nLast}, buf.data()};
        m_display.SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
        return buf.data();
    }
    CHARFORMATA FormatAt(long cp)
    {
        // The format is read through a one-character selection, because a wider one could mix
        // formats. The selection stays there afterwards.
        m_display.SetSel(cp, cp + 1);
        CHARFORMATA cf = {};
        cf.cbSize = sizeof cf;
        cf.dwMask = CFM_ALL;
        m_display.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return cf;
    }
    // Returns the position of the first match, or -1. The search gives a byte offset, which
    // differs from the position after double-byte characters: in "公告 成为会员" the second word starts
    // at byte 5 but at position 3. A match at byte 0 makes the conversion return 0, which is right
    // too.
    long Find(const char* pszText)
    {
        const std::string all = Text();
        const size_t at = all.find(pszText);
        if (at == std::string::npos)
            return -1;
        // Character position: count characters before the bytes found.
        return static_cast<long>(::MultiByteToWideChar(936, 0, all.data(), static_cast<int>(at), nullptr, 0));
    }
    int Objects()
    {
        IRichEditOle* pOle = m_display.GetIRichEditOle();
        const int n = pOle ? static_cast<int>(pOle->GetObjectCount()) : -1;
        if (pOle)
            pOle->Release();
        return n;
    }
    POINTL PosOf(long cp)
    {
        POINTL pt = {};
        // The result's address goes in wParam and the position in lParam; the plain edit control
        // takes the position in wParam and returns the point instead.
        m_display.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), cp);
        return pt;
    }
    // Clicks just inside the character's top left corner. SendMessage returns after the messages
    // are handled, so what OnNotify recorded can be checked at once.
    void Click(long cp)
    {
        const POINTL pt = PosOf(cp);
        const LPARAM at = MAKELPARAM(pt.x + 2, pt.y + 4);
        m_display.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        m_display.SendMessage(WM_LBUTTONUP, 0, at);
    }

    // Declared first and so destroyed last: the picture folder outlasts the display that reads
    // from it.
    CTestFolder m_faces{"tesk-chat"};
    COwner m_owner;
    CChatRichEdit m_display;
};

} // namespace

TEST_F(ChatRichEditTest, FormatsPerRange)
{
    // The chat font (set up by the fixture) is the control's default.
    CHARFORMATA chat = {};
    m_display.GetDefaultCharFormat(chat);
    // yHeight is in twips, 20 to the point: at 96 dpi 12 pixels are 12 * 72 / 96 = 9 points, and 9
    // * 20 = 180.
    EXPECT_EQ(180, chat.yHeight) << "12 pixels are 9 points";
    EXPECT_STREQ("宋体", chat.szFaceName);
    EXPECT_EQ(GB2312_CHARSET, chat.bCharSet);
    // The font itself, field by field.
    LOGFONTA lf = {};
    ASSERT_EQ(static_cast<int>(sizeof lf), ::GetObjectA(m_display.GetDefaultChatFont(), sizeof lf, &lf));
    EXPECT_EQ(-12, lf.lfHeight);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    EXPECT_EQ(GB2312_CHARSET, lf.lfCharSet);
    EXPECT_EQ(3, lf.lfOutPrecision) << "stroke precision";
    EXPECT_EQ(2, lf.lfClipPrecision);
    EXPECT_EQ(1, lf.lfQuality);
    EXPECT_EQ(2, lf.lfPitchAndFamily);
    EXPECT_STREQ("宋体", lf.lfFaceName);

    // A distinctive default format, so text before the first tag shows
    // whether it took the control's default rather than the tag default.
    CHARFORMATA def = {};
    def.cbSize = sizeof def;
    def.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE;
    def.yHeight = 240;
    def.crTextColor = RGB(0, 0, 200);
    std::strcpy(def.szFaceName, "Arial");
    m_display.SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&def));

    m_display.AppendChatMarkup("p<>d<s=5000>m<s=100>s<e=bu>e<c=255,f=黑体>c<e=l>l a<b<c>x\r\n");
    // Tags take up no position and the control stores the line end as one carriage return, so p is
    // 0, d 1, m 2, s 3, e 4, c 5, l 6, the untagged '<' 9 and x 11. "<b" stays text since another
    // '<' comes before any '>'.
    EXPECT_EQ("pdmsecl a<bx\r", Text());
    struct Row {
        const char* label; long cp; LONG height; COLORREF colour; DWORD effects; const char* face;
    } rows[] = {
        {"before the first tag: the control's default", 0, 240, RGB(0, 0, 200), 0, "Arial"},
        {"<>", 1, 180, 0, 0, "宋体"},
        {"above the largest", 2, 300, 0, 0, "宋体"},
        {"below the largest", 3, 100, 0, 0, "宋体"},
        {"bold and underlined", 4, 180, 0, CFE_BOLD | CFE_UNDERLINE, "宋体"},
        {"colour and face", 5, 180, 255, 0, "黑体"},
        {"e=l with links off", 6, 180, 0, 0, "宋体"},
        {"'<' without '>' is untagged text", 9, 240, RGB(0, 0, 200), 0, "Arial"},
        {"tag without attributes", 11, 180, 0, 0, "宋体"},
    };
    for (const Row& r : rows) {
        const CHARFORMATA cf = FormatAt(r.cp);
        EXPECT_EQ(r.height, cf.yHeight) << r.label;
        EXPECT_EQ(r.colour, cf.crTextColor) << r.label;
        // The other effect bits are not under test. CFE_AUTOCOLOR is in the mask because, when
        // set, the system's text colour is shown in place of crTextColor.
        EXPECT_EQ(r.effects, cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_LINK | CFE_AUTOCOLOR))
            << r.label;
        EXPECT_STREQ(r.face, cf.szFaceName) << r.label;
        EXPECT_EQ(GB2312_CHARSET, cf.bCharSet) << r.label;
    }
    int nExtra = 77;
    EXPECT_STREQ("", m_display.GetLinkTarget("l a", nExtra));
    EXPECT_EQ(77, nExtra) << "no link stored while links are off";
}

// Link targets are looked up by the text shown. Both links read 同名, so the second replaces the
// target and flag of the first, though both stay in the text.
TEST_F(ChatRichEditTest, LinkMapKeepsTheLaterTarget)
{
    m_display.EnableLinks(TRUE);
    m_display.AppendChatMarkup("<l=http://a/1,e=l>同名<> <l=http://a/2,e=lp>同名<> <e=l>成为会员");
    EXPECT_NE(0u, FormatAt(Find("成为")).dwEffects & CFE_LINK);
    int nExtra = 0;
    EXPECT_STREQ("http://a/2", m_display.GetLinkTarget("同名", nExtra));
    EXPECT_EQ(1, nExtra);
    // Starting from 5 tells two empty answers apart: a known link without l= writes 0, an unknown
    // text leaves the 5.
    nExtra = 5;
    EXPECT_STREQ("", m_display.GetLinkTarget("成为会员", nExtra)) << "a link without l= has an empty target";
    EXPECT_EQ(0, nExtra);
    nExtra = 5;
    EXPECT_STREQ("", m_display.GetLinkTarget("never shown", nExtra));
    EXPECT_EQ(5, nExtra) << "the caller's flag is left as it was";
    // Clearing the text keeps the map.
    m_display.SetWindowText("");
    EXPECT_STREQ("http://a/2", m_display.GetLinkTarget("同名", nExtra));
}

TEST_F(ChatRichEditTest, OnlyNoticeLinksReachTheOwner)
{
    // Without ENM_LINK in the event mask the control sends no EN_LINK; the bits already set are
    // kept.
    m_display.SetEventMask(m_display.GetEventMask() | ENM_LINK);
    // A chat line with e=l while links are off.
    m_display.AppendChatMarkup(" A说：<e=l>假链接<>\r\n");
    // Notices as the panes show them: larger size, links and automatic
    // address detection on for the one message.
    auto notice = [this](const char* pszMarkup) {
        // These settings must be in force while the markup is appended. They go back afterwards so
        // that a later chat line with e=l makes no link.
        m_display.SetMaxCharSize(3000);
        m_display.EnableLinks(TRUE);
        m_display.SetAutoUrlDetect(TRUE);
        m_display.AppendChatMarkup(pszMarkup);
        m_display.SetAutoUrlDetect(FALSE);
        m_display.EnableLinks(FALSE);
        m_display.SetMaxCharSize(300);
    };
    // The first link has no tag before its line break, so the break belongs to the link's segment,
    // yet the owner's text must come without it.
    notice("<l=http://127.0.0.1/a,e=l>行尾链接\r\n<e=l>中间<> 之后\r\n");
    // Its link ends the text: Wine's range runs onto the end of the text.
    notice("公告 <e=l>成为会员");

    Click(Find("假链接") + 1);
    EXPECT_TRUE(m_owner.m_clicked.empty()) << "a chat line's e=l makes no link";
    const char* links[] = {"行尾链接", "中间", "成为会员"};
    for (const char* pszLink : links)
        Click(Find(pszLink) + 1);
    // Fatal, since the loop below indexes three entries. The count also shows that the second
    // notice, which turns address detection on and off again, left the earlier links in place.
    ASSERT_EQ(3u, m_owner.m_clicked.size()) << "every notice link kept its link effect";
    int nExtra = 9;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(links[i], m_owner.m_clicked[i]) << "the text without a line break";
        // Set back to 9 for every link: a text missing from the map would leave it, so the 0
        // proves that the entry was found.
        nExtra = 9;
        m_display.GetLinkTarget(m_owner.m_clicked[i].c_str(), nExtra);
        EXPECT_EQ(0, nExtra) << links[i] << ": the clicked text is the map's key";
    }
    EXPECT_STREQ("http://127.0.0.1/a", m_display.GetLinkTarget("行尾链接", nExtra));

    // Once the text is emptied, the old link places are not links again.
    m_display.SetWindowText("");
    notice("普通的一行文字，没有链接");
    // The new line has 12 characters, positions 0 to 11. Before the text was emptied, the first
    // notice's link 行尾链接 stood at 8 to 11.
    for (long cp = 0; cp < 12; ++cp)
        EXPECT_EQ(0u, FormatAt(cp).dwEffects & CFE_LINK) << cp;
}

TEST_F(ChatRichEditTest, PlainTextShowsAsItStands)
{
    // Nothing here is read as a tag: z=1 brings no picture and c=255 no colour, and the line break
    // shows as two blanks. The colour keeps its low 24 bits: 0x01FF8000 & 0xFFFFFF = 0xFF8000.
    m_display.AppendPlainText("a\r\n<c=255>【系统】<>b<z=1>", 0x01FF8000);
    EXPECT_EQ("a  <c=255>【系统】<>b<z=1>", Text());
    EXPECT_EQ(1, m_display.GetLineCount());
    EXPECT_EQ(0, Objects());
    const CHARFORMATA cf = FormatAt(Find("【"));
    EXPECT_EQ(0xFF8000u, cf.crTextColor) << "masked to 24 bits";
    EXPECT_EQ(180, cf.yHeight);
}

TEST_F(ChatRichEditTest, FacePicturesInsertAndDraw)
{
    // The files are chosen so that a wrong read shows up: 0.bmp would be inserted if z=0 or a z of
    // letters were taken as picture 0, and 123.bmp is there for 1234 cut to three characters. No
    // 2.bmp is written.
    ASSERT_TRUE(WriteFaceBitmap(m_faces.Path() + "1.bmp", 1));
    ASSERT_TRUE(WriteFaceBitmap(m_faces.Path() + "0.bmp", 2));
    ASSERT_TRUE(WriteFaceBitmap(m_faces.Path() + "123.bmp", 3));
    {
        std::ofstream bad(m_faces.Path() + "5.bmp", std::ios::binary);
        bad << "not a bitmap";
    }
    struct Row { const char* label; const char* markup; int added; } rows[] = {
        {"missing file", "<z=2>x", 0},
        {"z of letters: 0.bmp is not tried", " <z=kv系统通知> y", 0},
        {"z of 0", "<z=0>", 0},
        {"unreadable file", "<z=5>", 0},
        {"three characters of z", "<z=1234>", 1},
        {"picture before the text", "<><z=1>", 1},
    };
    int nObjects = 0;
    for (const Row& r : rows) {
        m_display.AppendChatMarkup(r.markup);
        // The rows append to one text that is not cleared between them, so the expected count is a
        // running total: 0, 0, 0, 0, 1, 2.
        nObjects += r.added;
        EXPECT_EQ(nObjects, Objects()) << r.label;
    }

    // The picture stands before the segment's text.
    m_display.SetWindowText("");
    m_display.AppendChatMarkup("<z=1>face");
    IRichEditOle* pOle = m_display.GetIRichEditOle();
    ASSERT_NE(nullptr, pOle);
    REOBJECT reo = {};
    reo.cbStruct = sizeof reo;
    EXPECT_EQ(S_OK, pOle->GetObject(0, &reo, REO_GETOBJ_NO_INTERFACES));
    pOle->Release();
    EXPECT_EQ(0, reo.cp);
    EXPECT_EQ(1, Find("face"));

    // All its 400 pixels show in the window.
    const COLORREF ground = FaceGroundColour(1);
    const COLORREF feature = FaceFeatureColour(1);
    int nDrawn = 0;
    // Repaints and recounts until the whole picture shows. The count starts from 0 on each try, or
    // the tries would add up past 400.
    PumpUntil([&] {
        m_display.RedrawWindow();
        nDrawn = 0;
        HDC hDC = ::GetDC(m_display.m_hWnd);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const COLORREF c = ::GetPixel(hDC, x, y);
                nDrawn += c == ground || c == feature;
            }
        ::ReleaseDC(m_display.m_hWnd, hDC);
        return nDrawn == 400;
    });
    EXPECT_EQ(400, nDrawn);
}

TEST_F(ChatRichEditTest, PicturePathThatDoesNotFitInsertsNothing)
{
    m_display.SetFaceFolder((m_faces.Path() + std::string(300, 'x') + "\\").c_str());
    EXPECT_FALSE(m_display.InsertFacePicture(1));
    m_display.AppendChatMarkup("<z=1>x");
    EXPECT_EQ(0, Objects());
    EXPECT_EQ("x", Text());
}

namespace {

// A rich edit OLE interface whose client site counts its references, and
// which refuses the site when asked to: a failure at every step of an
// insertion must give every reference back.
class CCountingSite : public IOleClientSite {
public:
    // Starts at 1 for the fake that contains it, so a count back at 1 means that the references
    // handed out were returned.
    LONG m_nRefs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_nRefs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--m_nRefs); }
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
};

class CFakeRichEditOle : public IRichEditOle {
public:
    CCountingSite m_site;
    HRESULT m_hrSite = S_OK;
    int m_nInserted = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** ppSite) override
    {
        *ppSite = nullptr;
        if (FAILED(m_hrSite))
            return m_hrSite;
        m_site.AddRef();
        *ppSite = &m_site;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE GetObjectCount() override { return m_nInserted; }
    LONG STDMETHODCALLTYPE GetLinkCount() override { return 0; }
    HRESULT STDMETHODCALLTYPE GetObject(LONG, REOBJECT*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InsertObject(REOBJECT*) override
    {
        // Counts the call and takes no reference to the object, so the caller's releases are
        // enough to destroy it and make it let go of the site.
        ++m_nInserted;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConvertObject(LONG, REFCLSID, LPCSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ActivateAs(REFCLSID, REFCLSID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCSTR, LPCSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetLinkAvailable(LONG, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDvaspect(LONG, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HandsOffStorage(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LONG, LPSTORAGE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(CHARRANGE*, DWORD, LPDATAOBJECT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ImportDataObject(LPDATAOBJECT, CLIPFORMAT, HGLOBAL) override { return E_NOTIMPL; }
};

HBITMAP MakeBitmap()
{
    HDC hScreen = ::GetDC(nullptr);
    // Made for the screen's context, because a fresh memory context would give a monochrome
    // bitmap. The handle belongs to the caller, and in the tests it passes to InsertOlePicture.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 20, 20);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_F(ChatRichEditTest, OleFailuresReleaseEverythingAndLog)
{
    ZflLogInit("ChatOle", ZFL_LOG_DEFAULT_FLAGS);
    ZflLogSetFolder(m_faces.Path().c_str());
    // A fixed clock makes the day in the log's file name known in advance, so the path below can
    // be spelled out.
    ZflLogSetClock([](ZflLocalTime* t) { *t = ZflLocalTime{2027, 1, 5, 10, 20, 30, 0, 2}; });
    const std::string log = m_faces.Path() + "ChatOle20270105.log";

    CFakeRichEditOle fake;
    HBITMAP hBitmap = MakeBitmap();
    EXPECT_TRUE(CChatRichEdit::InsertOlePicture(&fake, hBitmap));
    EXPECT_EQ(1, fake.m_nInserted);
    EXPECT_EQ(1, fake.m_site.m_nRefs) << "the object made on the site is released";
    BITMAP bm;
    // GetObject returns 0 for a handle that is no longer a GDI object, so 0 means that the bitmap
    // was deleted.
    EXPECT_EQ(0, ::GetObjectA(hBitmap, sizeof bm, &bm)) << "the data object freed the bitmap it was given";

    fake.m_hrSite = E_FAIL;
    hBitmap = MakeBitmap();
    EXPECT_FALSE(CChatRichEdit::InsertOlePicture(&fake, hBitmap));
    EXPECT_EQ(0, ::GetObjectA(hBitmap, sizeof bm, &bm)) << "freed on failure too";
    EXPECT_NE(std::string::npos, ReadAll(log).find("chat picture: GetClientSite failed (0x80004005)"));

    // A bitmap that cannot be copied fails inside OleCreateStaticFromData.
    fake.m_hrSite = S_OK;
    hBitmap = MakeBitmap();
    ::DeleteObject(hBitmap);
    EXPECT_FALSE(CChatRichEdit::InsertOlePicture(&fake, hBitmap));
    EXPECT_EQ(1, fake.m_nInserted);
    EXPECT_EQ(1, fake.m_site.m_nRefs);
    EXPECT_NE(std::string::npos, ReadAll(log).find("chat picture: OleCreateStaticFromData failed"));

    EXPECT_FALSE(CChatRichEdit::InsertOlePicture(nullptr, MakeBitmap()));
    EXPECT_NE(std::string::npos, ReadAll(log).find("chat picture: the display has no OLE interface"));

    // The checks above are EXPECTs, so a failure still reaches this point and the fixed clock and
    // temporary folder are not left set for later tests.
    ZflLogSetFolder(nullptr);
    ZflLogSetClock(nullptr);
    ZflLogTerm();
}

TEST_F(ChatRichEditTest, ScrollsToTheEnd)
{
    // Windows caps EM_REPLACESEL at the text limit (Wine does not).
    EXPECT_GT(m_display.SendMessage(EM_GETLIMITTEXT), 32767) << "the text limit is raised";
    for (int i = 0; i < 60; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, " 玩家说：<c=8421440>第%d行<>\r\n", i);
        m_display.AppendChatMarkup(line);
        // The reader scrolled up: the next line still brings the end in view.
        if (i == 50)
            m_display.SendMessage(WM_VSCROLL, SB_TOP);
    }
    // Lines in the 12 pixel font are at least 12 pixels tall, so about 18 at most fit in the 220
    // pixel display. With 60 lines and the end in view, the first visible one lies past 40.
    const int nFirst = static_cast<int>(m_display.SendMessage(EM_GETFIRSTVISIBLELINE));
    EXPECT_GT(nFirst, 40) << "the view follows the end";
    // The last line's text is inside the client area.
    const long cpLast = Find("第59行");
    ASSERT_GE(cpLast, 0);
    const POINTL pos = PosOf(cpLast);
    CRect client;
    m_display.GetClientRect(&client);
    EXPECT_LT(pos.y, client.bottom);
    EXPECT_GE(pos.y, 0);

}

TEST(ChatRichEditCreate, SubclassedFromATemplateGetsTheLimitToo)
{
    // The RichEdit20A class must be registered before CreateWindowExA can use it, and this test
    // has no fixture that creates a display first.
    ASSERT_TRUE(InitRichEdit20());
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "form", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // Made through the plain API, as a dialog template would, so the object's own Create never
    // runs and the limit has to be raised when SubclassDlgItem attaches the window.
    HWND hEdit = ::CreateWindowExA(0, "RichEdit20A", "", WS_CHILD | ES_MULTILINE, 0, 0, 80, 80, owner.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kDisplayId)),
                                   ::GetModuleHandleA(nullptr), nullptr);
    CChatRichEdit display;
    ASSERT_TRUE(display.SubclassDlgItem(kDisplayId, &owner));
    EXPECT_EQ(hEdit, display.m_hWnd);
    EXPECT_GT(display.SendMessage(EM_GETLIMITTEXT), 32767);
    display.DestroyWindow();
    owner.DestroyWindow();
}
