// CTableFlow: the table pane's game as the player and the server drive it:
// the start, throw and pass flows, the see-cards, kind and sort buttons,
// the mouse on the own hand, entering the table, the reload, the next
// game's preparation, the table's timers and every reaction to the game's
// notifications. It owns the card area and the seat painter and is the
// table pane the drawable elements reach (ITableHost).
//
// It is portable: the window side (controls, timers, the one-second clock,
// repaints, boxes, the main window, the application's relaunch flag) is
// reached through the protected operations that CTableView implements over
// Win32 and tests implement with recorders. Requests go through the
// application's game requests (ITeskHost); every notification body is read
// within its length, and chairs and counts from the server are checked
// before they index anything. User-interface thread only.
#pragma once

#include "CardArea.h"
#include "CardVoice.h"
#include "SeatPainter.h"
#include "TableChat.h"
#include "TableHost.h"
#include "TeskHost.h"
#include "TeskPanes.h"

#include "AfxString.h"

class CTeskNotify;

class CTableFlow : public ITableView, public ITableHost, public ITableChatHost {
public:
    // The table's own timers (the one-second clock is the pane base's).
    enum Timer : UINT {
        TIMER_SEE_CARDS = 7,      // 15 s: the see-cards button comes back
        TIMER_AUTO_PASS = 8,      // 2 s: nothing beats the table
        TIMER_WATCHER_HAND = 10,  // 100 ms: an anonymous room's watcher asks for the hand
        TIMER_AUTO_PLAY = 20,     // 1.7 s: the own turn in trusteeship
        TIMER_BUBBLE_FIRST = 31,  // 31..34: a seat's chat bubble, 7 s
        TIMER_BUBBLE_LAST = 34,
        TIMER_DEAL = 123,         // 15 ms: one deal tick
        TIMER_PASS_TIP = 334,     // 2 s: the cannot-beat tip
        TIMER_WAITING = 335,      // 500 ms: the waiting animation's frames
        TIMER_START_DEADLINE = 336, // 30 s: start or the client closes
        TIMER_TICKETS = 337,      // the exchange-ticket animation
        TIMER_CLOCK = 1000,
    };
    enum { OWN_SEAT = CCardArea::OWN_SEAT, TOP_SEAT = CCardArea::TOP_SEAT };

    // The host (the application) outlives the flow.
    explicit CTableFlow(ITeskHost* pHost);
    ~CTableFlow() override;
    CTableFlow(const CTableFlow&) = delete;
    CTableFlow& operator=(const CTableFlow&) = delete;

    CCardArea& GetCardArea() { return m_cards; }
    CSeatPainter& GetPainter() { return m_painter; }
    CTableChat& GetChat() { return m_chat; }

    // --- Controls and flows (the table pane's commands) -------------------------------
    // A button of form 140 was pressed: TRUE when the id is one of the table's.
    BOOL OnTableCommand(int nId);
    void OnStartButton();
    void ThrowCards();
    void PassCards();
    void OnSeeCardsButton();
    // 1068 to 1071: singles, pairs, triples, bombs.
    void OnKindButton(int nId);
    // 1075, 1076, 1077.
    void OnSortButton(int nId);
    void OnHintButton();
    virtual void OnTrusteeshipButton();
    // WM_GAME_TABLE_ENTERED.
    void OnTableEntered();
    // After the result: the table for the next game.
    void PrepareNextGame();
    // Asks the server for the table's record and rebuilds the table from it;
    // when that fails the client closes to start again.
    void ReloadGameData();
    // Every table timer and the clock.
    void OnTableTimer(UINT_PTR nId);

    // --- Mouse on the own hand ---------------------------------------------------------
    void OnTableLButtonDown(CPoint point);
    void OnTableLButtonDblClk(CPoint point);
    void OnTableRButtonDown(CPoint point);
    // The pane base's cursor mode for the point (1 over an own card, else 0).
    int CursorModeAt(CPoint point) const { return m_cards.CursorModeAt(point); }

    // --- Button helpers ----------------------------------------------------------------
    BOOL CanThrow() const;
    BOOL CanPass() const;
    void UpdateThrowButton();
    void UpdatePassButtons();
    void ClearSelection();
    // A chair that has no cards left takes the next finishing place.
    void RecordFinishOrder(int nChair, int nCardsLeft);
    // The chair's finishing place 1..4, 0 for none.
    int GetFinishPlace(int nChair) const;
    BOOL IsClosing() const { return m_bClosing; }
    BOOL AreReadyMarksShown() const { return m_bReadyMarks; }
    BOOL IsPassTipShown() const { return m_bPassTip; }
    BOOL IsWaitingAnimOn() const { return m_bWaitingAnim; }
    BOOL IsKindToggled(int nKind) const { return nKind >= 0 && nKind < 4 && m_bKind[nKind]; }
    void ShowPassTip(BOOL bShow);
    void SetWaitingAnim(BOOL bOn);

    // The game counted for the user on that day in [PlayBout]: its new count
    // as read back, 0 when the file did not take it (CheckedGameCount).
    // Keys are "<user>At<yyyymmdd>", never removed.
    static int CountGameOfDay(LPCTSTR pszSettingsPath, int nUserId, int nYear, int nMonth, int nDay);
    // The count read back after writing nWritten: itself, or 0 when it is
    // another, so that a file that keeps refusing the write never offers
    // again and again at a stored 6 or 12.
    static int CheckedGameCount(int nWritten, int nReadBack);
    // The props offer a day's game count and the own score call for: 2 at
    // the sixth game below 30, 1 at the twelfth below 0, else 0.
    static int OfferKindFor(int nGamesToday, int nScore);

    // --- Voices --------------------------------------------------------------------------
    // A play shown at the table (ids -1 filled): its voice in the chair's
    // voice and its effect sound, against the play to beat the card area
    // holds now (for the own throw still the play before it).
    void PlayCardVoice(int nChair, const int* pCards, BOOL bLead);
    void PlayPassVoice(int nChair);
    // The voices' random picks (tests give their own; null: the rules').
    void SetVoiceRandom(IVoiceRandom* pRandom) { m_pVoiceRandom = pRandom; }

    // --- Hints and trusteeship ---------------------------------------------------------------
    // 1 or 2 when nothing in the hand beats the table (2 passes by itself).
    virtual int CheckCannotBeat() { return m_cards.CheckCannotBeat(); }
    // Selects the next hint after the selection the throw button accepts;
    // FALSE when there is none.
    BOOL NextHint();
    // The own turn played by the client: the whole hand, a lead or a
    // beating play, else a pass (a partner's play is never beaten).
    void AutoPlay();
    // The turn's countdown ran out: the last card on a lead, else a pass,
    // then trusteeship on and counted.
    void OnCountdownExpired();
    // A click takes the turns back from the client.
    void CancelTrusteeship();
    int GetAutoTrusteeCount() const { return m_nAutoTrusteeCount; }
    CRect GetTrusteeshipBannerRect() const;

    // --- ITableView ---------------------------------------------------------------------
    void OnPlayerReady(const NotifyBody& body) override;
    void OnNewGame() override;
    void OnGameResult(const GameResultRecord& result) override;
    void OnTableReset() override;
    void OnSeeCardsChanged(const NotifyBody& body) override;
    void OnCardsThrown(const NotifyBody& body) override;
    void OnSeatCardsRevealed(const NotifyBody& body) override;
    void OnCardsShown(const NotifyBody& body) override;
    void OnPassed(const NotifyBody& body) override;
    void OnSeatFlags(const NotifyBody& body) override;
    void OnSeatGains(const NotifyBody& body) override;
    void OnHandOpened(const NotifyBody& body) override;
    void OnMemberSkillUsed(const NotifyBody& body) override;
    void ShowExchangeButton(const NotifyBody& body) override;
    void OnTicketsGained(const NotifyBody& body) override;
    BOOL IsDealing() override { return m_cards.IsDealing(); }
    void EnableStartButton(BOOL bEnable) override;
    void SetClosingFlag() override { m_bClosing = TRUE; }
    void ShowMemberMark(int nSeat, BOOL bShow) override;
    void MarkSeatReady(int nSeat) override;
    void SetReadyMarksFlag() override { m_bReadyMarks = TRUE; }
    void RedrawSeatPlate(int nSeat) override { m_painter.RedrawSeatPlate(nSeat); }
    // The chat at the table (CTableChat).
    void ShowUserChatOnTable(const NotifyBody& body) override { m_chat.ShowUserChatOnTable(body); }
    void ShowChatNoticeOnTable(const NotifyBody& body) override { m_chat.ShowChatNoticeOnTable(body); }
    // Invalidates and updates the whole pane (both interfaces ask for it).
    void RepaintTable() override = 0;

    // --- IGameTablePane hooks -------------------------------------------------------------
    void OnSeatEntered(const PlayerRecord& player) override;
    void OnSeatLeft(const PlayerRecord& player) override;
    void ResetSeatCodeNames() override;
    void OnSeatMemberChanged(const NotifyBody& body) override;
    void CleanUpTable() override;

    // --- ITableHost ------------------------------------------------------------------------
    CSeatPainter* GetSeatPainter() override { return &m_painter; }
    CCardArea* GetTableCards() override { return &m_cards; }
    // A table sound below the skin's folder (ITableChatHost's too); none here.
    void PlaySoundFile(LPCTSTR pszFile) override {}
    void ShowHandButtons(BOOL bShow) override;
    // Shows (and then updates) or hides the throw, pass and hint buttons.
    void ShowPlayButtons(BOOL bShow) override;
    void ShowTrusteeshipButton() override;
    void ReplayDeferredNotifies() override;
    void PlayGameSound(int nSoundId, int nFlags) override { Host().PlayGameSound(nSoundId, nFlags); }
    // The code names of anonymous rooms are the application's; none here.
    CString GetCodeName(int nIndex) override { return CString(); }
    void StopGameSounds() override {}

    // --- ITableChatHost ----------------------------------------------------------------------
    void RepaintChatBubble(int nSeat) override;
    void StartPaneTimer(UINT nId, UINT nMs) override { StartTimer(nId, nMs); }
    void StopPaneTimer(UINT nId) override { StopTimer(nId); }
    BOOL SoundFileExists(LPCTSTR pszName) override { return FALSE; }
    BOOL SendChatEx(LPCTSTR pszText) override { return FALSE; }

protected:
    // --- The window side ------------------------------------------------------------------
    // A control of form 140; hiding releases it from the skinning library first.
    virtual void ShowControl(int nId, BOOL bShow) = 0;
    virtual void EnableControl(int nId, BOOL bEnable) = 0;
    virtual BOOL IsControlVisible(int nId) = 0;
    virtual BOOL IsControlEnabled(int nId) = 0;
    virtual void MoveControl(int nId, const CRect& rect) = 0;
    virtual void StopSecondTimer() = 0;
    // Blocks the user-interface thread (the played cards stay raised).
    virtual void Wait(UINT nMilliseconds) = 0;
    // A message box with the information icon.
    virtual void ShowInfoMessage(LPCTSTR pszText) = 0;
    virtual void PostCloseToMainWindow() = 0;
    // The client starts itself again when it exits.
    virtual void MarkForRelaunch() = 0;
    virtual CTeskNotify* TeskNotify() = 0;
    virtual void SetSortMode(int nMode) = 0;
    // The program's settings file ([PlayBout], [NEWNAMEID]).
    virtual CString GetSettingsPath();
    virtual void GetLocalDate(int& nYear, int& nMonth, int& nDay);

    // GAMESET SilenceForCard: only the throw and pass sounds and the effects.
    virtual BOOL IsSilenceForCard() { return FALSE; }

    // --- The seat painter's repaints ------------------------------------------------------
    void EraseCountdown(int nSeat) { m_painter.EraseCountdown(nSeat); }
    void RedrawCountdown() { m_painter.RedrawCountdown(); }

    // --- Calls of later work (they do nothing yet) ---------------------------------------
    virtual void ShowFeeNotice() {}
    // The result dialog; until it exists the table is prepared at once.
    virtual void ShowResult(const GameResultRecord& result) { PrepareNextGame(); }
    virtual void ShowPropOffer(int nKind) {}
    virtual void QueueRollText(LPCTSTR pszText, int nKind) {}
    virtual void RedrawFinishMark(int nChair) {}
    // The ticket animation's rectangle is to be repainted.
    virtual void RedrawTicketAnim() {}

    ITeskHost& Host() const { return *m_pHost; }
    CGameState& State() const { return m_pHost->GetGameState(); }
    CTableState& TableState() const { return m_pHost->GetTableState(); }
    BOOL IsSeated() const;
    int OwnChair() const;
    // The seat of a server's chair; -1 (logged) for a chair outside 0..3.
    int SeatOfChair(int nId, int nChair) const;
    // The same for the chair whose turn comes next; -1, not logged, for the
    // -1 of a game's last play.
    int NextSeatOf(int nId, int nChair) const;

    CCardArea m_cards;
    CSeatPainter m_painter;
    int m_nFinishPlace[4] = {};
    BOOL m_bReadyMarks = TRUE;
    BOOL m_bPassTip = FALSE;
    BOOL m_bWaitingAnim = FALSE;
    int m_nWaitingFrame = 0;
    int m_nTicketFrame = -1;
    int m_nTicketCount = 0;
    int m_nExchangeId = -1;
    BOOL m_bKind[4] = {};
    int m_nAutoTrusteeCount = 0;
    UINT m_nAutoPlayTimer = 0;
    UINT m_nStartTimer = 0;
    BOOL m_bClosing = FALSE;
    // The player information goes once in the pane's life, that is the program's.
    BOOL m_bPlayerInfoSent = FALSE;
    CTableChat m_chat;

private:
    void SendThrow(int nRetries);
    // The turn moved to a seat: the own turn gets its buttons, the tip and
    // the automatic pass, or the trusteeship's delay.
    void AfterTurnMoved(int nNextSeat);
    // The next seat's turn from a play, a pass or the own answer.
    void StartNextTurn(int nNextSeat, BOOL bFreeLead);
    void ShowOpenedHand(int nSeat, const int* pHand);
    void LoadFinishOrder();
    void ShowMemberMarksExcept(int nLeavingChair);
    void ClearKindToggles();
    // What a mouse button meets on the table.
    TableClickState ClickState() const;
    void AppendChatText(LPCTSTR pszMarkup);
    void StartStartDeadline();
    void StopStartDeadline();
    void CountGamePlayed();
    // After a play: the first bubble that shows is drawn again over it.
    void RepaintFirstBubble();

    ITeskHost* m_pHost;
    CRulesVoiceRandom m_rulesRandom;
    IVoiceRandom* m_pVoiceRandom = nullptr;
};
