// CFacePickerWnd: the pop-up grid of face pictures the chat pane opens from
// its face button. It reads the hall's face folder ("<n>.bmp", tips from
// face.ini's [Remark]), shows the faces ten to a row of 24-pixel buttons
// and tells its owner the number chosen with the owner's face message.
#pragma once

#include "AfxString.h"
#include "ImageList.h"
#include "SkinButton.h"
#include "Wnd.h"

#include <memory>
#include <vector>

class CFacePickerWnd : public CWnd {
    DECLARE_DYNAMIC(CFacePickerWnd)
public:
    enum : int {
        kMaxFaces = 256,
        kFaceSize = 20,   // pictures
        kButtonSize = 24, // their buttons
        kColumns = 10,
    };

    CFacePickerWnd();
    ~CFacePickerWnd() override;

    // The pane the choice goes to, as nFaceMessage with the number in
    // wParam (sent).
    void SetOwnerPane(CWnd* pOwner, UINT nFaceMessage);
    // The folder of the faces, ending in a path separator.
    void SetFaceFolder(LPCTSTR pszFolder) { m_strFolder = pszFolder; }
    // A bordered pop-up owned by the pane, with the faces loaded.
    BOOL CreatePicker();
    // Its bottom-right corner at the top-right corner of this screen
    // rectangle (the face button's), shown.
    void ShowAbove(const CRect& rcButtonScreen);

    int GetFaceCount() const { return static_cast<int>(m_buttons.size()); }
    // The button of the k-th face shown, null past the count.
    CSkinButton* GetFaceButton(int k) const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()

private:
    void LoadFaces();
    void HideUnlessPointerInside();

    CWnd* m_pOwner = nullptr;
    UINT m_nFaceMessage = 0;
    CString m_strFolder;
    CImageList m_images;
    std::vector<std::unique_ptr<CSkinButton>> m_buttons;
};
