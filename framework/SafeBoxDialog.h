// The safe-box dialogs' common ground. CSafeBoxDialog: the skinned
// background, the separator 204 drawn as a one-pixel line along its top in
// the skin's colour 2, transparent static texts, boxes with the dialog's
// name as caption, and the requests' status text with the pause after it.
// CSilverTransferDlg: the deposit and withdraw dialogs' name, amount combo
// box and the recent amounts kept in the program's settings under
// [DEPOSIT]. UI thread only; the requests block it up to their time-outs.
#pragma once

#include "AfxString.h"
#include "Dialog.h"
#include "GdiObject.h"
#include "SafeBoxValues.h"

class CDC;
class CGameChannel;

class CSafeBoxDialog : public CDialog {
public:
    CSafeBoxDialog(UINT nIDTemplate, CWnd* pParent);

    // The name the dialog shows (the game's) and its boxes' caption.
    CString m_strName;

protected:
    BOOL OnInitDialog() override;
    // Separator 204: x 10, the client width - 20 wide, 2 high, at
    // nNumerator / nDenominator of the client height.
    void PlaceSeparator(int nNumerator, int nDenominator);
    // What a dialog draws over its background after the separator.
    virtual void PaintExtra(CDC* pDC) {}

    // The application's connection, or null.
    CGameChannel* GetChannel() const;
    // The wait dialog's status text; hiding it pauses 100 ms.
    void ShowStatus(LPCTSTR pszText);
    void HideStatus();
    int ShowBox(LPCTSTR pszText, UINT nType = MB_ICONINFORMATION);

    void OnPaint();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};

class CSilverTransferDlg : public CSafeBoxDialog {
public:
    // The template, its amount combo box and the [DEPOSIT] key of its
    // recent amounts ("Save" or "Take").
    CSilverTransferDlg(UINT nIDTemplate, int nAmountId, LPCTSTR pszRecentKey, CWnd* pParent);

    // Shown in the combo box when positive.
    int m_nAmount = 0;

protected:
    BOOL OnInitDialog() override;
    // The typed amount; a missing or bad one shows "请输入银子数额。",
    // focuses the combo box and answers FALSE.
    BOOL ReadAmount(int& nAmount);
    void ShowAmount(int nAmount);
    // Adds a moved amount to the recent ones, in the combo box and the settings.
    void RememberAmount(int nAmount);
    CWnd* GetAmountBox() const { return GetDlgItem(m_nAmountId); }

private:
    CString GetSettingsPath() const;
    void LoadRecentAmounts();
    void AddToAmountBox(int nAmount);

    int m_nAmountId;
    CString m_strRecentKey;
    CRecentAmounts m_recent;
    CFont m_font;
};
