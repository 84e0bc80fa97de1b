// A real table of the test game server: the rules engine's server side
// (start checks, dealing, throws and passes, settlement) with the client at
// the chair of its enter request and computer players on the other chairs.
// Socket-free: the server hands it each request with its connection and the
// time in milliseconds, and takes back the answer, the pushes for the
// table's connections and the log lines. One thread.
#pragma once

#include <algorithm>

#include "GameRecords.h"
#include "TableRules.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class CTestTable : private CRulesOwner {
public:
    // Answer codes of refusals (any code but 10 and the correction makes
    // the client reload the table).
    enum {
        CODE_OK = 10,
        CODE_ENTERED = 200500,
        CODE_ENTERED_EX = 200510,
        CODE_RUNNING = 210030,
        CODE_ENTER_REFUSED = 210070,
        CODE_THROW_REFUSED = 221090,
        CODE_PASS_REFUSED = 223090
    };
    struct Reply {
        int nCode = CODE_OK;
        std::vector<uint8_t> body;
    };
    struct Push {
        int nConnection;
        int nId;
        std::vector<uint8_t> body;
    };

    CTestTable(int nRoomId, int nTableNo, DWORD dwRoomOptions);
    ~CTestTable() override;
    CTestTable(const CTestTable&) = delete;
    CTestTable& operator=(const CTestTable&) = delete;

    // --- Settings -----------------------------------------------------------------
    // Milliseconds a computer player thinks before it plays (0: at once).
    void SetBotDelay(int nMs) { m_nBotDelayMs = nMs < 0 ? 0 : nMs; }
    // The sex (1 female, 0 male) of the computer players of each chair.
    void SetBotSexes(const int (&anSex)[4]) { std::copy(anSex, anSex + 4, m_nBotSex); }
    // Decks from a fixed seed; without one the rules shuffle (and replay
    // test.ini beside the program when it says so).
    void SetSeed(uint32_t nSeed);
    // The throw times of the next games in seconds (0: the rules' own).
    void SetThrowTimes(int nFirstSeconds, int nLaterSeconds);
    // The next result's finishing flags, multiplier, fee rule and members'
    // changes in place of the settlement's.
    void ScriptNextResult(int nFlags, int nMultiplier, int nFeeRule, const int* pMembers)
    {
        m_script.bSet = true;
        m_script.nFlags = nFlags;
        m_script.nMultiplier = nMultiplier;
        m_script.nFeeRule = nFeeRule;
        for (int c = 0; c < 4; ++c)
            m_script.anMembers[c] = pMembers[c];
    }
    // Computer players take the empty chairs when a client enters (the
    // default); without them the table stays idle, its chairs those the
    // control socket and the clients fill.
    void SetComputerPlayers(bool bOn) { m_bComputerPlayers = bOn; }
    // A seated client's chat is answered, after the bot delay, by the
    // computer player on the next chair with the next quick phrase of the
    // first page (off at first).
    void SetBotAnswers(bool bOn) { m_bBotAnswers = bOn; }
    DWORD GetRoomOptions() const { return m_dwRoomOptions; }

    // --- Requests (the connection is the sender's) ------------------------------
    // 200110: a player at its chair (three computer players take the others)
    // or a watcher of a chair; a player whose chair it still holds comes back.
    Reply Enter(int nConnection, int nUserId, int nChair, bool bWatcher, const WirePlayer* pPlayer,
                int nNowMs);
    // Computer players on every empty chair.
    void SeatBots(int nNowMs);
    // A player the control socket seats on an empty chair; it never plays
    // or starts. False for a bad chair or user id, or a taken chair.
    bool Seat(int nChair, int nUserId, const std::string& strName, int nFlags);
    // Whoever sits there leaves, as with a leave request.
    void Unseat(int nChair, int nNowMs);
    int UserAt(int nChair) const;
    void Start(int nConnection, int nNowMs);        // 201160
    void QuerySeatFlags(int nConnection);           // 400010
    // 221080: type at 80, count at 100, ids from 104.
    Reply Throw(int nConnection, const uint8_t* pBody, int nLength, int nNowMs);
    Reply Pass(int nConnection, int nNowMs);        // 223000
    Reply GameData(int nConnection, int nNowMs);    // 201140
    Reply RunningQuery() const;                     // 201130
    // 201120 / 201125: the player leaves; a running game ends.
    void Leave(int nConnection, int nNowMs);
    // The same naming who leaves: that user when it sits on that chair
    // (a client leaving for another player the hall removed), else the
    // sender.
    void Leave(int nConnection, int nUserId, int nChair, int nNowMs);
    // 201210 / 201211 (text at 48): the first goes to the table's other
    // connections as 201210 {0 sender, 48 text}, the second to all of them,
    // the sender's too, as 211200 {0 sender, 8 kind 8, 36 text}.
    void Chat(int nConnection, int nId, const uint8_t* pBody, int nLength, int nNowMs);
    // A computer player says the text the same way (bEx: 201211's road).
    // False when no computer player sits there.
    bool BotChat(int nChair, bool bEx, const std::string& strText);
    // A computer player used a member skill: 401401 {4 kind, 8 points, 12
    // its name} to every connection of the table. False when no computer
    // player sits there.
    bool BotMemberSkill(int nChair, int nKind, int nPoints);
    // The chair's flag word A from now until it is left (0x4000: the game
    // start's flag that hides the quit dialog's "强行退出"). False for a
    // bad or empty chair.
    bool SetChairFlags(int nChair, DWORD dwFlags);
    // The results from now on tell every chair that the day's free games
    // are used up (word 276 fee rule 8, 279 and 280 + chair the count);
    // 0: results without the notice.
    void SetFeeNotice(int nCount) { m_nFeeNotice = nCount; }
    // The connection is gone; its chair waits for the player to come back.
    void Disconnected(int nConnection);

    // --- Side paths -----------------------------------------------------------------
    // 221050 from a watcher: 221050 {0 asker} to the player of his chair.
    void AskSeeCards(int nConnection);
    // 221052 {16 watcher, 20 allow} from a player: 221160 {0 player, 16
    // watcher, 20 allow} to the table, and to an allowed watcher of that
    // chair 221200 {1 chair, 2 count, 3.. ids} with the hand.
    void PermitSeeCards(int nConnection, const uint8_t* pBody, int nLength);
    // 401006 {16 reason[64]} from a player: 401006 {0 requester, 16 reason}
    // to the other players; it counts in the chair's quit requests (the
    // table record's words 15..18, until the next game starts), and the
    // computer players told to answer do so QUIT_ANSWER_MS later.
    void AskQuit(int nConnection, const uint8_t* pBody, int nLength, int nNowMs = 0);
    // 401007 {16 requester, 20 agree}: 401007 {0 answerer, 16 requester, 20
    // agree} to the table.
    void AnswerQuit(int nConnection, const uint8_t* pBody, int nLength);
    // The computer player of a chair asks the players to let it quit (as a
    // 401006 of its own); false for a chair without one.
    bool BotAskQuit(int nChair, const std::string& strReason);
    // How the computer player of a chair answers a client's quit request:
    // 401007 {0 answerer, 16 requester, 20 agree} to the seated clients, or
    // nothing (QUIT_ANSWER_NONE, the default). False for a bad chair.
    enum { QUIT_ANSWER_NONE, QUIT_ANSWER_YES, QUIT_ANSWER_NO, QUIT_ANSWER_MS = 500 };
    bool SetBotQuitAnswer(int nChair, int nAnswer);
    bool HasConnection(int nConnection) const;

    // --- Time ---------------------------------------------------------------------------
    // Computer players whose time has come play or answer.
    void Tick(int nNowMs);
    // When Tick has something to do next; -1: nothing waits.
    int NextEventMs() const;

    // --- Output ---------------------------------------------------------------------------
    std::vector<Push> TakePushes();
    std::vector<std::string> TakeLog();
    // "status .. turn .. leads .. type .. beat <ids> hand0 <ids> ... hand3 <ids>".
    std::string Describe() const;

    // --- State --------------------------------------------------------------------------
    bool IsPlaying() const;
    int TurnChair() const;
    bool Leads() const;
    std::vector<int> Hand(int nChair) const;
    int GamesFinished() const { return m_nGamesFinished; }
    const GameResultRecord& LastResult() const { return m_lastResult; }
    int ChairOf(int nConnection) const;

private:
    class Rules;
    struct Chair {
        enum Kind { EMPTY, BOT, CLIENT, GUEST } kind = EMPTY; // GUEST: seated by the control socket
        int nUserId = 0;
        int nFlags = 0;
        int nSex = 0;
        int nConnection = 0; // 0: a client that is away
        bool bReady = false;
        char szName[32] = {};
    };
    struct Watcher {
        int nConnection;
        int nUserId;
        int nChair;
    };
    struct ResultScript {
        bool bSet = false;
        int nFlags = 0, nMultiplier = 0, nFeeRule = 0;
        int anMembers[4] = {};
    };

    // CRulesOwner
    int OnRulesReset(CTableRules*) override { return 0; }
    void StartTimer(CTableRules*, int, int nSeconds) override;
    int TableRecordValue(CTableRules*, int, int) override;
    void OnAutoPlay(CTableRules*, int, BOOL) override {}

    void SeatBot(int nChair);
    void DropWatcher(int nConnection);
    void LeaveChair(int nChair, int nExceptConnection);
    bool IsClientChair(int nChair) const;
    void TryStart(int nNowMs);
    void StartGame(int nNowMs);
    // The chair on turn plays these cards (64 entries) claimed as dwType.
    bool ApplyThrow(int nChair, const int* pCards, DWORD dwType, int nNowMs, int nExceptConnection,
                    int* pNext, int* pNewLead);
    bool ApplyPass(int nChair, int nNowMs, int nExceptConnection, int* pNext, int* pNewLead);
    void PlayBot(int nChair, int nNowMs);
    void FinishGame(int nNowMs);
    void ScheduleBot(int nNowMs);
    void PushToAll(int nId, const std::vector<uint8_t>& body, int nExceptConnection);
    // To the clients seated at the table (not the watchers).
    void PushToPlayers(int nId, const std::vector<uint8_t>& body, int nExceptConnection);
    void AnswerQuitRequests(int nNowMs);
    void PushQuitRequest(int nUserId, const uint8_t* pReason, int nReasonLength, int nExceptConnection);
    std::vector<uint8_t> PlayerList() const;
    WirePlayer WireOf(int nChair) const;
    void RelayChat(int nSender, int nConnection, bool bEx, const char* pText, size_t nText);
    std::vector<uint8_t> TableInfoFor(int nChair, bool bHide);
    static std::vector<uint8_t> TurnAnswer(int nNext, int nNewLead);
    void Log(const std::string& line);

    int m_nRoomId;
    int m_nTableNo;
    DWORD m_dwRoomOptions;
    std::unique_ptr<Rules> m_rules;
    Chair m_chairs[4];
    std::vector<Watcher> m_watchers;
    std::vector<Push> m_pushes;
    std::vector<std::string> m_log;
    int m_nBotDelayMs = 300;
    int m_nBotSex[4] = {};
    bool m_bComputerPlayers = true;
    int m_nBotDueMs = -1;
    struct BotAnswer {
        int nDueMs;
        int nChair;
    };
    bool m_bBotAnswers = false;
    std::vector<BotAnswer> m_answers;
    int m_nAnswersGiven = 0;
    int m_nNowMs = 0;
    int m_nTurnStartMs = 0;
    int m_nTurnSeconds = 0;
    int m_nGamesFinished = 0;
    GameResultRecord m_lastResult = {};
    int m_nFeeNotice = 0;
    int m_anQuitRequests[4] = {};
    int m_anBotQuitAnswer[4] = {};
    struct QuitAnswer {
        int nDueMs;
        int nChair;
        int nRequester;
        bool bAgree;
    };
    std::vector<QuitAnswer> m_quitAnswers;
    ResultScript m_script;
};
