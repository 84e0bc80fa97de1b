// The framework chat pane on the display: sending through a recording
// channel on an injected clock (the 2 s guard, the 61-byte cut at a whole
// character, Enter without echo, Escape opening the face picker), lines
// from bodies, notice links, and pointer messages taken only when sent on
// this thread.
#include "GameChatView.h"

#include "FaceFiles.h"
#include "GameMessages.h"
#include "GameState.h"
#include "WinApp.h"
#include "RichEditLibrary.h"
#include "dialogs/ChatView_rc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ChatState : public CGameState {
public:
    ChatState() : CGameState("Tesk", 31324, 11, 3)
    {
        ApplyHallCommandLine("1007|host|33|1|0|5000|4|2|0|0|T|0|0|0|0");
        PlayerRecord& r = *GetSeatRecord(1);
        r.nUserId = 6001;
        std::strcpy(r.szName, "Bob");
    }
};

class TestChatView : public CGameChatView {
public:
    ChatState state;
    DWORD dwNow = 100000;
    std::vector<std::string> sent;
    std::vector<std::string> opened; // "url" or "url signed"
    BOOL bChannelUp = TRUE;

protected:
    void OpenChatUrl(LPCTSTR pszUrl, BOOL bSign) override
    {
        opened.push_back(std::string(pszUrl) + (bSign ? " signed" : ""));
    }
    CGameState* GetChatState() override { return &state; }
    DWORD GetTickNow() override { return dwNow; }
    BOOL SendChatRequest(int nId, LPCTSTR pszText) override
    {
        if (bChannelUp)
            sent.push_back(std::to_string(nId) + " " + pszText);
        return bChannelUp;
    }
};

// A face folder of the test hall's 256 faces in the temp folder.
class FaceFolder {
public:
    FaceFolder()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "chatpane-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_path.c_str(), nullptr);
        m_bOk = WriteFaceFolder(m_path + "face\\");
    }
    ~FaceFolder()
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((m_path + "face\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do
                DeleteFileA((m_path + "face\\" + fd.cFileName).c_str());
            while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryA((m_path + "face").c_str());
        RemoveDirectoryA(m_path.c_str());
    }
    bool Ok() const { return m_bOk; }
    std::string Faces() const { return m_path + "face\\"; }

private:
    std::string m_path;
    bool m_bOk = false;
};

// Messages through the thread's pre-translation, as the program's loop does.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// A loop that knows nothing of the program's (a modal box's, a menu's).
void PumpPlain()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

struct ThreadArgs {
    HWND hWnd;
    const char* pszText;
};

DWORD WINAPI SendFromThread(LPVOID p)
{
    ThreadArgs* a = static_cast<ThreadArgs*>(p);
    SendMessageA(a->hWnd, WM_GAME_CHAT_APPEND, reinterpret_cast<WPARAM>(a->pszText), 0);
    return 0;
}

class ChatPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitRichEdit20());
        ASSERT_TRUE(faces.Ok());
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 450),
                                  nullptr, 0));
        pView = new TestChatView; // a view deletes itself with its window
        ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &host, 0xE900,
                                  nullptr));
        pView->OnInitialUpdate();
        pView->SetChatFaceFolder(faces.Faces().c_str());
        Pump();
    }
    void TearDown() override { host.DestroyWindow(); }

    std::string Chat()
    {
        CString text;
        pView->GetChatDisplay().GetWindowText(text);
        return text.str();
    }
    void SetInput(const std::string& s) { pView->GetInputBox().SetWindowText(s.c_str()); }
    std::string Input()
    {
        CString text;
        pView->GetInputBox().GetWindowText(text);
        return text.str();
    }
    // A left click on the first character of a text of the display.
    void ClickOn(const std::string& what)
    {
        CChatRichEdit& display = pView->GetChatDisplay();
        const long nLength = static_cast<long>(display.SendMessage(WM_GETTEXTLENGTH));
        std::vector<char> buf(static_cast<size_t>(nLength) * 2 + 2);
        TEXTRANGEA tr = {{0, nLength}, buf.data()};
        display.SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
        const std::string all = buf.data();
        const size_t at = all.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        const long cp = ::MultiByteToWideChar(936, 0, all.data(), static_cast<int>(at), nullptr, 0);
        POINTL pt = {};
        display.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), cp);
        const LPARAM xy = MAKELPARAM(pt.x + 2, pt.y + 4);
        display.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, xy);
        display.SendMessage(WM_LBUTTONUP, 0, xy);
    }
    // A key in the input's edit, through the message loop.
    void Key(UINT nKey)
    {
        HWND hEdit = FindWindowExA(pView->GetInputBox().GetSafeHwnd(), nullptr, "Edit", nullptr);
        PostMessageA(hEdit, WM_KEYDOWN, nKey, 1);
        PostMessageA(hEdit, WM_KEYUP, nKey, 0xC0000001);
        Pump();
    }

    FaceFolder faces;
    CWnd host;
    TestChatView* pView = nullptr;
};

} // namespace

// The display above the input row; the face button an h x h square at its
// right, h the input's height; again after a resize, and without the button.
TEST_F(ChatPane, LayoutAndIds)
{
    EXPECT_EQ(pView->GetInputBox().GetDlgCtrlID(), IDC_CHAT_INPUT);
    EXPECT_EQ(pView->GetFaceButton().GetDlgCtrlID(), IDC_CHAT_FACE);
    EXPECT_EQ(pView->GetChatDisplay().GetDlgCtrlID(), IDC_CHAT_DISPLAY);
    for (const CSize size : {CSize(300, 400), CSize(220, 260)}) {
        pView->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect rcPane, rcInput, rcFace, rcChat;
        pView->GetClientRect(&rcPane);
        pView->ClientToScreen(&rcPane);
        pView->GetInputBox().GetWindowRect(&rcInput);
        pView->GetFaceButton().GetWindowRect(&rcFace);
        pView->GetChatDisplay().GetWindowRect(&rcChat);
        const int h = rcInput.Height();
        EXPECT_GT(h, 0);
        EXPECT_EQ(rcChat, CRect(rcPane.left, rcPane.top, rcPane.right, rcPane.bottom - h)) << size.cx;
        EXPECT_EQ(rcInput, CRect(rcPane.left, rcPane.bottom - h, rcPane.right - h, rcPane.bottom)) << size.cx;
        EXPECT_EQ(rcFace, CRect(rcPane.right - h, rcPane.bottom - h, rcPane.right, rcPane.bottom)) << size.cx;
    }
    pView->ShowFaceButton(FALSE);
    CRect rcPane, rcInput;
    pView->GetClientRect(&rcPane);
    pView->GetInputBox().GetWindowRect(&rcInput);
    EXPECT_EQ(rcInput.Width(), rcPane.Width());
}

TEST_F(ChatPane, SendingKeepsToTheGuardAndTheCut)
{
    SetInput("hello");
    pView->ChatSendInput();
    EXPECT_EQ(pView->sent, std::vector<std::string>{"201210 hello"});
    EXPECT_NE(Chat().find(" 我说：hello"), std::string::npos) << Chat();
    EXPECT_EQ(Input(), "");

    // Within 2 s: dropped, the input keeps its text; a face too.
    pView->dwNow += 1999;
    SetInput("again");
    pView->ChatSendInput();
    pView->ChatSendFace(3);
    EXPECT_EQ(pView->sent.size(), 1u);
    EXPECT_EQ(Input(), "again");
    pView->dwNow += 1;
    pView->ChatSendFace(3);
    EXPECT_EQ(pView->sent.back(), "201210 <><z=3>");

    // The 61st byte a GBK lead byte: the character goes whole or not at all,
    // and the echo shows what went out.
    pView->dwNow += 5000;
    const std::string text = std::string(60, 'a') + "\xD6\xD0" + "b";
    SetInput(text);
    pView->ChatSendInput();
    EXPECT_EQ(pView->sent.back(), "201210 " + std::string(60, 'a'));
    EXPECT_NE(Chat().find(" 我说：" + std::string(60, 'a') + "\r"), std::string::npos);

    // Nothing went out: no echo, the text stays.
    pView->dwNow += 5000;
    pView->bChannelUp = FALSE;
    SetInput("lost");
    pView->ChatSendInput();
    EXPECT_EQ(Input(), "lost");
    EXPECT_EQ(Chat().find("lost"), std::string::npos);
}

TEST_F(ChatPane, EnterSendsWithoutEchoAndEscapeOpensThePicker)
{
    SetInput("via enter");
    Key(VK_RETURN);
    EXPECT_EQ(pView->sent, std::vector<std::string>{"201211 via enter"});
    EXPECT_EQ(Chat().find("via enter"), std::string::npos) << "no local echo";
    EXPECT_EQ(pView->GetInputBox().SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "via enter"), 0)
        << "kept in the list";

    EXPECT_EQ(pView->GetFacePicker().GetSafeHwnd(), nullptr);
    // The pointer where the picker opens, above the face button: the picker
    // hides when it loses the focus with the pointer outside, and Wine may
    // hand the focus back to the host when the X server's late word comes.
    CRect rcFace;
    pView->GetFaceButton().GetWindowRect(&rcFace);
    SetCursorPos(rcFace.right - 4, rcFace.top - 4);
    Key(VK_ESCAPE);
    ASSERT_NE(pView->GetFacePicker().GetSafeHwnd(), nullptr);
    EXPECT_TRUE(pView->GetFacePicker().IsWindowVisible());
    EXPECT_EQ(pView->GetFacePicker().GetFaceCount(), 256);
    // A face chosen there goes out with its echo.
    pView->dwNow += 5000;
    pView->GetFacePicker().SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);
    EXPECT_EQ(pView->sent.back(), "201210 <><z=7>");
    EXPECT_FALSE(pView->GetFacePicker().IsWindowVisible());
}

TEST_F(ChatPane, LinesFromBodies)
{
    std::vector<BYTE> chat(128);
    const int32_t nBob = 6001;
    std::memcpy(chat.data(), &nBob, 4);
    std::memcpy(chat.data() + 48, "hi\r\n<c=255>x", 12);
    pView->ShowUserChat(NotifyBody(chat.data(), (int)chat.size()));
    EXPECT_NE(Chat().find(" Bob说：hi  x"), std::string::npos) << Chat();
    pView->SendMessage(WM_GAME_CHAT_CLEAR);
    EXPECT_EQ(Chat(), "");
}

// Only a notice's links open, each with its target (or its own text), signed
// only when its tag asked for it; afterwards lines make no links again.
TEST_F(ChatPane, NoticeLinksOpenTheirTargets)
{
    pView->AddNoticeText("<l=http://sign.example/a,e=lp>签到<> <e=l>http://plain.example/b<>\r\n");
    pView->AppendChatMarkup(" Bob说：<e=l>not a link<>\r\n");
    EXPECT_FALSE(pView->GetChatDisplay().AreLinksEnabled());
    EXPECT_EQ(pView->GetChatDisplay().GetMaxCharSize(), 300);
    ClickOn("签到");
    ClickOn("http://plain.example/b");
    ClickOn("not a link");
    EXPECT_EQ(pView->opened, (std::vector<std::string>{"http://sign.example/a signed", "http://plain.example/b"}));
}

TEST_F(ChatPane, PointerMessagesOnlyWhenSentOnThisThread)
{
    static const char kText[] = "posted text";
    pView->PostMessage(WM_GAME_CHAT_APPEND, reinterpret_cast<WPARAM>(kText));
    pView->PostMessage(WM_GAME_CHAT_SET_INPUT, reinterpret_cast<WPARAM>(kText));
    Pump();
    pView->PostMessage(WM_GAME_CHAT_APPEND, reinterpret_cast<WPARAM>(kText));
    pView->PostMessage(WM_GAME_CHAT_LINK, reinterpret_cast<WPARAM>(kText));
    PumpPlain();
    EXPECT_EQ(Chat().find("posted"), std::string::npos);
    EXPECT_EQ(Input(), "");
    EXPECT_TRUE(pView->opened.empty());

    // Sent from another thread: dropped as well.
    ThreadArgs args{pView->GetSafeHwnd(), kText};
    HANDLE hThread = CreateThread(nullptr, 0, &SendFromThread, &args, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &hThread, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        Pump();
    CloseHandle(hThread);
    EXPECT_EQ(Chat().find("posted"), std::string::npos);

    pView->SendMessage(WM_GAME_CHAT_APPEND, reinterpret_cast<WPARAM>("sent text\r\n"));
    pView->SendMessage(WM_GAME_CHAT_SET_INPUT, reinterpret_cast<WPARAM>("Bob,"));
    EXPECT_NE(Chat().find("sent text"), std::string::npos);
    EXPECT_EQ(Input(), "Bob,");
    EXPECT_TRUE(pView->sent.empty()) << "the input's focus notification is no OK command";
}
