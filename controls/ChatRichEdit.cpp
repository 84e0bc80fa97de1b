/*
 * Renders chat segments at the end of a rich edit and keeps what a later click needs. Each public
 * append runs between BeginAppend and EndAppend, which hold back repainting, restore link effects
 * and scroll; in between, AppendSegment inserts the picture, then the text, then formats the range
 * it filled. Links are kept twice: m_links maps the shown text to its target for GetLinkTarget,
 * and m_linkRanges holds positions so that EndAppend can mark them again. Positions stay valid
 * only while text is added after them.
 */
#include "ChatRichEdit.h"

#include "ImageDataObject.h"
#include "OsVersion.h"
#include "RichEditLibrary.h"
#include "ZflLog.h"
#include "Util.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CChatRichEdit, CRichEditCtrl)

namespace {

// Size, colour, face, character set and the four effects every segment sets.
const DWORD kSegmentMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC |
                           CFM_UNDERLINE | CFM_LINK;
static_assert(kSegmentMask == 0xE8000027, "segment mask");
// AppendSegment ORs the markup's effect bits straight into the character format, so the two sets
// of values must agree.
static_assert(CHAT_FX_BOLD == CFE_BOLD && CHAT_FX_ITALIC == CFE_ITALIC && CHAT_FX_UNDERLINE == CFE_UNDERLINE &&
                  CHAT_FX_LINK == CFE_LINK,
              "markup effects are the rich edit's");

// Far above a day of chat; the default (32,767 characters) is not.
const LPARAM kChatTextLimit = 16 * 1024 * 1024;

} // namespace

BOOL CChatRichEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!InitRichEdit20())
        return FALSE;
    if (!CRichEditCtrl::Create(dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    // Made here, the control had no editor yet when it was taken over.
    SendMessage(EM_EXLIMITTEXT, 0, kChatTextLimit);
    return TRUE;
}

// Covers a control that already exists when it is attached, such as one from a dialog template;
// Create sends the limit itself.
void CChatRichEdit::PreSubclassWindow()
{
    SendMessage(EM_EXLIMITTEXT, 0, kChatTextLimit);
    CRichEditCtrl::PreSubclassWindow();
}

void CChatRichEdit::SetAutoUrlDetect(BOOL bOn) { SendMessage(EM_AUTOURLDETECT, static_cast<WPARAM>(bOn)); }

void CChatRichEdit::SetDefaultChatFont()
{
    // The new font is set before the old one goes: the control draws with it.
    CFont font;
    // A negative height asks for a character height of 12 pixels, without the internal leading. On
    // failure the previous font stays in use.
    if (!font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                         DRAFT_QUALITY, VARIABLE_PITCH, "宋体"))
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    m_defaultFont.DeleteObject();
    // Detach hands the font over to the member; otherwise the local object would delete it on
    // return while the control still draws with it.
    m_defaultFont.Attach(font.Detach());
}

// Cuts the line before each '<' and appends the pieces in order: "<c=255>Hi <>there" has starts 0
// and 10, giving "<c=255>Hi " and "<>there". No line break is added, so the markup has to bring
// its own.
void CChatRichEdit::AppendChatMarkup(LPCTSTR pszMarkup)
{
    if (pszMarkup == nullptr)
        return;
    const int nLinesBefore = BeginAppend();
    const size_t nLength = std::strlen(pszMarkup);
    std::vector<size_t> starts;
    CutChatMarkup(pszMarkup, nLength, starts);
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t nEnd = k + 1 < starts.size() ? starts[k + 1] : nLength;
        AppendSegmentText(pszMarkup + starts[k], nEnd - starts[k]);
    }
    EndAppend(nLinesBefore);
}

// The segment is not cut, so a second '<' after the tag would show as text.
void CChatRichEdit::AppendChatSegment(LPCTSTR pszSegment)
{
    if (pszSegment == nullptr)
        return;
    const int nLinesBefore = BeginAppend();
    AppendSegmentText(pszSegment, std::strlen(pszSegment));
    EndAppend(nLinesBefore);
}

void CChatRichEdit::AppendPlainText(LPCTSTR pszText, COLORREF crColour)
{
    if (pszText == nullptr || *pszText == '\0')
        return;
    const int nLinesBefore = BeginAppend();
    ChatSegment segment;
    segment.bHasTag = true;
    // Only the tag defaults come from "<>". The caller's text never reaches the markup reader, so
    // a typed "<s=240>" appears literally.
    ParseChatTag("<>", 2, ChatTagOptions(), segment.format);
    segment.format.crColour = crColour & 0x00FFFFFF;
    segment.strText = ChatBlankLineBreaks(pszText);
    AppendSegment(segment);
    EndAppend(nLinesBefore);
}

// Callers must already be between BeginAppend and EndAppend. An empty segment, as from a line of
// no text, is dropped here.
void CChatRichEdit::AppendSegmentText(const char* pSegment, size_t nLength)
{
    if (nLength == 0)
        return;
    ChatTagOptions options;
    options.nMaxHeight = m_nMaxCharSize;
    options.bLinks = m_bLinks != FALSE;
    ChatSegment segment;
    ReadChatSegment(pSegment, nLength, options, segment);
    AppendSegment(segment);
}

void CChatRichEdit::AppendSegment(const ChatSegment& segment)
{
    ChatFormatRecord record;
    std::memset(&record, 0, sizeof record);
    GetDefaultCharFormat(record.cf);
    record.cf.dwMask = kSegmentMask;
    // Automatic colour has to be cleared too, or the control would ignore crTextColor. As all
    // these effects are in the mask, bold or link formatting of earlier text cannot carry over; a
    // segment without a tag keeps the default size, colour and face.
    record.cf.dwEffects &= ~static_cast<DWORD>(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_LINK | CFE_AUTOCOLOR);
    record.cf.bCharSet = GB2312_CHARSET;
    if (segment.bHasTag) {
        const ChatTagFormat& f = segment.format;
        record.cf.yHeight = f.nHeight;
        record.cf.crTextColor = f.crColour;
        record.cf.dwEffects |= f.dwEffects;
        static_assert(sizeof record.cf.szFaceName == sizeof f.szFace, "face sizes");
        std::memcpy(record.cf.szFaceName, f.szFace, sizeof f.szFace);
        std::memcpy(record.szLink, f.szLink, sizeof f.szLink);
        record.nExtra = f.nExtra;
    }
    // The picture stands before the text, outside its format.
    if (segment.nPicture > 0)
        InsertFacePicture(segment.nPicture);

    const long nStart = GetEndPosition();
    ReplaceSel(segment.strText, FALSE);
    // The end is read back because byte length and positions differ: a two-byte GBK character
    // takes one position, and so does a CR LF pair.
    const long nEnd = GetEndPosition();
    SetSel(nStart, nEnd);
    SetSelectionCharFormat(record.cf);
    HideSelection(TRUE, FALSE);
    if (record.cf.dwEffects & CFE_LINK) {
        // Keyed as a click reads it back: without a line break at its end.
        CString strKey = segment.strText;
        strKey.TrimRight("\r\n");
        // A later link with the same text replaces this record, so both places then lead to the
        // newer target.
        m_links[strKey] = record;
        m_linkRanges.push_back({nStart, nEnd});
    }
}

// Moves the selection as well as measuring. ReplaceSel in AppendSegment relies on the caret being
// left at the end.
long CChatRichEdit::GetEndPosition()
{
    SetSel(-1, -1);
    long nStart = 0;
    long nEnd = 0;
    GetSel(nStart, nEnd);
    return nEnd;
}

int CChatRichEdit::BeginAppend()
{
    // Wine repaints a visible rich edit and its scroll bar on every change
    // (12 ms a change at 400 lines): one repaint for the whole line.
    m_bBatching = IsWindowVisible() != FALSE;
    if (m_bBatching)
        SendMessage(WM_SETREDRAW, FALSE);
    // The text shrank (it was emptied): the link places are gone.
    if (GetEndPosition() < m_nTextEnd)
        m_linkRanges.clear();
    return GetLineCount();
}

void CChatRichEdit::EndAppend(int nLinesBefore)
{
    // While automatic address detection is on, every change takes the link
    // effect off nearby text that is no address (this line's links and the
    // line before it): the links shown get it back.
    if (!m_linkRanges.empty() && SendMessage(EM_GETAUTOURLDETECT) != 0) {
        CHARFORMATA cf = {};
        cf.cbSize = sizeof cf;
        cf.dwMask = CFM_LINK;
        cf.dwEffects = CFE_LINK;
        for (const CHARRANGE& range : m_linkRanges) {
            SetSel(range.cpMin, range.cpMax);
            SetSelectionCharFormat(cf);
        }
    }
    // Taken after the link loop, so the selection that loop left is replaced by a caret at the
    // end. BeginAppend compares the next end with this one.
    m_nTextEnd = GetEndPosition();
    if (m_bBatching)
        SendMessage(WM_SETREDRAW, TRUE);
    DWORD dwOs = 0;
    if (GetOsVersionFlags(&dwOs) && dwOs < 16)
        LineScroll(GetLineCount() - nLinesBefore);
    else
        SendMessage(WM_VSCROLL, SB_BOTTOM);
    if (m_bBatching)
        Invalidate();
    m_bBatching = false;
}

// Builds the path from folder and number: 12 gives "12.bmp" directly after the folder text.
// AppendSegment ignores the result, so a picture that cannot be loaded leaves the text without it.
BOOL CChatRichEdit::InsertFacePicture(int nPicture)
{
    if (nPicture <= 0)
        return FALSE;
    char szPath[MAX_PATH];
    const int n = std::snprintf(szPath, sizeof szPath, "%s%d.bmp", static_cast<LPCTSTR>(m_strFaceFolder), nPicture);
    // A result of the buffer size or more means the path was cut, and a cut path could name
    // another file.
    if (n < 0 || n >= static_cast<int>(sizeof szPath))
        return FALSE;
    if (!FileExists(szPath, 0))
        return FALSE;
    HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageA(nullptr, szPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (hBitmap == nullptr)
        return FALSE;
    IRichEditOle* pRichEditOle = GetIRichEditOle();
    SetSel(-1, -1);
    // The bitmap is given away here even on failure, so it must not be deleted afterwards.
    const BOOL bInserted = InsertOlePicture(pRichEditOle, hBitmap);
    if (pRichEditOle != nullptr)
        pRichEditOle->Release();
    return bInserted;
}

// Wraps the bitmap in a data object, builds a static OLE object from it in memory storage and
// inserts that. Each step runs only if the one before succeeded, and pszStep names the step being
// tried, so the log line tells which one failed.
BOOL CChatRichEdit::InsertOlePicture(IRichEditOle* pRichEditOle, HBITMAP hBitmap)
{
    if (hBitmap == nullptr)
        return FALSE;
    if (pRichEditOle == nullptr) {
        ::DeleteObject(hBitmap);
        ZflLogWrite("chat picture: the display has no OLE interface");
        return FALSE;
    }
    // From here the data object owns the bitmap and frees it with itself.
    CImageDataObject* pData = new CImageDataObject;
    pData->AddRef();
    FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium = {};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = hBitmap;
    medium.pUnkForRelease = nullptr;
    // TRUE passes ownership of the medium, and the bitmap in it, to the data object.
    pData->SetData(&format, &medium, TRUE);

    IOleClientSite* pSite = nullptr;
    ILockBytes* pLockBytes = nullptr;
    IStorage* pStorage = nullptr;
    IOleObject* pObject = nullptr;
    const char* pszStep = "GetClientSite";
    HRESULT hr = pRichEditOle->GetClientSite(&pSite);
    if (SUCCEEDED(hr)) {
        pszStep = "CreateILockBytesOnHGlobal";
        // TRUE frees the memory block with the last reference to the lock bytes.
        hr = ::CreateILockBytesOnHGlobal(nullptr, TRUE, &pLockBytes);
    }
    if (SUCCEEDED(hr)) {
        pszStep = "StgCreateDocfileOnILockBytes";
        hr = ::StgCreateDocfileOnILockBytes(pLockBytes, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0,
                                            &pStorage);
    }
    if (SUCCEEDED(hr)) {
        pszStep = "OleCreateStaticFromData";
        hr = ::OleCreateStaticFromData(pData, IID_IOleObject, OLERENDER_FORMAT, &format, pSite, pStorage,
                                       reinterpret_cast<void**>(&pObject));
    }
    CLSID clsid = {};
    if (SUCCEEDED(hr)) {
        ::OleSetContainedObject(pObject, TRUE);
        pszStep = "GetUserClassID";
        hr = pObject->GetUserClassID(&clsid);
    }
    if (SUCCEEDED(hr)) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof reo;
        reo.clsid = clsid;
        // The object goes to the current selection, so the caller places the caret first.
        reo.cp = REO_CP_SELECTION;
        reo.dvaspect = DVASPECT_CONTENT;
        reo.poleobj = pObject;
        reo.polesite = pSite;
        reo.pstg = pStorage;
        pszStep = "InsertObject";
        hr = pRichEditOle->InsertObject(&reo);
    }
    if (FAILED(hr))
        ZflLogWrite("chat picture: %s failed (0x%08lX)", pszStep, static_cast<unsigned long>(hr));

    // Runs on success and failure alike: these are this method's own references, and pointers of
    // steps not reached are still null.
    if (pObject != nullptr)
        pObject->Release();
    if (pStorage != nullptr)
        pStorage->Release();
    if (pLockBytes != nullptr)
        pLockBytes->Release();
    if (pSite != nullptr)
        pSite->Release();
    pData->Release();
    return SUCCEEDED(hr);
}

CString CChatRichEdit::GetLinkTarget(LPCTSTR pszLinkText, int& nExtra) const
{
    CString strTarget;
    const auto it = m_links.find(CString(pszLinkText));
    if (it == m_links.end())
        return strTarget;
    // The target is passed as an argument, so a '%' in it is not read as a format.
    strTarget.Format("%s", it->second.szLink);
    nExtra = it->second.nExtra;
    return strTarget;
}

CString CChatRichEdit::GetLinkText(const CHARRANGE& range)
{
    long nStart = 0;
    long nEnd = 0;
    GetSel(nStart, nEnd);
    SetSel(range.cpMin, range.cpMax);
    CString strText = GetSelText();
    SetSel(nStart, nEnd);
    // Must match the trimming of the key in AppendSegment: a link shown as "Go" plus a line break
    // is stored under "Go", and GetLinkTarget finds exact text only.
    strText.TrimRight("\r\n");
    return strText;
}
