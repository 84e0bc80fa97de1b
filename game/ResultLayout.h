// The end-of-game result dialog's content as a pure function: the values
// taken from a GameResultRecord, and where the banner, the doubling icons,
// each player's row and the countdown go for a background of a given size.
// CResultDlg draws what BuildResultLayout gives; host tests check it.
#pragma once

#include "AfxGeometry.h"
#include "AfxString.h"
#include "AfxTypes.h"

#include <cstdint>

struct GameResultRecord;

// What the table pane's result reaction hands the dialog.
struct GameResultValues {
    BOOL bSilver;             // the values are silver (else score)
    int32_t nTotal[4];        // T per chair: deposit or score difference
    int32_t nMemberChange[4]; // M per chair
    int32_t nBonusUnits[4];   // U per chair
    int32_t dwFinishFlags;
    int32_t nFirstOut;        // passed on, not shown
    int32_t nMultiplier;      // settlement multiplier, 0 none
};

// Silver mode when the table's fee rule is 7, 8 or 9: then the deposit
// differences, else the score differences.
GameResultValues ResultValuesFromRecord(const GameResultRecord& record);

// Outcome banner: 0 "sk.png" (0x20000, and the default), 1 "dk.png"
// (0x10000), 2 "zk.png" (0x40000).
int ResultBannerIndex(int32_t dwFinishFlags);
// The wild-joker rooms (options bit 0x20 or 0x40) get the big layout.
BOOL IsBigResultLayout(int nRoomOptions);

// Sizes of the loaded images (0 x 0 for a missing one).
struct ResultImageSizes {
    CSize banner[3];
    CSize jiabei;
    CSize bomb[2];
    CSize member;
    CSize sword;
    CSize shield;
};

// One chair as the dialog shows it; the name is measured in the row font.
struct ResultPlayer {
    CString strName;
    BOOL bMember;
    int nNameWidth;
};

enum { RESULT_MARK_SHIELD = -1, RESULT_MARK_NONE = 0, RESULT_MARK_SWORD = 1 };

struct ResultText {
    int x;
    CString strText;
};

struct ResultRow {
    int nChair;
    int y;
    COLORREF crText;
    BOOL bMemberIcon;
    CPoint ptMember;
    CPoint ptName;
    CString strName;
    // Sword, shield or none, with its rectangle (the hover rectangle of the tips).
    int nMark;
    CRect rcMark;
    int nTexts;
    ResultText texts[3];
};

struct ResultLayout {
    BOOL bBig;
    LPCTSTR pszBackground; // skin bitmap "resultBig" or "resultSmall"
    int nBanner;
    CPoint ptBanner;
    BOOL bDoubling;        // multiplier above 0: "jiabei.png" and a bomb image
    CPoint ptJiabei;
    int nBomb;             // 0 "bombDouble1.png" (multiplier 1), else 1
    CPoint ptBomb;
    int nRows;             // rows whose chair is 0..3, own chair first
    ResultRow rows[4];
    CRect rcCountdown;
    CRect rcButton;        // button 1084
};

const COLORREF RESULT_OWN_COLOR = RGB(220, 20, 10);
const COLORREF RESULT_OTHER_COLOR = RGB(0, 0, 0);

// players[] is indexed by chair. The own chair's row is red at y 122, then
// the chairs at seats 1, 2 and 0 in black at 153, 184 and 215.
ResultLayout BuildResultLayout(const GameResultValues& values, int nRoomOptions, int nOwnChair,
                               CSize client, const ResultImageSizes& images,
                               const ResultPlayer players[4]);
// The dialog's screen rectangle: centred over the pane, 20 px low.
CRect PlaceResultDialog(const CRect& rcPaneScreen, CSize background);
// The tip's screen rectangle beside an icon's screen rectangle (200 x 110).
CRect ResultTipRect(const CRect& rcIconScreen);

// What a mouse move over the dialog does to the membership tip.
struct ResultTipStep {
    BOOL bHide;       // hide the tip first
    BOOL bShow;       // then show it over nChair's icon in nKind (5 sword, 6 shield)
    int nKind;
    int nChair;
    BOOL bStartTimer; // start the 200-ms hide timer (101)
    BOOL bStopTimer;  // the pointer is back on an icon: a pending hide is dropped
};
// nLastChair is remembered across calls (0 at first) and updated here.
ResultTipStep StepResultTip(CPoint pt, const ResultLayout& layout, int& nLastChair,
                            BOOL bTipVisible, BOOL bTimerRunning);
