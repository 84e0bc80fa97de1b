// CSkinButton: the owner-drawn push button of the panes (the chat pane's
// buttons, the face picker's faces). It draws itself flat with a hover
// highlight, shows a hot and a normal icon, six state colours and a hover
// tip. A button taken over from a check-box type toggles a checked state.
//
// Owners set icons, colours and the tip; the rest keeps its defaults. The
// drawing steps are virtual, and the features without setters (bitmaps,
// the drop-down menu, sounds, the cursor, the parent's background, the
// three-dimensional look) are members a derived button may fill.
#pragma once

#include "AfxString.h"
#include "Button.h"
#include "Dc.h"
#include "GdiObject.h"
#include "ToolTipCtrl.h"

// Answers of the setters: 0 or one of these.
enum : int {
    SKINBTN_OK = 0,
    SKINBTN_BAD_ICON = 1,   // an icon's information cannot be read
    SKINBTN_BAD_INDEX = 3,  // a colour index outside 0..5
    SKINBTN_BAD_OFFSET = 5, // a shift outside -255..255
    SKINBTN_BAD_STYLE = 6,  // a press style other than 0 and 1
};

// The six state colours.
enum : int {
    SKINBTN_HOT_BACK = 0,
    SKINBTN_HOT_TEXT = 1,
    SKINBTN_NORMAL_BACK = 2,
    SKINBTN_NORMAL_TEXT = 3,
    SKINBTN_FOCUS_BACK = 4,
    SKINBTN_FOCUS_TEXT = 5,
    SKINBTN_COLOUR_COUNT = 6,
};

// LoadStateIcons / SetStateIcons: the normal icon as a grey copy of the hot one.
#define SKINBTN_GREY_ICON (-2)

class CSkinButton : public CButton {
    DECLARE_DYNAMIC(CSkinButton)
public:
    CSkinButton();
    ~CSkinButton() override;

    // Icons from the resources (their own size, default colours); 0 for
    // none, SKINBTN_GREY_ICON as the normal one for a grey copy.
    // SKINBTN_BAD_ICON when an icon asked for does not load.
    int LoadStateIcons(int nHotId, int nNormalId);
    // Takes the icons over (the old ones are destroyed, and so is a normal
    // icon given with a hot one that cannot be read); a normal icon of
    // (HICON)SKINBTN_GREY_ICON is a grey copy of the hot one.
    int SetStateIcons(HICON hHot, HICON hNormal);
    int SetStateColour(int nIndex, COLORREF crColour, BOOL bRepaint = TRUE);
    int ShiftStateColour(int nIndex, int nOffset, BOOL bRepaint = TRUE);
    COLORREF GetStateColour(int nIndex) const;
    // The tip over the whole button; a null text does nothing.
    void SetHoverTip(LPCTSTR pszText, BOOL bActivate = TRUE);
    // 0: image and caption move by (1, 1) while pressed; 1: by (0, 2).
    int SetPressStyle(int nStyle, BOOL bRepaint = TRUE);
    // Opened with the shell on a click (the first 259 bytes).
    void SetUrl(LPCTSTR pszUrl);

    BOOL IsToggle() const { return m_bToggle; }
    BOOL IsHovering() const { return m_bHovering; }
    BOOL IsDefaultButton() const { return m_bDefault; }
    // The type the window had before it became owner-drawn.
    int GetButtonType() const { return m_nButtonType; }
    HICON GetHotIcon() const { return m_hot.hIcon; }
    HICON GetNormalIcon() const { return m_normal.hIcon; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Drawing steps, in the order DrawItem calls them.
    virtual int OnDrawBackground(CDC* pDC, CRect* pRect);
    virtual int OnDrawBorder(CDC* pDC, CRect* pRect);
    virtual void DrawStateIcon(CDC* pDC, BOOL bHasCaption, RECT* rcItem, CRect* rcCaption, BOOL bPressed,
                               BOOL bDisabled);
    virtual void DrawStateBitmap(CDC* pDC, BOOL bHasCaption, RECT* rcItem, CRect* rcCaption, BOOL bPressed,
                                 BOOL bDisabled);
    virtual void DrawCaption(CDC* pDC, LPCTSTR pszCaption, RECT* rcItem, CRect* rcCaption, BOOL bPressed,
                             BOOL bDisabled);

    void PreSubclassWindow() override;

    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnKillFocus(CWnd* pNewWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnEnable(BOOL bEnable);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    UINT OnGetDlgCode();
    void OnSysColorChange();
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnClicked();
    DECLARE_MESSAGE_MAP()

    struct StateIcon {
        HICON hIcon = nullptr;
        int cx = 0;
        int cy = 0;
    };
    struct StateBitmap {
        HBITMAP hBitmap = nullptr;
        int cx = 0;
        int cy = 0;
        HBITMAP hMask = nullptr; // monochrome, white where transparent
    };
    struct StateSound {
        char szName[MAX_PATH] = {};
        LPCSTR pSound = nullptr; // with SND_MEMORY, else the name plays
        HMODULE hModule = nullptr;
        DWORD dwFlags = 0;
    };

    // Where the image goes for this item and caption; moves the caption.
    CRect PlaceImage(BOOL bHasCaption, const RECT* rcItem, CRect* rcCaption, BOOL bPressed, int cx, int cy) const;
    // Hot when (toggle and pressed) or (no toggle and pressed or hovering).
    BOOL UseHotImage(BOOL bPressed) const;
    void CancelHover();
    void FreeImages();
    void ResetColours();
    void DrawParentBackground(CDC* pDC, const CRect& rect);
    void DropBackground();
    static void PlayStateSound(const StateSound& sound, DWORD dwExtraFlags);
    void Repaint(BOOL bRepaint);

    BOOL m_bGreyDisabledBitmaps = TRUE;
    int m_nMarginX = 3;
    int m_nMarginY = 3;
    CPoint m_ptPressOffset{1, 1};
    BOOL m_bFlat = TRUE;
    BOOL m_bHovering = FALSE;
    BOOL m_bParentBackground = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bFocused = FALSE;
    BOOL m_bDisabled = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bToggle = FALSE;
    BYTE m_nImageAlign = 0; // 0 left of the caption, 1 above it, 2 right of it
    BOOL m_bFlatBorder = TRUE;
    BOOL m_bFlatFocus = FALSE;
    COLORREF m_colours[SKINBTN_COLOUR_COUNT] = {};
    HWND m_hMenuOwner = nullptr;
    BOOL m_bMenuShown = FALSE;
    HMENU m_hMenu = nullptr; // its first sub-menu drops down
    HCURSOR m_hCursor = nullptr;
    CToolTipCtrl m_toolTip;
    CDC m_dcBackground;
    CBitmap m_bmpBackground;
    HGDIOBJ m_hOldBackground = nullptr;
    BOOL m_bTrackInactive = TRUE;
    int m_nChecked = 0;
    int m_nButtonType = 31;
    char m_szUrl[MAX_PATH] = {};
    StateIcon m_hot;
    StateIcon m_normal;
    StateBitmap m_hotBitmap;
    StateBitmap m_normalBitmap;
    HWND m_hMenuCallback = nullptr;
    UINT m_nMenuCallbackMessage = 0;
    LPARAM m_lMenuCallbackParam = 0;
    StateSound m_hoverSound;
    StateSound m_clickSound;
};
