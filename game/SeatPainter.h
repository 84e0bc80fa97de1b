// CSeatPainter: the four seat plates (name or code name, card count,
// taking part, ready mark, last game's gain) and the turn state the whole
// table pane consults (seat on turn, countdown, free lead, trusteeship),
// with the turn's two-digit clock. A member of the table pane. State,
// texts and geometry are portable; the drawing (fonts, the skin's plate
// bitmaps, the gain glyphs, bitmap 160) is win32 (SeatPainter_win.cpp; the
// host build draws nothing).
#pragma once

#include "AfxGeometry.h"
#include "DibImage.h"
#include "DrawElement.h"

#include <cstdint>

struct GameResultRecord;
class CDC;

// One seat's plate.
struct SeatPlate {
    int32_t nTextX, nTextY;   // where the text is drawn (set on each draw)
    int32_t nGainsX, nGainsY; // anchor of the gain display (set on each draw)
    int32_t nChair;           // the chair shown at this seat
    char szName[32];
    char szText[64];
    int32_t bActive; // takes part: yellow text
    int32_t bReady;  // ready mark
    int32_t nGain;   // bonus units of the last game; 0 shows nothing
};

class CSeatPainter : public CDrawElement {
public:
    // Makes the four fonts and loads the clock's digits (bitmap 160).
    CSeatPainter();
    ~CSeatPainter() override;
    CSeatPainter(const CSeatPainter&) = delete;
    CSeatPainter& operator=(const CSeatPainter&) = delete;

    // --- Plates (seat 0..3; other seats are ignored) --------------------------------
    // Chair SeatToChair(seat) and its player's name from the application.
    void LoadSeatPlayers();
    const SeatPlate& GetPlate(int nSeat) const;
    SeatPlate& GetPlate(int nSeat);
    void SetSeatGain(int nSeat, int nValue);
    // A server's chair: nothing unless it is 0..3.
    void MarkSeatReady(int nChair);
    BOOL IsSeatReady(int nSeat) const;
    // active = value and ready = 0 on all four plates.
    void SetSeatsActive(BOOL bActive);
    // active, ready and gain 0 on all four; the chair blocks' first words -1.
    void ClearSeatMarks();
    // New game: marks cleared, all active, turn state clear, the clock restarted.
    void ResetPlates();
    // Game end: per chair, at its seat, not active, not ready, the chair's
    // bonus units as gain; trusteeship off, countdown 0, clock hidden.
    void ApplyResultToPlates(const GameResultRecord& result);
    // The plate's rectangle along the pane's edge; rect is left unchanged
    // for another seat or without a table pane.
    void GetPlateRect(int nSeat, CRect& rect) const;

    // --- Turn state --------------------------------------------------------------------
    void ClearTurnState();
    // The clock of a seat with the normal throw time.
    void StartTurn(int nSeat);
    // After the deal: the current chair's seat, free lead, the first throw time.
    void StartFirstTurn();
    // A running game taken from the table's record: its seat on turn, the
    // seconds left (kept within 0..99, the clock's two digits) and free lead.
    void RestoreTurn(int nSeat, int nSeconds, BOOL bFreeLead);
    void SetCountdown(int n) { m_turn.nCountdown = n; }
    void TickCountdown() { --m_turn.nCountdown; }
    int GetCountdown() const { return m_turn.nCountdown; }
    int GetTurnSeat() const { return m_turn.nTurnSeat; }
    BOOL IsClockShown() const { return m_turn.bClockShown; }
    void SetClockShown(BOOL bShown) { m_turn.bClockShown = bShown; }
    BOOL IsCountdownRunning() const { return m_turn.bRunning; }
    BOOL IsTickSoundOn() const { return m_turn.bTickSound; }
    BOOL IsFreeLead() const { return m_turn.bFreeLead; }
    void SetFreeLead(BOOL bFlag) { m_turn.bFreeLead = bFlag ? 1 : 0; }
    BOOL IsTrusteeship() const { return m_turn.bTrusteeship; }
    void SetTrusteeship(BOOL bFlag) { m_turn.bTrusteeship = bFlag ? 1 : 0; }

    // --- Code-name fields (set by the table pane) ---------------------------------
    // Entering the table or reloading it: picking allowed on every seat, the
    // picks of section NEWNAMEID of the settings file (keys "0".."3", -1 by
    // default); all seats active while a game is played.
    void LoadCodenameFlags(LPCTSTR pszSettingsPath);
    int GetCodenamePick(int nSeat) const;
    void SetCodenamePick(int nSeat, int nPick);
    BOOL IsCodenameEnabled(int nSeat) const;
    void SetCodenameEnabled(int nSeat, BOOL bEnabled);
    // The generator of a pick: rand() after srand(time in seconds); tests
    // give their own.
    typedef int (*CodenameRandom)();
    // A new pick for seat 0..2: three draws m = rand() % 20, each m = 19 - m
    // once when a seat already holds it (no further test, so two seats may
    // end on one name); the draw of the seat's own index is the pick.
    static int PickCodename(int nSeat, const int* pPicks, CodenameRandom pfnRand);
    // The name a plate shows: in an anonymous room, for a player (not a
    // watcher) and another seat, the code name of the seat's pick (picked
    // now when the seat has none, empty while picking is off), also written
    // over the name in the chair's player record; otherwise the plate's name.
    void UpdatePlateName(int nSeat, CodenameRandom pfnRand = nullptr);

    // --- Plate text, gains and the clock's geometry ------------------------------
    // "%s(%d)" of the name (read within its 32 bytes) and a count, the bare
    // name for a count of 0, into 64 bytes.
    static void FormatPlateText(const char* pszName, int nCount, char* pszText);
    // Where the text starts: cx along the text, cy across it, H the pane's height.
    static CPoint GetPlateTextPos(int nSeat, const CRect& plate, int cx, int cy, int H);
    // The gain display's anchor beside the plate.
    static CPoint GetGainsAnchor(int nSeat, const CRect& plate);
    // The gain's glyphs: 'f' (flower), '+' for a gain above 0, then the
    // number with its sign; empty for 0. Answers the length.
    static int FormatGainGlyphs(int nGain, char* pszOut, int nSize);
    // The image of a glyph: 0 flower, 1 plus, 2 minus, 3 + digit; -1 skipped.
    static int GainGlyphImage(char c);
    // The top-left corner of each glyph (its loaded w x h) from the anchor:
    // downwards and turned clockwise at seat 0, upwards and turned the other
    // way at seat 2, left to right at seats 1 and 3.
    static void LayoutGainGlyphs(int nSeat, CPoint anchor, const CSize* pSizes, int nCount, CPoint* pOut);
    // The clock's 30 x 24 rectangle of a seat; unchanged without a table pane.
    void GetCountdownRect(int nSeat, CRect& rect) const;
    // The two digits the clock shows: the first two characters of "%02d"
    // (123 shows 12); a negative count shows 00.
    static void GetCountdownDigits(int nCountdown, int& d0, int& d1);

    // --- Drawing (win32; nothing without a table pane) --------------------------------
    // The skin's plate bitmaps and the gain glyphs of the program folder's
    // "skins\skin1\Gains\" (again after a skin switch).
    void LoadGainsImages();
    // Plate bitmap, text (yellow while taking part) and gain of a seat.
    void DrawSeatPlate(CDC* pDC, int nSeat);
    void DrawSeatGains(CDC* pDC, int nSeat);
    // The plate (and its gain) on the screen through an off-screen bitmap.
    void RedrawSeatPlate(int nSeat);
    // The clock of the seat on turn while it is shown.
    void DrawCountdown(CDC* pDC);
    void RedrawCountdown();
    // A seat's clock taken off the screen.
    void EraseCountdown(int nSeat);
    // Font i of seat i (font 1 also writes the chat bubbles); null in the host build.
    void* GetSeatFont(int nIndex) const;

private:
    enum { GAIN_FLOWER, GAIN_PLUS, GAIN_MINUS, GAIN_DIGIT0, GAIN_IMAGES = GAIN_DIGIT0 + 10 };

    void CreateSeatFonts();
    void FreeDrawingObjects();
    // Where the seat's gain glyphs lie now.
    CRect GetGainsExtent(int nSeat);
    // The plate's rectangle with its gain beside it.
    CRect GetPlateRepaintRect(int nSeat);
    // The layers beneath the clock and the hand it may cover, into a DC.
    void DrawBeneathCountdown(CDC* pDC, int nSeat, const CRect& rect);

    struct TurnState {
        int32_t nCountdown;
        int32_t nTurnSeat;
        int32_t bClockShown;
        int32_t bTickSound;
        int32_t bFreeLead;
        int32_t bRunning;
        int32_t bTrusteeship;
    };

    TurnState m_turn;
    SeatPlate m_plates[4];
    CDibImage m_gains[GAIN_IMAGES];
    void* m_hDigits = nullptr;      // HBITMAP of bitmap 160, owned
    void* m_ahFont[4] = {};         // HFONTs, owned
    int m_nCodenamePick[4];
    int m_bCodenameEnabled[4];
    void* m_hPlateH = nullptr;      // "HengZhuang", the skin library's
    void* m_hPlateV = nullptr;      // "ShuXian", the skin library's
    CRect m_rcGainsDrawn[4];        // where each seat's gain was drawn last
};
