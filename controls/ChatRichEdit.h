// CChatRichEdit: the read-only display of the chat panes. It renders chat
// markup (ChatMarkup.h) into a RichEdit 2.0 window, inserts face pictures
// as OLE static objects and remembers the target of every link it showed,
// so a pane can turn a click on link text into an action.
//
// The owner sets it up after the window exists: SetMaxCharSize,
// SetDefaultChatFont, EnableLinks, SetFaceFolder; then AppendChatMarkup for
// every line (AppendPlainText for text that must show as it stands), and
// GetLinkText / GetLinkTarget on EN_LINK. UI thread only; OLE must be
// initialised on it for pictures (AfxEnableControlContainer does).
#pragma once

#include "AfxString.h"
#include "ChatMarkup.h"
#include "GdiObject.h"
#include "RichEditCtrl.h"

#include <map>
#include <vector>

// The format of one segment: the character format applied to its text, its
// link target and extra flag (handed on with the target when clicked).
struct ChatFormatRecord {
    CHARFORMATA cf;
    char szLink[256];
    int nExtra;
};

class CChatRichEdit : public CRichEditCtrl {
    DECLARE_DYNAMIC(CChatRichEdit)
public:
    CChatRichEdit() = default;
    ~CChatRichEdit() override = default;

    virtual void SetAutoUrlDetect(BOOL bOn);
    // InitRichEdit20 first (0 when it fails), then a "RichEdit20A" child.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The largest s= value, in twips (2000 at first).
    void SetMaxCharSize(int nTwips) { m_nMaxCharSize = nTwips; }
    int GetMaxCharSize() const { return m_nMaxCharSize; }
    // The folder of the face pictures, ending in a path separator.
    void SetFaceFolder(LPCTSTR pszFolder) { m_strFaceFolder = pszFolder; }
    // When off, e=l makes no link (on at first).
    void EnableLinks(BOOL bOn) { m_bLinks = bOn; }
    BOOL AreLinksEnabled() const { return m_bLinks; }
    // "宋体", 12 pixels, GB2312, as the control's font.
    void SetDefaultChatFont();
    // The font SetDefaultChatFont made (the rich edit answers no WM_GETFONT).
    HFONT GetDefaultChatFont() const { return static_cast<HFONT>(m_defaultFont.GetSafeHandle()); }

    // Appends a markup line at the end and scrolls to the bottom.
    void AppendChatMarkup(LPCTSTR pszMarkup);
    // Renders one segment (a '<' only at its start) at the end.
    void AppendChatSegment(LPCTSTR pszSegment);
    // Appends text as it stands, in the tag defaults with this colour (masked
    // to 24 bits); CR and LF show as blanks. Other players' text goes here.
    void AppendPlainText(LPCTSTR pszText, COLORREF crColour);

    // Inserts face picture n of the face folder at the end: nothing for n of
    // 0 or less, a path that does not fit, a missing or unreadable file.
    BOOL InsertFacePicture(int nPicture);
    // Inserts the bitmap at the selection as an OLE static object. The
    // bitmap belongs to the picture afterwards, and is freed on failure,
    // which releases everything, inserts nothing and writes a log line.
    static BOOL InsertOlePicture(IRichEditOle* pRichEditOle, HBITMAP hBitmap);

    // The target stored for a link text, and its extra flag through nExtra;
    // for a text never shown as a link, empty and nExtra as it was.
    CString GetLinkTarget(LPCTSTR pszLinkText, int& nExtra) const;
    // The text of an EN_LINK range; the selection is kept. Wine's range for
    // a link that ends the text runs one past it, onto the line break,
    // which is dropped.
    CString GetLinkText(const CHARRANGE& range);

protected:
    // Raises the text limit: a table's chat soon passes the default.
    void PreSubclassWindow() override;

private:
    void AppendSegmentText(const char* pSegment, size_t nLength);
    void AppendSegment(const ChatSegment& segment);
    // Puts the caret at the end; answers its position.
    long GetEndPosition();
    // Around one appended line: the line count before it; the end scrolls
    // to the bottom.
    int BeginAppend();
    void EndAppend(int nLinesBefore);

    int m_nMaxCharSize = CHAT_DEFAULT_MAX_HEIGHT;
    CFont m_defaultFont;
    CString m_strFaceFolder;
    BOOL m_bLinks = TRUE;
    std::map<CString, ChatFormatRecord> m_links;
    bool m_bBatching = false;
    std::vector<CHARRANGE> m_linkRanges; // every link in the text
    long m_nTextEnd = 0;
};
