// CTableView: the game's play-area pane, the form view on template 140
// (dynamic class "CTableView"). The table's game is CTableFlow's; this
// class is its window: the controls of form 140 with their font and
// tooltips, the table's timers on the pane, the drawing of the layers in
// their order, the mouse and the keys, the skin's table resources and the
// result dialog. Win32 only; UI thread.
#pragma once

#include "GameSettings.h"
#include "GameTableView.h"
#include "PropOfferDlg.h"
#include "QuickChatDlg.h"
#include "ResultDlg.h"
#include "TableFlow.h"
#include "TableLinks.h"
#include "TableSounds.h"
#include "ToolTipCtrl.h"

#include "Button.h"

class CTableView : public CGameTableView,
                   public CTableFlow,
                   public IResultDlgOwner,
                   public IQuickChatOwner,
                   public ITableLinksHost {
    DECLARE_DYNCREATE(CTableView)
public:
    // Dynamic creation: the application is the host.
    CTableView();
    // Tests: a host of their own (which outlives the pane).
    explicit CTableView(ITeskHost* pHost);
    ~CTableView() override;

    // The skin's colour and bitmaps of the table (again after a skin switch).
    void LoadTableResources();

    // --- ITableHost ------------------------------------------------------------------
    int GetViewWidth() const override { return GetClientWidth(); }
    int GetViewHeight() const override { return GetClientHeight(); }
    CWnd* GetViewWnd() override { return GetSafeHwnd() ? this : nullptr; }
    // The background, the waiting strip and the ticket animation.
    void DrawTableLayers(CDC* pDC, const CRect& rect) override;
    void DrawSeatPlate(CDC* pDC, int nSeat) override { m_painter.DrawSeatPlate(pDC, nSeat); }
    // "MaxDelay" beyond three time-outs, else "tuog.png", while trusteeship is on.
    void DrawTrusteeshipBanner(CDC* pDC) override;
    // The seat's bubble while it shows: its image stretched smooth to 187 x
    // 144, the text in white inside it.
    void DrawChatBubble(CDC* pDC, int nSeat) override;
    int GetSortMode() const override;
    void StartSecondTimer() override { CGameTableView::StartSecondTimer(); }
    void StopSecondTimer() override { CGameTableView::StopSecondTimer(); }
    void StartTimer(UINT nId, UINT nMilliseconds) override;
    void StopTimer(UINT nId) override;
    void InvalidateTableRect(const CRect& rect) override;
    CString GetCodeName(int nIndex) override;
    // Ends the deal's looping sound.
    void StopGameSounds() override;
    void RepaintTable() override { RepaintPane(); }

    // --- Sounds and chat -----------------------------------------------------------
    void PlaySoundFile(LPCTSTR pszFile) override { m_sounds.PlaySoundFile(pszFile); }
    BOOL SoundFileExists(LPCTSTR pszName) override { return m_sounds.SoundFileExists(pszName); }
    BOOL SendChatEx(LPCTSTR pszText) override;
    BOOL SendQuickPhrase(int nIndex) override { return m_chat.SendQuickPhrase(nIndex); }

    // --- IResultDlgOwner ------------------------------------------------------------
    void PrepareNextGame() override { CTableFlow::PrepareNextGame(); }
    // The inner web pop-up with the purchase page (every opener's).
    void OpenBuyMemberPage() override { m_links.OpenBuyMemberPage(); }

    // --- Links and pop-ups -----------------------------------------------------------
    void ShowPhoneQrCode(const NotifyBody& body) override { m_links.ShowPhoneQrCode(body); }
    CTableLinks& GetLinks() { return m_links; }
    CWnd* GetLinksPane() override { return this; }
    void ShowLinkControl(int nId, BOOL bShow) override { ShowControl(nId, bShow); }
    CRect GetSeatPlateRect(int nSeat) override;
    int GetExchangeActivityId() override { return m_nExchangeId; }
    void RepaintLinks(const CRect& rect) override;
    CString SignUrl(LPCTSTR pszUrl) override;
    void OpenInBrowser(LPCTSTR pszUrl) override;
    void ShowTimedNotice(LPCTSTR pszText, int nSeconds) override;
    TeskWebAddresses GetWebAddresses() override;
    IGameChatPane* GetLinksChatPane() override;
    CWnd* GetLinksMainWindow() override;
    DWORD GetLinksTick() override { return ::GetTickCount(); }

    // --- The form -------------------------------------------------------------------
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CResultDlg& GetResultDlg() { return m_resultDlg; }
    // The props offer of a kind (1 or 2).
    CPropOfferDlg& GetOfferDlg(int nKind) { return m_offers[nKind == 2 ? 1 : 0]; }
    BOOL OnOfferResult(int nKind) override;

protected:
    // --- CTableFlow's window side ------------------------------------------------------
    void ShowControl(int nId, BOOL bShow) override;
    void EnableControl(int nId, BOOL bEnable) override;
    BOOL IsControlVisible(int nId) override;
    BOOL IsControlEnabled(int nId) override;
    void MoveControl(int nId, const CRect& rect) override;
    void Wait(UINT nMilliseconds) override;
    void ShowInfoMessage(LPCTSTR pszText) override;
    void PostCloseToMainWindow() override;
    void MarkForRelaunch() override;
    CTeskNotify* TeskNotify() override;
    void SetSortMode(int nMode) override;
    void ShowResult(const GameResultRecord& result) override;
    BOOL IsSilenceForCard() override;
    void QueueRollText(LPCTSTR pszText, int nKind) override { m_links.QueueRollText(pszText, nKind); }
    // The fee notice before the start (modal): "退出" closes the client.
    void ShowFeeNotice() override;
    // The offer of kind 1 or 2 at the main window's corner.
    void ShowPropOffer(int nKind) override;
    void RedrawFinishMark(int nChair) override;
    void RedrawTicketAnim() override;

    // --- Messages ------------------------------------------------------------------------
    void OnTableSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    LRESULT OnTableEnteredMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum { CONTROL_COUNT = 23 };
    CButton* FindControl(int nId);
    void LayoutControls();
    CRect StartButtonRect() const;
    void DrawReadyMarks(CDC* pDC);
    void DrawFinishMarks(CDC* pDC);
    void DrawPassTip(CDC* pDC);
    // The bubbles and the banner from the skin's folder, the waiting strip
    // and the ticket animation from the program folder's skins\skin1; a
    // file that does not load is not drawn.
    void LoadTableImages(const CString& strSkinFolder, const CString& strExeDir);
    void DrawWaitingAnim(CDC* pDC, const CRect& rect);
    void DrawTicketAnim(CDC* pDC, const CRect& rect);
    CRect GetTicketAnimRect() const;

    // The player's options, or defaults in a test program without the application.
    TeskGameOptions m_defaultOptions = {};
    CTableSounds m_sounds;
    CTableLinks m_links{*this};
    CQuickChatDlg m_quickChat;
    CButton m_controls[CONTROL_COUNT];
    CFont m_buttonFont;
    CToolTipCtrl m_tooltip;
    CResultDlg m_resultDlg;
    CPropOfferDlg m_offers[2];
    BOOL m_bControlsReady = FALSE;
    // Skin bitmaps, the skinning library's.
    HBITMAP m_hbmReady = nullptr;
    HBITMAP m_hbmFinish = nullptr;
    HBITMAP m_hbmPassTip = nullptr;
    HBITMAP m_hbmMaxDelay = nullptr;
    // Images of the skin's folder ([SKIN] Path's) and the program's skins\skin1.
    CDibImage m_banner;
    CDibImage m_bubbles[4]; // stretched to the bubble's size once, when loaded
    CDibImage m_waiting;
    CDibImage m_ticketFrames[9];
    CDibImage m_ticketDigits[10];
};
