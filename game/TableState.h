// CTableState: the client's one copy of the table's game data, a whole
// TableInfoRecord image of 558 int32 words (the game buffer), and the last
// GameResultRecord. The game-start and game-result notifications and the
// table-information reply write it; the table pane reads the phase, the
// turn, the throw times and the last play from it. It also paints the info
// box in the pane's top-left corner (the deposit unit or the base score)
// with five skin bitmaps; that drawing is win32 (TableState_win.cpp).
// User-interface thread only.
#pragma once

#include "AfxGeometry.h"
#include "AfxTypes.h"
#include "DrawElement.h"
#include "GameRecords.h"

#include <cstdint>

class CDC;

class CTableState : public CDrawElement {
public:
    enum {
        kWordCount = 558,
        kGameDataSize = kWordCount * 4,
        kResultSize = (int)sizeof(GameResultRecord),
        kStartSize = (int)sizeof(GameStartRecord),
    };
    // Word indexes of the game data.
    enum Word {
        W_GAME_NUMBER = 0,
        W_DEPOSIT_UNIT = 1,
        W_BASE_SCORE = 2,
        W_TURN_CHAIR = 3,
        W_FLAGS = 4,
        W_FIRST_DEAL_CHAIR = 5,
        W_FIRST_LEAD_CHAIR = 6,
        W_BANKER_CHAIR = 7,
        W_TURN_SECONDS_LEFT = 8,
        W_FIRST_THROW_TIME = 9,
        W_THROW_TIME = 10,
        W_FLAGGED_CHAIR = 13,
        W_PLAY_COUNT = 14,
        W_QUIT_REQUESTS = 15,   // 15 + chair
        W_RUNNING_VALUES = 19,  // 19..26, kept across games
        W_LAST_PLAY_CHAIR = 27,
        W_LAST_PLAY_TYPE = 28,
        W_LAST_PLAY_CARDS = 29, // 27 ids
        W_CARDS_LEFT = 57,      // 57 + chair
        W_OWN_HAND = 61,        // 27 ids
        W_CHAIR_BLOCKS = 88,    // four words per chair
        W_PARTNER_HAND = 108,   // 27 ids
        W_FINISH_ORDER = 135,   // 135..138
        W_FINISHED_COUNT = 139,
        W_REPORTED_VALUE = 140,
        W_MARKER_CARD = 145,
    };
    // Table state flags (word 4).
    enum : int32_t {
        FLAG_STARTED = 0x1,
        FLAG_DEALT = 0x4,
        FLAG_PLAYING = 0x100,
        FLAG_PLAY_ON_TABLE = 0x200,
        FLAGS_DEALT_AND_PLAYING = 0x101,
    };
    // The result words copied into the running values, and how many.
    enum { kResultRunningValues = 268, kRunningValueCount = 8 };

    CTableState();

    // --- Writers ---------------------------------------------------------------------------
    // Applies the game-start record; FALSE (nothing changed) when its banker
    // chair is not 0..3.
    BOOL SetGameStart(const GameStartRecord& start);
    // Keeps the result and copies its running values into words 19..26.
    void SetGameResult(const GameResultRecord& result);
    // The table-information reply: the server's whole record; FALSE
    // (nothing changed) for a body shorter than 2232 bytes.
    BOOL LoadGameData(const void* pData, int nLength);
    // For the next game: all zero but the running values, the chair blocks'
    // last words (1) and the banker (-1); the info box hides.
    void ResetGameData();
    void ClearTableFlags() { m_anData[W_FLAGS] = 0; }
    void SetDepositUnit(int32_t nUnit) { m_anData[W_DEPOSIT_UNIT] = nUnit; }
    void SetDealtFlags() { m_anData[W_FLAGS] = FLAGS_DEALT_AND_PLAYING; }
    void ShowInfoBoxInGame();
    void SetInfoBoxVisible(BOOL bVisible) { m_bInfoBoxVisible = bVisible ? 1 : 0; }
    BOOL IsInfoBoxVisible() const { return m_bInfoBoxVisible; }
    // Word 0..3 of chair 0..3's block (other chairs and words are ignored).
    void SetChairBlockWord(int nChair, int nWord, int32_t nValue);
    // One more quit request of chair 0..3 (word 15 + chair).
    void AddQuitRequest(int nChair);

    // --- Readers ---------------------------------------------------------------------------
    // The game buffer: the 2232-byte game data.
    BYTE* GetGameBuffer() { return reinterpret_cast<BYTE*>(m_anData); }
    const BYTE* GetGameBuffer() const { return reinterpret_cast<const BYTE*>(m_anData); }
    int GetGameBufferSize() const { return kGameDataSize; }
    // A word of the game data (0 outside 0..557).
    int32_t GetWord(int nIndex) const;
    const GameResultRecord& GetResult() const { return m_result; }

    BOOL IsIdle() const { return m_anData[W_FLAGS] == 0; }
    BOOL IsPlaying() const { return (m_anData[W_FLAGS] & FLAG_PLAYING) != 0; }
    BOOL IsDealtWaiting() const
    {
        return (m_anData[W_FLAGS] & FLAG_DEALT) != 0 && (m_anData[W_FLAGS] & FLAG_PLAYING) == 0;
    }
    BOOL IsPlayOnTable() const { return (m_anData[W_FLAGS] & FLAG_PLAY_ON_TABLE) != 0; }
    BOOL IsFreeLeadState() const { return m_anData[W_PLAY_COUNT] == 0; }
    int GetThrowTime(BOOL bFirst) const { return m_anData[bFirst ? W_FIRST_THROW_TIME : W_THROW_TIME]; }
    int HasFlaggedChair() const { return m_anData[W_FLAGGED_CHAIR]; }
    // The quit requests chair 0..3 made this game (0 for another chair).
    int GetQuitRequestCount(int nChair) const;
    int GetLastPlayChair() const { return m_anData[W_LAST_PLAY_CHAIR]; }
    int GetBankerChair() const { return m_anData[W_BANKER_CHAIR]; }
    int GetGameNumber() const { return m_anData[W_GAME_NUMBER]; }
    int GetDepositUnit() const { return m_anData[W_DEPOSIT_UNIT]; }
    int GetBaseScore() const { return m_anData[W_BASE_SCORE]; }
    int GetTurnChair() const { return m_anData[W_TURN_CHAIR]; }
    int GetFirstDealChair() const { return m_anData[W_FIRST_DEAL_CHAIR]; }
    int GetFirstLeadChair() const { return m_anData[W_FIRST_LEAD_CHAIR]; }
    // The service-fee notice must be shown before the player may start: a
    // fee-notice room (options bit 2) and the kept result's fee rule 8 with
    // the own chair's count equal to the day's free games.
    BOOL IsFeeNoticeDue() const;

    // --- Info box (drawn in win32; nothing in the host build) ------------------------
    // The five bitmaps from the skinning library (again after a skin switch).
    void LoadInfoBitmaps();
    void DrawInfoBox(CDC* pDC);
    // Repaints the box on the table pane through an off-screen bitmap.
    void RedrawInfoBox();
    // From (0, 0), wide enough for either pair of bitmaps and ten digits.
    void GetInfoBoxRect(CRect& rect) const;
    // n with the 13-px digit strip, from the most significant digit.
    void DrawInfoNumber(CDC* pDC, int x, int y, int n);
    // Decimal digits of n (1 for 0; a negative counts as 0).
    static int DigitCount(int n);

private:
    enum { INFO_LEFT, INFO_LEFT2, INFO_NUM, INFO_RIGHT, INFO_RIGHT2, INFO_BITMAPS };

    void SetConstructionWords();

    int32_t m_anData[kWordCount];
    GameResultRecord m_result;
    int32_t m_bInfoBoxVisible;
    // HBITMAPs borrowed from the skinning library, which owns them.
    void* m_ahInfoBitmap[INFO_BITMAPS] = {};
};

static_assert(sizeof(TableInfoRecord) == CTableState::kGameDataSize, "the game data is a TableInfoRecord");
