// CPlayerInfoDlg: the modeless details card of one player (template 146,
// parent the main frame), made on first use by the main frame and filled
// with the hall's player details: name, nickname, wealth title, silver,
// level, score, experience (minutes), rates, results, the friend and
// unwelcome marks and the watched player. "刷新" asks the hall for fresh
// details, "关闭" hides the card. UI thread.
#pragma once

#include "Dialog.h"
#include "HallRecords.h"
#include "HyperLinkStatic.h"
#include "ImageList.h"

class CPlayerInfoDlg : public CDialog {
public:
    enum { PORTRAIT_X = 10, PORTRAIT_Y = 4, PORTRAIT_SIZE = 32, MASK_COLOR = 0x808000 };

    explicit CPlayerInfoDlg(CWnd* pParent);

    // Copies the record, loads its portrait and writes every field.
    void Fill(const PlayerRecord& record);
    const PlayerRecord& GetRecord() const { return m_record; }
    int GetPortraitCount() const { return m_portrait.GetImageCount(); }

    BOOL OnInitDialog() override;

protected:
    // Enter does nothing; Escape and the close box hide the card.
    void OnOK() override {}
    void OnCancel() override { ShowWindow(SW_HIDE); }
    void OnPaint();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnRefreshLink();
    void OnCloseLink();
    DECLARE_MESSAGE_MAP()

private:
    void LoadPortrait(int nPortrait);

    PlayerRecord m_record = {};
    CImageList m_portrait;
    CHyperLinkStatic m_refresh;
    CHyperLinkStatic m_close;
};
