// CAdvertBetView: the advert and record-board pane (form 132), with two
// tabs it draws itself: "Korvane", the advert page in the place of static
// 135 (CAdvertHtmlCtrl), and "战绩榜", the record board of the table's games (CRecordBoard)
// in a column list. It opens on the board; once the advert page has
// loaded (CAdvertPageFlags), timer 1 turns to the advert while the cursor
// is outside the pane, and resting the cursor on a tab selects it
// (CAdvertTabs). Win32; UI thread.
#pragma once

#include "AdvertHtmlCtrl.h"
#include "AdvertTabs.h"
#include "ColumnListCtrl.h"
#include "GameFormView.h"
#include "GameSettings.h"
#include "ImageList.h"
#include "RecordBoard.h"
#include "TeskPanes.h"

class ITeskHost;

class CAdvertBetView : public CGameFormView, public IAdvertView {
    DECLARE_DYNCREATE(CAdvertBetView)
public:
    enum { TIMER_ADVERT = 1, LIST_ID = 1, TAB_HEIGHT = 24, GAME_COLUMN_WIDTH = 75 };

    // Dynamic creation: the application is the host.
    CAdvertBetView();
    // Tests: a host of their own (which outlives the pane).
    explicit CAdvertBetView(ITeskHost* pHost);

    // --- The pane's own operations ----------------------------------------------------
    virtual void DrawTabs(CDC* pDC);
    virtual void AddTab(LPCTSTR pszLabel);
    virtual int HitTestTab(int x, int y);
    virtual void SetTabHeight(int nHeight);
    // Fonts, the two tabs (the board selected) and the GAMESET settings.
    virtual void InitTabs();
    virtual void ClearRecordBoard();

    // --- IAdvertView -------------------------------------------------------------------
    void AddRoundRecord(const GameResultRecord& result) override;
    void AddBoardRow(const PlayerRecord& player) override;
    void RemoveBoardRow(const PlayerRecord& player) override;
    void ReloadBoardRows() override;
    // Posts itself WM_GAME_ADVERT_NAVIGATE with a handed-over copy.
    void NavigateTo(LPCTSTR pszUrl) override;
    void ClickLinkByText(LPCTSTR pszText) override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    CRecordBoard& GetBoard() { return m_board; }
    CAdvertTabs& GetTabs() { return m_tabs; }
    CColumnListCtrl& GetList() { return m_list; }
    // The advert page's control (the static until the web control is made).
    CWnd* GetPageWnd() const;
    // The address the page was last sent to.
    const CString& GetPageUrl() const { return m_strPageUrl; }
    CAdvertHtmlCtrl& GetWebCtrl() { return m_web; }

protected:
    // The cursor lies inside the pane's window (tests answer for it).
    virtual BOOL IsCursorInPane();

    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    LRESULT OnAdvertNavigate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    ITeskHost& Host() const { return *m_pHost; }
    void ChairUsers(int anUser[4]) const;
    void AddSeatRows();
    // The list shows the board's rows and columns.
    void ShowBoard();
    void ShowSelectedTab();
    void PlaceChildren(int cx, int cy);
    void ShowPage(const CString& url);

    ITeskHost* m_pHost;
    CAdvertHtmlCtrl m_web;
    CString m_strPageUrl;
    CColumnListCtrl m_list;
    CImageList m_images;
    CAdvertTabs m_tabs;
    CRecordBoard m_board;
    TeskAdvertSettings m_settings = {};
    CFont m_font, m_boldFont;
    BOOL m_bListColumns = FALSE;
};
