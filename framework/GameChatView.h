// CGameChatView: the framework's chat pane (form 147): the read-only chat
// display 1005 above a one-line input (combo box 1, so Enter gives IDOK)
// with the face button 2 at its right (Escape gives IDCANCEL, which opens
// the face picker too). It sends the player's chat and faces and writes
// one line for every chat message and event the dispatch hands it
// (ChatLines.h builds them). The game derives its own pane from it. Win32
// only; UI thread.
//
// The messages that carry a pointer (WM_GAME_CHAT_APPEND, _SET_INPUT,
// _LINK) are taken only when sent from this thread: one sent from another
// thread or process is dropped, and a posted one never leaves the queue of
// the pane's thread (a hook turns it into WM_NULL, whichever loop takes it:
// the program's, a modal box's, a menu's).
#pragma once

#include "ChatRichEdit.h"
#include "ComboBox.h"
#include "FacePickerWnd.h"
#include "GameFormView.h"
#include "GamePanes.h"
#include "GdiObject.h"
#include "SkinButton.h"

#include <utility>
#include <vector>

class CGameState;

class CGameChatView : public CGameFormView, public IGameChatPane {
    DECLARE_DYNCREATE(CGameChatView)
public:
    enum : DWORD { SEND_GUARD_MS = 2000 };

    CGameChatView();
    ~CGameChatView() override;

    // --- Sending (the input: at most 61 bytes, at a whole character) ----------
    // GR_CHAT with the local echo.
    virtual void ChatSendInput();
    // GR_CHAT_EX without echo (the OK command of the input).
    virtual void ChatSendInputEx();
    // Face n as GR_CHAT with the local echo.
    virtual void ChatSendFace(int nFace);

    // --- IGameChatPane ------------------------------------------------------------
    void AppendChatMarkup(LPCTSTR pszMarkup) override;
    void AddNoticeText(LPCTSTR pszText) override;
    void AddWatcherJoinLine(const PlayerRecord& watcher) override;
    void AddWatcherLeaveLine(const PlayerRecord& watcher) override;
    void ShowUserChat(const NotifyBody& body) override;
    void ShowChatNotice(const NotifyBody& body) override;
    void AddSafeBoxTransferLine(const NotifyBody& body) override;
    void AddRechargeLine(const NotifyBody& body) override;
    void AddGameScoreLine(const NotifyBody& body) override;
    void AddTableChangedLine(const NotifyBody& body) override;
    void AddCallPlayerLine(const NotifyBody& body) override;
    void AddUserEnterTableLine(const PlayerRecord& player) override;
    void AddUserLeaveTableLine(const PlayerRecord& player) override;
    void AddRandomTableLine(const NotifyBody& body) override;
    void AddMemberAmuletLine(const NotifyBody& body) override;
    void AddClothingLine(const NotifyBody& body) override;
    void AddMemberChangedLine(const NotifyBody& body) override;
    void AddLotteryStatusLine(const NotifyBody& body) override;
    void AddLotteryStatusExLine(const NotifyBody& body) override;
    void AddLotteryDrawLine(const NotifyBody& body) override;
    void AddLotteryBroadcastLine(const NotifyBody& body) override;
    void AddSystemTextLine(const NotifyBody& body) override;

    // --- Set-up -------------------------------------------------------------------
    virtual void SetChatMaxSize(int nTwips);
    // The face button's hot icon from the program's resources, no normal icon.
    virtual void SetFaceButtonIcon(UINT nIconId);
    virtual void SetChatFaceFolder(LPCTSTR pszFolder);
    // Each line of the file, trimmed of blanks, into the input's list.
    virtual void LoadInputPhrases(LPCTSTR pszFile);
    // Links in the display (the link event stays in the mask once added).
    virtual void EnableChatLinks(BOOL bOn);
    virtual void ShowFaceButton(BOOL bShow);
    virtual void CreateInputFont();
    virtual void CreateInputBox();
    virtual void CreateFaceButton();

    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // --- Controls (tests) --------------------------------------------------------------
    CChatRichEdit& GetChatDisplay() { return m_ctlChat; }
    CComboBox& GetInputBox() { return m_ctlInput; }
    CSkinButton& GetFaceButton() { return m_btnFace; }
    CFacePickerWnd& GetFacePicker() { return m_wndFaces; }
    // The input's text as it goes out: 61 bytes at most, a whole character last.
    CString ReadInput();

protected:
    // The application state the lines read; null without an application.
    virtual CGameState* GetChatState();
    // The chat requests (GR_CHAT, GR_CHAT_EX) through the game channel.
    virtual BOOL SendChatRequest(int nRequestId, LPCTSTR pszText);
    // The clock of the flood guard.
    virtual DWORD GetTickNow();
    // The link of a notice clicked in the display: its target (else the
    // text itself) to OpenChatUrl, signed only when its tag asked for it.
    virtual void OpenChatLink(LPCTSTR pszLinkText);
    // The application's browser, with a wait cursor.
    virtual void OpenChatUrl(LPCTSTR pszUrl, BOOL bSign);

    // One line through WM_GAME_CHAT_APPEND to the pane itself.
    void WriteLine(const CString& strMarkup);
    // The line (or lines) a builder of ChatLines.h makes from the
    // application state and the arguments; nothing without a state.
    template <class... Params, class... Args>
    void WriteStateLine(CString (*pBuild)(const CGameState&, Params...), Args&&... args)
    {
        if (CGameState* pState = GetChatState())
            WriteLine(pBuild(*pState, std::forward<Args>(args)...));
    }
    template <class... Params, class... Args>
    void WriteStateLines(std::vector<CString> (*pBuild)(const CGameState&, Params...), Args&&... args)
    {
        if (CGameState* pState = GetChatState())
            for (const CString& line : pBuild(*pState, std::forward<Args>(args)...))
                WriteLine(line);
    }
    // The flood guard: FALSE within 2 s of the last send.
    BOOL CanSendNow();
    void SendInput(int nRequestId, BOOL bEcho, BOOL bKeepInList);
    // A pointer message's text is taken: sent from this thread, not null.
    static BOOL IsOwnThreadText(UINT message, WPARAM wParam);

    // Lays the controls out on a real size change.
    void OnPaneSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    LRESULT OnChatAppend(WPARAM wParam, LPARAM lParam);
    LRESULT OnChatSetInput(WPARAM wParam, LPARAM lParam);
    LRESULT OnChatClear(WPARAM wParam, LPARAM lParam);
    LRESULT OnChatFace(WPARAM wParam, LPARAM lParam);
    LRESULT OnChatLink(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void LayoutControls(int cx, int cy);

    // Installs the thread's hook on posted pointer messages while it lives.
    class CPostedPointerFilter {
    public:
        CPostedPointerFilter();
        ~CPostedPointerFilter();
        CPostedPointerFilter(const CPostedPointerFilter&) = delete;
        CPostedPointerFilter& operator=(const CPostedPointerFilter&) = delete;
    };
    CPostedPointerFilter m_postedFilter;

    CChatRichEdit m_ctlChat;
    CComboBox m_ctlInput;
    CSkinButton m_btnFace;
    CFacePickerWnd m_wndFaces;
    DWORD m_dwLastSend = 0;
    BOOL m_bShowFaceButton = TRUE;
    CFont m_fontInput;
};

// The pane's background: red 240, green 255, blue 255.
const COLORREF GAME_CHAT_BACKGROUND = 0xFFFFF0;
