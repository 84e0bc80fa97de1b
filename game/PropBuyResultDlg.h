// CPropBuyResultDlg (dialog 345, "购买结果"): a purchase's result over the
// props' corner: success with the new score, or the failure's advice, with
// the top-up page when silver is missing, the protection-password page
// ("忘记密码", and OK after the 2-million advice). ShowBuyResult reads the
// record (PropResult.h), logs its state and text and shows it (win32).
#pragma once

#include "PropResult.h"
#include "PropsPopupDlg.h"

class CPropBuyResultDlg : public CPropsPopupDlg {
public:
    CPropBuyResultDlg();
    ~CPropBuyResultDlg() override;

    // The record's result (nSafeBoxSilver -1 when the box was not read):
    // created under pParent when it has no window, then shown; state 5
    // shows nothing.
    void ShowBuyResult(const PropBuyRecord& record, int nSafeBoxSilver, CWnd* pParent);
    const PropResultView& GetView() const { return m_view; }

    BOOL OnInitDialog() override;

protected:
    void PaintPopup(CDC& dc, const CRect& rcClient) override;
    void OnCloseResult();
    void OnResultOk();
    void OnTopUp();
    void OnForgotPassword();
    DECLARE_MESSAGE_MAP()

private:
    void ArrangeButtons();

    PropResultView m_view;
    CDibImage m_background;
    CDibImage m_frame;
    CDibImage m_pictures[2];
    CDibImage m_smile;
    CDibImage m_cry;
    CFont m_titleFont;
    CFont m_font14;
};
