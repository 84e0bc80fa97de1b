/*
 * Turns a finished game's record into the strings and coordinates of the result dialog; nothing is
 * drawn or loaded here. ResultValuesFromRecord reduces the record to per-chair values, and
 * BuildResultLayout combines them with the image sizes, calling BuildRow for each row whose chair
 * is valid. StepResultTip then tests mouse positions against the mark rectangles of that finished
 * layout. The one value carried between calls is the last hovered chair, which the caller keeps.
 */
#include "ResultLayout.h"

#include "DrawElement.h"
#include "GameRecords.h"

namespace {

const int kRowY[4] = {122, 153, 184, 215}; // by place: own, across, right, left
const int kRowSeat[4] = {3, 1, 2, 0};

bool IsChair(int n) { return n >= 0 && n < 4; }

// A row has room for three texts and the big layout fills them all, so nTexts must be below 3 on
// entry.
void AddText(ResultRow& row, int x, const CString& text)
{
    row.texts[row.nTexts].x = x;
    row.texts[row.nTexts].strText = text;
    ++row.nTexts;
}

ResultRow BuildRow(const GameResultValues& v, BOOL bBig, int nChair, int y, COLORREF cr,
                   const ResultImageSizes& images, const ResultPlayer& player)
{
    // The zeroed row has no texts, no mark and an empty mark rectangle, so a chair without a
    // member change never reacts to the mouse.
    ResultRow row = {};
    row.nChair = nChair;
    row.y = y;
    row.crText = cr;
    int x = bBig ? 44 : 68;
    row.bMemberIcon = player.bMember;
    row.ptMember = CPoint(x, y);
    x += 20;
    row.ptName = CPoint(x, y);
    row.strName = player.strName;
    // Taken out of the net figure below: a total of 100 with a member change of 30 and 4 bonus
    // units nets 66.
    const int32_t m = v.nMemberChange[nChair];
    if (m != 0) {
        row.nMark = m > 0 ? RESULT_MARK_SWORD : RESULT_MARK_SHIELD;
        const CSize icon = m > 0 ? images.sword : images.shield;
        row.rcMark = CRect(CPoint(x + player.nNameWidth, y - 5), icon);
    }
    // 64 bits: three int32 values can leave the int32 range.
    const int64_t net = int64_t(v.nTotal[nChair]) - m - v.nBonusUnits[nChair];
    CString s;
    s.Format("%I64d", static_cast<long long>(net));
    if (!bBig) {
        AddText(row, x + 218, s);
        return row;
    }
    AddText(row, x + 170, s);
    s.Format("%d", v.nBonusUnits[nChair]);
    AddText(row, x + 250, s);
    s.Format(v.bSilver ? "%d两" : "%d分", v.nTotal[nChair]);
    AddText(row, x + 320, s);
    return row;
}

} // namespace

GameResultValues ResultValuesFromRecord(const GameResultRecord& r)
{
    GameResultValues v = {};
    v.bSilver = r.nFeeRule == 7 || r.nFeeRule == 8 || r.nFeeRule == 9;
    for (int c = 0; c < 4; ++c) {
        v.nTotal[c] = v.bSilver ? r.nDepositDiff[c] : r.nScoreDiff[c];
        v.nMemberChange[c] = r.nMemberChange[c];
        v.nBonusUnits[c] = r.nBonusUnits[c];
    }
    v.dwFinishFlags = r.dwFinishFlags;
    v.nFirstOut = r.nFirstOut;
    v.nMultiplier = r.nSettleMultiplier;
    return v;
}

int ResultBannerIndex(int32_t dwFlags)
{
    // The order decides when several bits are set: 0x50000 gives 1, because 0x10000 is tested
    // before 0x40000.
    if (dwFlags & 0x20000)
        return 0;
    if (dwFlags & 0x10000)
        return 1;
    if (dwFlags & 0x40000)
        return 2;
    return 0;
}

BOOL IsBigResultLayout(int nRoomOptions) { return (nRoomOptions & 0x60) != 0; }

ResultLayout BuildResultLayout(const GameResultValues& v, int nRoomOptions, int nOwnChair,
                               CSize client, const ResultImageSizes& images,
                               const ResultPlayer players[4])
{
    ResultLayout l = {};
    l.bBig = IsBigResultLayout(nRoomOptions);
    l.pszBackground = l.bBig ? "resultBig" : "resultSmall";
    const int cx = client.cx, cy = client.cy;

    l.nBanner = ResultBannerIndex(v.dwFinishFlags);
    l.ptBanner = CPoint(cx / 2 - images.banner[l.nBanner].cx / 2 - 2, 0);

    l.bDoubling = v.nMultiplier > 0;
    if (l.bDoubling) {
        // With cx 600 and a 90-pixel image this is 300 - 60 = 240, and the bomb follows at 240 +
        // 90 + 5 = 335.
        l.ptJiabei = CPoint(cx / 2 - 2 * images.jiabei.cx / 3, 56);
        l.nBomb = v.nMultiplier == 1 ? 0 : 1;
        l.ptBomb = CPoint(l.ptJiabei.x + images.jiabei.cx + 5, 58);
    }

    for (int i = 0; i < 4; ++i) {
        const int nChair = CDrawElement::SeatToChairOf(nOwnChair, kRowSeat[i]);
        // A skipped seat leaves a gap, since y is taken by i while nRows counts only the rows
        // stored. The test also keeps the index into players and the value arrays within 0..3.
        if (!IsChair(nChair))
            continue;
        l.rows[l.nRows++] = BuildRow(v, l.bBig, nChair, kRowY[i],
                                     i == 0 ? RESULT_OWN_COLOR : RESULT_OTHER_COLOR, images,
                                     players[nChair]);
    }

    l.rcCountdown = CRect(cx - 120, cy - 40, cx - 100, cy - 20);
    l.rcButton = CRect(CPoint(cx / 2 - 63, cy - 56), CSize(126, 43));
    return l;
}

CRect PlaceResultDialog(const CRect& rcPane, CSize bg)
{
    const int x = rcPane.left + (rcPane.Width() - bg.cx) / 2;
    const int y = rcPane.top + (rcPane.Height() - bg.cy) / 2 + 20;
    return CRect(CPoint(x, y), bg);
}

CRect ResultTipRect(const CRect& rcIcon)
{
    return CRect(rcIcon.right - 175, rcIcon.top - 105, rcIcon.right + 25, rcIcon.top + 5);
}

ResultTipStep StepResultTip(CPoint pt, const ResultLayout& layout, int& nLastChair,
                            BOOL bTipVisible, BOOL bTimerRunning)
{
    ResultTipStep step = {};
    for (int c = 0; c < 4; ++c) {
        const ResultRow* row = nullptr;
        for (int i = 0; i < layout.nRows; ++i)
            if (layout.rows[i].nChair == c)
                row = &layout.rows[i];
        if (!row || !row->rcMark.PtInRect(pt))
            continue;
        // Moving straight from one icon to another hides the old tip before the new one shows.
        // Coming back to the same chair sets no hide.
        if (c != nLastChair) {
            nLastChair = c;
            step.bHide = TRUE;
        }
        if (row->nMark == RESULT_MARK_NONE)
            continue;
        step.bShow = TRUE;
        step.nKind = row->nMark == RESULT_MARK_SWORD ? 5 : 6;
        step.nChair = c;
        step.bStopTimer = bTimerRunning;
        return step;
    }
    // Reached when no icon is hit. The timer test keeps further moves outside the icons from
    // restarting a pending hide.
    step.bStartTimer = bTipVisible && !bTimerRunning;
    return step;
}
