// CTableLinks: the table pane's links and pop-ups: the phone app's QR panel
// (1098 toggles it, 1100 closes it, 1099 opens the app page in the
// browser), the membership pop-up beside a seat's plate (1101 - 1104), the
// membership purchase page in the inner web pop-up (1111, and every other
// opener of the page), the exchange activity's pop-up (3000) and the
// notice bar. The pop-ups are pop-up windows owned by the pane and placed
// in screen coordinates from the pane's. Win32; UI thread.
#pragma once

#include "AfxString.h"
#include "GameSettings.h"
#include "MemberPromoDlg.h"
#include "NotifyBody.h"
#include "QrPanel.h"
#include "RollNoticeDlg.h"
#include "WebPopupDlg.h"

class CDC;
class CWnd;
class IGameChatPane;

// What the links need from the table pane and the application.
class ITableLinksHost {
public:
    virtual ~ITableLinksHost() = default;
    // The table pane: the pop-ups' owner, and the origin of their places.
    virtual CWnd* GetLinksPane() = 0;
    // A control of form 140 (1098 - 1100, 1111).
    virtual void ShowLinkControl(int nId, BOOL bShow) = 0;
    // A seat's plate in the pane's client coordinates.
    virtual CRect GetSeatPlateRect(int nSeat) = 0;
    // The exchange activity's id (below 0: none).
    virtual int GetExchangeActivityId() = 0;
    // Repaints that part of the pane (an empty rectangle: all of it).
    virtual void RepaintLinks(const CRect& rect) = 0;
    // The address signed with the user's id where its host is listed.
    virtual CString SignUrl(LPCTSTR pszUrl) = 0;
    virtual void OpenInBrowser(LPCTSTR pszUrl) = 0;
    // A countdown notice of that many seconds.
    virtual void ShowTimedNotice(LPCTSTR pszText, int nSeconds) = 0;
    virtual TeskWebAddresses GetWebAddresses() = 0;
    // The chat pane the notice bar copies shown notices into; may be null.
    virtual IGameChatPane* GetLinksChatPane() = 0;
    // The main window (the inner web pop-up's place follows it).
    virtual CWnd* GetLinksMainWindow() = 0;
    virtual DWORD GetLinksTick() = 0;
};

// Shows the pop-up and repaints its client area at once.
void ShowAndRedraw(CWnd* pPopup);

class CTableLinks : public IRollNoticeOwner, public IMemberPromoOwner {
public:
    // Bubble directions of the membership pop-up for seats 0 - 3.
    static const int kPromoCodes[4];

    explicit CTableLinks(ITableLinksHost& host);
    CTableLinks(const CTableLinks&) = delete;
    CTableLinks& operator=(const CTableLinks&) = delete;

    // The pane's initial update: the notice bar (its timer runs from now
    // on), the membership pop-up, the QR frame.
    void Create();
    // The pane goes: every pop-up window goes with it.
    void Destroy();

    // 1098 - 1104, 1111, 3000; FALSE for any other command.
    BOOL OnCommand(int nId);
    // 211920: with int 0 above 0, button 1098 and the code of the text from
    // byte 32 (within the body).
    void ShowPhoneQrCode(const NotifyBody& body);
    // The QR panel while its flag is set.
    void DrawQrPanel(CDC* pDC, int nPaneHeight);
    // A left click on the table hides the membership pop-up.
    void HideMemberPromo();
    void QueueRollText(LPCTSTR pszText, int nKind) { m_roll.QueueRollText(pszText, nKind); }
    // The pane's size changed: the notice bar lies at (W/2 - 120, 140) -
    // (W/2 + 120, 165) of the pane.
    void PlaceRollNotice(int nPaneWidth);

    // --- IMemberPromoOwner, IRollNoticeOwner ----------------------------------------
    // Closes the inner web pop-up when it has a window, else opens the
    // signed purchase page in it.
    void OpenBuyMemberPage() override;
    void ShowBuyMemberButton(BOOL bShow) override;
    IGameChatPane* GetRollChatPane() override;

    CQrPanel& GetQrPanel() { return m_qr; }
    CRollNoticeDlg& GetRollNotice() { return m_roll; }
    CMemberPromoDlg& GetMemberPromo() { return m_promo; }
    CInnerWebDlg& GetInnerWeb() { return m_innerWeb; }
    CExchangeDlg& GetExchange() { return m_exchange; }
    // The membership pop-up's rectangle beside a plate (pane coordinates).
    static CRect PromoRectBeside(int nSeat, const CRect& rcPlate);

private:
    void ToggleQrPanel(BOOL bOn);
    void ShowMemberPromo(int nSeat);
    void OnExchangeButton();
    CRect PaneToScreen(const CRect& rect);

    ITableLinksHost& m_host;
    CQrPanel m_qr;
    CRollNoticeDlg m_roll;
    CMemberPromoDlg m_promo;
    CInnerWebDlg m_innerWeb;
    CExchangeDlg m_exchange;
};
