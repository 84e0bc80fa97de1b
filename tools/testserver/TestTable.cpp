// The test server's real table: seats, start, throws, passes, the result
// and the computer players.
#include "TestTable.h"

#include "CardArray.h"
#include "PlayHint.h"
#include "ZflWire.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <sstream>

namespace {

// Number of chairs, fixed at four. The loops over m_chairs, the % rotations and the per-chair
// words of the message bodies all rest on it.
const int kChairs = 4;
// Computer players get the user id base + table * 10 + chair: table 3, chair 2 is 90032. The
// factor of ten leaves the last digit to the chair, so the ids of two tables don't meet.
const int kBotUserBase = 90000;
// The starting score of clients and computer players alike. WireOf also reports it for a chair
// that has no player in the rules.
const int kClientScore = 1000;
const int kDeposit = 5000;

// nIndex counts 32-bit words, not bytes: index 5 writes bytes 20 to 23. The body must already be
// large enough, because nothing here grows it.
void PutInt(std::vector<uint8_t>& body, int nIndex, int32_t nValue)
{
    ZflPutU32(body.data() + 4 * nIndex, static_cast<DWORD>(nValue));
}

// Unlike PutInt this takes a byte offset, so word 25 of a body is read with 100. Callers check the
// body length first.
int32_t GetInt(const uint8_t* p, int nOffset)
{
    return static_cast<int32_t>(ZflGetU32(p + nOffset));
}

// Card lists mark unused slots with a negative id, and these are skipped wherever they stand: {5,
// -1, 7} gives "5,7". A list without cards gives "-", so a log line never has an empty field.
std::string IdList(const int* pCards, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (pCards[i] < 0)
            continue;
        if (!s.empty())
            s += ',';
        s += std::to_string(pCards[i]);
    }
    return s.empty() ? "-" : s;
}

std::string Hex(DWORD v)
{
    std::ostringstream out;
    out << "0x" << std::hex << v;
    return out.str();
}

// Limits wide enough that a player seated with kClientScore and kDeposit lies well inside the
// score range and the game counts don't run out.
StartParameters OpenParameters()
{
    StartParameters p = {};
    p.nDepositMultiplier = 1;
    p.nBaseScore = 10;
    p.nMinScore = -100000000;
    p.nMaxScore = 100000000;
    p.nGamesPerPlayer = 100000000;
    p.nGamesPerTable = 100000000;
    return p;
}

} // namespace

// The rules object of the table: this game's rules, with the deck from the
// table's seed when it has one.
class CTestTable::Rules : public CTableRules {
public:
    Rules(CRulesOwner* pOwner, int nRoomId, int nTableNo)
        : CTableRules(pOwner, nRoomId, nTableNo, 1, kChairs, RULE_NO_TWO_IN_RUN, 0, 3, CARD_COUNT,
                      DECK_COUNT, HAND_SIZE, 0, SUIT_FACE_TALLY_SIZE, TALLY_STRIDE, VALUE_TALLY_SIZE,
                      MIN_RUN_LENGTHS, 30, 99999, 2, 400, 0, 100)
    {
    }
    // A seeded table shuffles the ids 0 to CARD_COUNT - 1 itself. m_random is not seeded again
    // between games, so each game gets another deck, yet the whole series repeats from one seed.
    // The order std::shuffle makes from a seed differs between standard libraries, so an expected
    // deal holds for one library only.
    void ShuffleDeck() override
    {
        if (!m_bSeeded) {
            CTableRules::ShuffleDeck();
            return;
        }
        std::vector<int> deck(CARD_COUNT);
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), m_random);
        AppendDeckItems(deck.data(), CARD_COUNT);
    }
    // Seeded, the chairs the rules draw (banker, first dealt) come from a
    // generator the seed and the game's number start again at every game,
    // however often the rules drew before: the first lead is the seed's too.
    int RandomChair() override
    {
        if (!m_bSeeded)
            return CTableRules::RandomChair();
        return static_cast<int>(m_chairRandom() % kChairs);
    }
    // The rules read the throw times at every start; set ones win.
    int StartGame() override
    {
        // Must come before the base call, so that a chair drawn while starting comes from the new
        // state. The count goes up first: with seed 5 the first game uses 5 + 7919 = 7924 and the
        // second 5 + 15838 = 15843. Without a seed this has no effect, as RandomChair then leaves
        // the generator alone.
        m_chairRandom.seed(m_nSeed + 7919u * ++m_nStarts);
        const int nResult = CTableRules::StartGame();
        // Set after the base call, which would otherwise overwrite the values. Both the settings
        // and the running value change, so the two agree. Zero or less keeps the rules' own time.
        if (m_nFirstSeconds > 0)
            m_Settings.nFirstThrowTime = m_nFirstThrowTime = m_nFirstSeconds;
        if (m_nLaterSeconds > 0)
            m_Settings.nSecondThrowTime = m_nThrowTime = m_nLaterSeconds;
        return nResult;
    }
    // These small accessors open state of the base class that the table needs but CTableRules
    // doesn't offer publicly.
    DWORD Status() const { return m_dwStatus; }
    void SetFlagsA(int nChair, DWORD dwFlags) { m_dwFlagsA[nChair] = dwFlags; }
    DWORD FinishFlags() const { return m_dwFinishFlags; }
    TableUser* Player(int nChair) const { return m_pChairPlayer[nChair]; }
    // Counts the chairs that still hold cards: hands of 3, 0, 5 and 1 give 3. PlayBot passes it to
    // the hint search.
    int HoldersLeft()
    {
        int n = 0;
        for (int c = 0; c < kChairs; ++c)
            n += CardsLeft(c) > 0 ? 1 : 0;
        return n;
    }

    bool m_bSeeded = false;
    // Deck order only. It runs on from game to game, while m_chairRandom starts again at every
    // StartGame. Kept apart, the number of chair draws can't shift the next deck.
    std::mt19937 m_random;
    std::mt19937 m_chairRandom;
    uint32_t m_nSeed = 0;
    // Counts every StartGame since the table was made. SetSeed doesn't set it back.
    uint32_t m_nStarts = 0;
    int m_nFirstSeconds = 0;
    int m_nLaterSeconds = 0;
};

CTestTable::CTestTable(int nRoomId, int nTableNo, DWORD dwRoomOptions)
    : m_nRoomId(nRoomId), m_nTableNo(nTableNo), m_dwRoomOptions(dwRoomOptions),
      m_rules(new Rules(this, nRoomId, nTableNo))
{
    // The same options word goes to the hint search in PlayBot, so computer players look for plays
    // under the variant that ValidatThrow checks.
    m_rules->SetRuleVariant(dwRoomOptions);
}

// Defaulted here because Rules is complete only in this file, and a smart pointer needs the
// complete type to delete it.
CTestTable::~CTestTable() = default;

// Takes effect at the next shuffle, not on cards already dealt. To repeat a run from its first
// game, seed before any game has started: the chair generator also depends on the number of starts
// so far.
void CTestTable::SetSeed(uint32_t nSeed)
{
    m_rules->m_bSeeded = true;
    m_rules->m_random.seed(nSeed);
    m_rules->m_nSeed = nSeed;
}

// Only stored here; Rules::StartGame applies them, so a running game keeps its times until the
// next start.
void CTestTable::SetThrowTimes(int nFirstSeconds, int nLaterSeconds)
{
    m_rules->m_nFirstSeconds = nFirstSeconds;
    m_rules->m_nLaterSeconds = nLaterSeconds;
}

// --- Rules owner ---------------------------------------------------------------------

void CTestTable::StartTimer(CTableRules*, int, int nSeconds)
{
    // The rules call this when a turn begins, and no time comes with the call. It uses m_nNowMs,
    // so methods that can move the turn must store their nNowMs before they call the rules.
    m_nTurnStartMs = m_nNowMs;
    m_nTurnSeconds = nSeconds;
}

// Word 8 of the table record: the seconds left on the running turn.
int CTestTable::TableRecordValue(CTableRules*, int, int)
{
    if (!IsPlaying())
        return 0;
    // Whole elapsed seconds are taken off: with a 20 second turn and 3999 ms gone, 3 are
    // subtracted and 17 remain. The value is only reported, since Tick doesn't act when it reaches
    // zero.
    const int nLeft = m_nTurnSeconds - (m_nNowMs - m_nTurnStartMs) / 1000;
    return nLeft > 0 ? nLeft : 0;
}

// --- Seats -------------------------------------------------------------------------------

bool CTestTable::IsClientChair(int nChair) const
{
    // Also true for a client that lost its connection during a game, so code that wants to send
    // must test nConnection as well.
    return nChair >= 0 && nChair < kChairs && m_chairs[nChair].kind == Chair::CLIENT;
}

int CTestTable::ChairOf(int nConnection) const
{
    // The last test keeps connection 0 from matching. A client that is away holds 0 in its chair,
    // and 0 also stands for "no connection" in the push calls.
    for (int c = 0; c < kChairs; ++c)
        if (m_chairs[c].kind == Chair::CLIENT && m_chairs[c].nConnection == nConnection && nConnection)
            return c;
    return -1;
}

bool CTestTable::HasConnection(int nConnection) const
{
    if (ChairOf(nConnection) >= 0)
        return true;
    for (const Watcher& w : m_watchers)
        if (w.nConnection == nConnection)
            return true;
    return false;
}

// The chair must be EMPTY. A computer player is ready from the start, so it never holds up
// TryStart, and its connection stays 0, so no push is queued for it.
void CTestTable::SeatBot(int nChair)
{
    Chair& ch = m_chairs[nChair];
    ch.kind = Chair::BOT;
    ch.nUserId = kBotUserBase + m_nTableNo * 10 + nChair;
    ch.nSex = m_nBotSex[nChair];
    ch.nConnection = 0;
    ch.bReady = true;
    std::snprintf(ch.szName, sizeof ch.szName, "电脑%d", nChair + 1);
    TableUser* p = new TableUser;
    p->nUserID = ch.nUserId;
    p->nScore = kClientScore;
    p->nDeposit = kDeposit;
    // Copies the full size of the target field, so Chair::szName must be at least as long as
    // TableUser::szName.
    std::memcpy(p->szName, ch.szName, sizeof p->szName);
    // From here the rules hold the player; RemovePlayer takes it out again by user id when the
    // chair is left or a client replaces it.
    m_rules->AddUser(p, nChair);
}

void CTestTable::SeatBots(int nNowMs)
{
    m_nNowMs = nNowMs;
    // With computer players switched off this skips TryStart too; a game then begins from the last
    // player's Start.
    if (IsPlaying() || !m_bComputerPlayers)
        return;
    for (int c = 0; c < kChairs; ++c)
        if (m_chairs[c].kind == Chair::EMPTY)
            SeatBot(c);
    TryStart(nNowMs);
}

// A guest takes up a chair without a connection and without a player in the rules. Nothing here
// makes a guest ready, so TryStart can't begin a game while one is seated.
bool CTestTable::Seat(int nChair, int nUserId, const std::string& strName, int nFlags)
{
    if (nChair < 0 || nChair >= kChairs || nUserId <= 0 || m_chairs[nChair].kind != Chair::EMPTY)
        return false;
    Chair& ch = m_chairs[nChair];
    ch.kind = Chair::GUEST;
    ch.nUserId = nUserId;
    ch.nFlags = nFlags;
    // Copies at most one byte less than the field and writes no terminator, so it relies on the
    // name of an EMPTY chair being all zero.
    std::memcpy(ch.szName, strName.data(), std::min(strName.size(), sizeof ch.szName - 1));
    Log("seat user=" + std::to_string(nUserId) + " chair=" + std::to_string(nChair));
    return true;
}

// Works for any occupant, clients included. Passing 0 excludes nobody, so a client still connected
// is told as well.
void CTestTable::Unseat(int nChair, int nNowMs)
{
    m_nNowMs = nNowMs;
    if (nChair >= 0 && nChair < kChairs && m_chairs[nChair].kind != Chair::EMPTY)
        LeaveChair(nChair, 0);
}

int CTestTable::UserAt(int nChair) const
{
    return nChair >= 0 && nChair < kChairs ? m_chairs[nChair].nUserId : 0;
}

// Four outcomes: a watcher gets the table record, a returning player gets its chair back, a taken
// chair refuses, and an empty chair or an idle computer player's chair is filled. The answer body
// depends on the case: the table record when there is a running game to show, otherwise the player
// list.
CTestTable::Reply CTestTable::Enter(int nConnection, int nUserId, int nChair, bool bWatcher,
                                    const WirePlayer* pPlayer, int nNowMs)
{
    m_nNowMs = nNowMs;
    Reply r;
    if (nChair < 0 || nChair >= kChairs || nUserId <= 0) {
        r.nCode = CODE_ENTER_REFUSED;
        return r;
    }
    // Watchers are taken before the chair is looked at, so they may come during a game and to a
    // chair of any kind. Their record is built with the hide flag.
    if (bWatcher) {
        m_watchers.push_back({nConnection, nUserId, nChair});
        Log("enter watcher user=" + std::to_string(nUserId) + " chair=" + std::to_string(nChair));
        r.nCode = CODE_ENTERED;
        r.body = TableInfoFor(nChair, true);
        return r;
    }
    Chair& ch = m_chairs[nChair];
    bool bReplacedBot = false;
    // The user id decides, not the connection: after a drop the chair still holds the id, and the
    // new connection replaces the old one. The rules still have the player, so AddUser must not
    // run again.
    if (ch.kind == Chair::CLIENT && ch.nUserId == nUserId) {
        // The player comes back to its chair.
        ch.nConnection = nConnection;
        Log("enter again user=" + std::to_string(nUserId) + " chair=" + std::to_string(nChair));
        if (IsPlaying()) {
            r.nCode = CODE_ENTERED;
            r.body = TableInfoFor(nChair, false);
        } else {
            r.nCode = CODE_ENTERED_EX;
            r.body = PlayerList();
        }
        return r;
    }
    // A computer player gives way between games only, because in a game it holds a hand. An EMPTY
    // chair needs no such test: a game starts with all chairs taken, and LeaveChair ends it when
    // one is left.
    if (ch.kind == Chair::CLIENT || ch.kind == Chair::GUEST || (ch.kind == Chair::BOT && IsPlaying())) {
        r.nCode = CODE_ENTER_REFUSED;
        return r;
    }
    // The computer player's id is needed by both RemovePlayer and the notice, so the chair may be
    // overwritten only after this block.
    if (ch.kind == Chair::BOT) {
        // The others see the computer player go and the client come.
        m_rules->RemovePlayer(ch.nUserId, TRUE);
        std::vector<uint8_t> gone(32, 0);
        PutInt(gone, 0, ch.nUserId);
        PutInt(gone, 1, nChair);
        PutInt(gone, 7, m_nTableNo);
        PushToAll(211010, gone, nConnection);
        bReplacedBot = true;
    }
    // Clears what the former occupant left, its ready flag included, so the newcomer has to send
    // its own Start before a game begins.
    ch = Chair();
    ch.kind = Chair::CLIENT;
    ch.nUserId = nUserId;
    ch.nConnection = nConnection;
    if (pPlayer && pPlayer->szName[0])
        std::memcpy(ch.szName, pPlayer->szName, strnlen(pPlayer->szName, sizeof ch.szName - 1));
    else
        std::snprintf(ch.szName, sizeof ch.szName, "玩家%d", nUserId);
    TableUser* p = new TableUser;
    p->nUserID = nUserId;
    p->nScore = kClientScore;
    p->nDeposit = kDeposit;
    std::memcpy(p->szName, ch.szName, sizeof p->szName);
    m_rules->AddUser(p, nChair);
    Log("enter user=" + std::to_string(nUserId) + " chair=" + std::to_string(nChair));
    // Comes after AddUser, because WireOf reads score and deposit from the player in the rules.
    // The newcomer is left out, as its answer carries the whole player list.
    if (bReplacedBot) {
        const WirePlayer w = WireOf(nChair);
        std::vector<uint8_t> come(sizeof w);
        std::memcpy(come.data(), &w, sizeof w);
        PushToAll(211011, come, nConnection);
    }
    // Fill the other chairs before building the body, so that the newcomer's list already shows
    // the computer players.
    SeatBots(nNowMs);
    r.nCode = CODE_ENTERED_EX;
    r.body = PlayerList();
    return r;
}

// 200510: {8 count, 12 user ids, 60 WirePlayer x count}: entry c is chair
// c, an empty chair an empty entry, as the client imports entry i into
// seat i.
WirePlayer CTestTable::WireOf(int c) const
{
    WirePlayer w = {};
    const Chair& ch = m_chairs[c];
    if (ch.kind == Chair::EMPTY)
        return w;
    w.nFlags = ch.nFlags;
    w.nUserId = ch.nUserId;
    w.nTableNo = m_nTableNo;
    w.nChairNo = c;
    w.nPortrait = c + 1;
    w.nSex = ch.nSex;
    std::memcpy(w.szName, ch.szName, sizeof w.szName);
    // A guest has no player in the rules, so the starting values stand in for score and deposit.
    const TableUser* p = m_rules->Player(c);
    w.nScore = p ? p->nScore : kClientScore;
    w.nSilver = p ? p->nDeposit : kDeposit;
    return w;
}

std::vector<uint8_t> CTestTable::PlayerList() const
{
    // The count is always kChairs, even with empty chairs, so an entry's position is its chair.
    // Chair 2 has its id in word 5 (byte 20) and its record at 60 + 2 * sizeof(WirePlayer).
    std::vector<uint8_t> body(60 + kChairs * sizeof(WirePlayer), 0);
    PutInt(body, 2, kChairs);
    for (int c = 0; c < kChairs; ++c) {
        const WirePlayer w = WireOf(c);
        PutInt(body, 3 + c, w.nUserId);
        std::memcpy(body.data() + 60 + c * sizeof w, &w, sizeof w);
    }
    return body;
}

// --- Chat -----------------------------------------------------------------------------------

void CTestTable::Chat(int nConnection, int nId, const uint8_t* pBody, int nLength, int nNowMs)
{
    // The sender's id comes from the chair or the watcher list, not from the body. A connection
    // found in neither is relayed with id 0.
    int nSender = 0;
    const int c = ChairOf(nConnection);
    if (c >= 0)
        nSender = m_chairs[c].nUserId;
    for (const Watcher& w : m_watchers)
        if (w.nConnection == nConnection)
            nSender = w.nUserId;
    // The text starts at byte 48, and strnlen stops at the end of the body, so it needs no
    // terminator: a body of 60 bytes gives at most 12 characters.
    const char* pText = nLength > 48 ? reinterpret_cast<const char*>(pBody) + 48 : "";
    const size_t nText = nLength > 48 ? strnlen(pText, static_cast<size_t>(nLength - 48)) : 0;
    RelayChat(nSender, nConnection, nId == 201211, pText, nText);
    // One computer player answers, the first one after the speaker in chair order: for chair 1 the
    // search goes 2, 3, 0. The answer is only queued here and Tick sends it after the bot delay.
    // Watchers get no answer.
    if (m_bBotAnswers && c >= 0) {
        for (int k = 1; k < kChairs; ++k) {
            const int nBot = (c + k) % kChairs;
            if (m_chairs[nBot].kind == Chair::BOT) {
                m_answers.push_back({nNowMs + m_nBotDelayMs, nBot});
                break;
            }
        }
    }
}

bool CTestTable::BotChat(int nChair, bool bEx, const std::string& strText)
{
    if (nChair < 0 || nChair >= kChairs || m_chairs[nChair].kind != Chair::BOT)
        return false;
    RelayChat(m_chairs[nChair].nUserId, 0, bEx, strText.data(), strText.size());
    return true;
}

// Goes straight into the rules' flags of the chair, with no push to the clients.
bool CTestTable::SetChairFlags(int nChair, DWORD dwFlags)
{
    if (nChair < 0 || nChair >= kChairs || m_chairs[nChair].kind == Chair::EMPTY)
        return false;
    m_rules->SetFlagsA(nChair, dwFlags);
    Log("flags chair=" + std::to_string(nChair) + " " + Hex(dwFlags));
    return true;
}

bool CTestTable::BotMemberSkill(int nChair, int nKind, int nPoints)
{
    if (nChair < 0 || nChair >= kChairs || m_chairs[nChair].kind != Chair::BOT)
        return false;
    const char* pName = m_chairs[nChair].szName;
    const size_t nName = strnlen(pName, sizeof m_chairs[nChair].szName);
    // The name follows three words and keeps its zero: a name of 7 bytes makes a body of 12 + 7 +
    // 1 = 20.
    std::vector<uint8_t> body(12 + nName + 1, 0);
    PutInt(body, 1, nKind);
    PutInt(body, 2, nPoints);
    std::memcpy(body.data() + 12, pName, nName);
    Log("member-skill chair=" + std::to_string(nChair) + " kind=" + std::to_string(nKind) +
        " points=" + std::to_string(nPoints));
    PushToAll(401401, body, 0);
    return true;
}

// The two forms differ in more than layout. The extended one goes to everybody, the speaker
// included, with the text at byte 36; the plain one leaves the speaker out and has the text at
// byte 48.
void CTestTable::RelayChat(int nSender, int nConnection, bool bEx, const char* pText, size_t nText)
{
    // Both fields hold 80 bytes with their zero.
    nText = std::min<size_t>(nText, 79);
    Log(std::string(bEx ? "chat-ex" : "chat") + " user=" + std::to_string(nSender) + " len=" +
        std::to_string(nText));
    if (bEx) {
        std::vector<uint8_t> body(36 + 80, 0);
        PutInt(body, 0, nSender);
        PutInt(body, 2, 8);
        std::memcpy(body.data() + 36, pText, nText);
        PushToAll(211200, body, 0);
    } else {
        std::vector<uint8_t> body(128, 0);
        PutInt(body, 0, nSender);
        std::memcpy(body.data() + 48, pText, nText);
        PushToAll(201210, body, nConnection);
    }
}

// The answer travels as a push to the asking connection alone: words 5 to 8 hold 2 for a ready
// chair and 0 for the others.
void CTestTable::QuerySeatFlags(int nConnection)
{
    std::vector<uint8_t> body(36, 0);
    for (int c = 0; c < kChairs; ++c)
        PutInt(body, 5 + c, m_chairs[c].bReady ? 2 : 0);
    m_pushes.push_back({nConnection, 400010, body});
}

void CTestTable::Start(int nConnection, int nNowMs)
{
    m_nNowMs = nNowMs;
    const int c = ChairOf(nConnection);
    // Repeated requests and those during a game are dropped silently, so the others see one ready
    // notice per chair and game.
    if (c < 0 || IsPlaying() || m_chairs[c].bReady)
        return;
    m_chairs[c].bReady = true;
    Log("ready chair=" + std::to_string(c));
    std::vector<uint8_t> body(32, 0);
    PutInt(body, 0, m_chairs[c].nUserId);
    PutInt(body, 1, m_nRoomId);
    PutInt(body, 2, m_nTableNo);
    PutInt(body, 3, c);
    PushToAll(201160, body, nConnection);
    // Last, so that the ready notice is queued ahead of the game start it may cause.
    TryStart(nNowMs);
}

// Can be called after any change of seats or ready flags; it starts a game only when no chair is
// empty and all are ready.
void CTestTable::TryStart(int nNowMs)
{
    for (const Chair& ch : m_chairs)
        if (ch.kind == Chair::EMPTY || !ch.bReady)
            return;
    StartGame(nNowMs);
}

void CTestTable::StartGame(int nNowMs)
{
    m_nNowMs = nNowMs;
    int nOut = -1;
    // No other call here starts the rules: after START_OK the game is under way, and the lines
    // below already read its turn chair and hands.
    const int nResult = m_rules->CheckStartConditions(&nOut, OpenParameters());
    if (nResult != START_OK) {
        Log("start refused code=" + std::to_string(nResult) + " chair=" + std::to_string(nOut));
        return;
    }
    // Readiness counts for one game. FinishGame and LeaveChair set it again for computer players;
    // clients must ask anew.
    for (Chair& ch : m_chairs)
        ch.bReady = false;
    std::fill(std::begin(m_anQuitRequests), std::end(m_anQuitRequests), 0);
    Log("start game=" + std::to_string(m_nGamesFinished + 1) + " turn=" + std::to_string(TurnChair()));
    std::vector<uint8_t> body(sizeof(GameStartRecord));
    // The record is built anew for each receiver, from the view of its chair. A client that is
    // away is passed over and gets the table record when it enters again.
    for (int c = 0; c < kChairs; ++c) {
        if (!IsClientChair(c) || !m_chairs[c].nConnection)
            continue;
        m_rules->BuildGameStart(body.data(), static_cast<int>(body.size()), c, FALSE);
        m_pushes.push_back({m_chairs[c].nConnection, 211040, body});
    }
    for (const Watcher& w : m_watchers) {
        m_rules->BuildGameStart(body.data(), static_cast<int>(body.size()), w.nChair, TRUE);
        m_pushes.push_back({w.nConnection, 211040, body});
    }
    ScheduleBot(nNowMs);
}

// --- Plays -------------------------------------------------------------------------------

bool CTestTable::IsPlaying() const { return (m_rules->Status() & STATUS_PLAYING) != 0; }
int CTestTable::TurnChair() const { return m_rules->GetTurnChair(); }
// Nothing lies on the table to beat: the chair may open with a play of its own and, by ApplyPass,
// may not pass. Without a running game this is false.
bool CTestTable::Leads() const { return IsPlaying() && !(m_rules->Status() & STATUS_TO_BEAT); }

std::vector<int> CTestTable::Hand(int nChair) const
{
    if (nChair < 0 || nChair >= kChairs)
        return {};
    int cards[CARD_LIST_SIZE];
    const int n = m_rules->ListChairCards(nChair, cards, CARD_LIST_SIZE);
    return std::vector<int>(cards, cards + n);
}

// The answer to the player who acted, for throws and passes alike. It carries the same next chair
// and new-lead values that the others get in the push.
std::vector<uint8_t> CTestTable::TurnAnswer(int nNext, int nNewLead)
{
    std::vector<uint8_t> body(24, 0);
    PutInt(body, 0, nNext);
    PutInt(body, 1, nNewLead);
    return body;
}

// The one path for throws of clients and computer players. It checks, updates the rules, tells the
// others, then ends the game or schedules the next play. nExceptConnection is the thrower, who
// learns the outcome from its answer. pNext and pNewLead are written only when the throw is
// accepted.
bool CTestTable::ApplyThrow(int nChair, const int* pCards, DWORD dwType, int nNowMs,
                            int nExceptConnection, int* pNext, int* pNewLead)
{
    m_nNowMs = nNowMs;
    const std::string who = std::string(m_chairs[nChair].kind == Chair::BOT ? "bot " : "") +
                            "chair=" + std::to_string(nChair);
    const std::string what = " type=" + Hex(dwType) + " ids=" + IdList(pCards, CARD_LIST_SIZE);
    // ValidatThrow fills this list, and everything after the check uses it in place of pCards, so
    // the table, the hand and the push agree on the same ids.
    int accepted[CARD_LIST_SIZE];
    ClearCardArray(accepted, CARD_LIST_SIZE);
    if (!IsPlaying() || TurnChair() != nChair ||
        !m_rules->ValidatThrow(nChair, pCards, CountValidCards(pCards, CARD_LIST_SIZE), dwType, accepted)) {
        Log("throw " + who + what + " refused");
        return false;
    }
    // Read before the play is recorded, because it describes the table the throw met.
    const bool bLead = (m_rules->Status() & STATUS_TO_BEAT) == 0;
    m_rules->RecordLastPlay(nChair, accepted, dwType);
    m_rules->ApplyBombBonus(nChair, accepted, dwType);
    m_rules->RemovePlayedCards(nChair, accepted);
    m_rules->MarkPlaying();
    // Asked after the cards have left the hand, so that a chair that just threw its last card
    // counts as finished. When the game is over the turn isn't advanced and the next chair stays
    // -1 in push and answer.
    const bool bOver = (m_rules->RecordFinisher(nChair) & FINISH_GAME_OVER) != 0;
    int nNewLead = 0, nNext = -1;
    if (!bOver)
        nNext = m_rules->AdvanceAfterPlay(&nNewLead);
    Log("throw " + who + what + " lead=" + (bLead ? "1" : "0") + " left=" +
        std::to_string(m_rules->CardsLeft(nChair)) + " accepted");
    // 85 words, of which 21 to 84 are card slots preset to -1, since 0 is a real card id. Throwing
    // cards 7 and 30 gives word 20 = 2, word 21 = 7, word 22 = 30 and -1 in the rest.
    std::vector<uint8_t> body(340, 0);
    for (int i = 21; i < 85; ++i)
        PutInt(body, i, -1);
    PutInt(body, 1, nChair);
    PutInt(body, 2, nNext);
    PutInt(body, 3, nNewLead);
    PutInt(body, 5, m_rules->CardsLeft(nChair));
    PutInt(body, 14, static_cast<int32_t>(dwType));
    PutInt(body, 15, bLead ? 1 : 0);
    int n = 0;
    // Packs the ids to the front, as the accepted list may have gaps.
    for (int i = 0; i < CARD_LIST_SIZE && n < HAND_SIZE; ++i)
        if (accepted[i] >= 0)
            PutInt(body, 21 + n++, accepted[i]);
    PutInt(body, 20, n);
    // Queued before FinishGame, so that clients see the last throw ahead of the result.
    PushToAll(221170, body, nExceptConnection);
    *pNext = nNext;
    *pNewLead = nNewLead;
    if (bOver)
        FinishGame(nNowMs);
    else
        ScheduleBot(nNowMs);
    return true;
}

bool CTestTable::ApplyPass(int nChair, int nNowMs, int nExceptConnection, int* pNext, int* pNewLead)
{
    m_nNowMs = nNowMs;
    const std::string who = std::string(m_chairs[nChair].kind == Chair::BOT ? "bot " : "") +
                            "chair=" + std::to_string(nChair);
    // A chair that leads may not pass.
    if (!IsPlaying() || TurnChair() != nChair || Leads()) {
        Log("pass " + who + " refused");
        return false;
    }
    int nNewLead = 0;
    // A pass changes nothing but the turn. The rules choose the next chair and say through
    // nNewLead whether the round ends and that chair leads.
    const int nNext = m_rules->AdvanceAfterPlay(&nNewLead);
    Log("pass " + who + " accepted");
    std::vector<uint8_t> body(40, 0);
    PutInt(body, 1, nChair);
    PutInt(body, 2, nNext);
    PutInt(body, 3, nNewLead);
    PushToAll(223100, body, nExceptConnection);
    *pNext = nNext;
    *pNewLead = nNewLead;
    ScheduleBot(nNowMs);
    return true;
}

CTestTable::Reply CTestTable::Throw(int nConnection, const uint8_t* pBody, int nLength, int nNowMs)
{
    Reply r;
    r.nCode = CODE_THROW_REFUSED;
    const int c = ChairOf(nConnection);
    if (c < 0 || !pBody || nLength < 104) {
        Log("throw chair=" + std::to_string(c) + " len=" + std::to_string(nLength) + " refused");
        return r;
    }
    // Only the ids the body holds, at most a hand's.
    int nCount = GetInt(pBody, 100);
    // The count in the body is not relied on: a body of 112 bytes that claims 50 cards gives (112
    // - 104) / 4 = 2, and a negative count gives 0.
    nCount = std::max(0, std::min({nCount, static_cast<int>(HAND_SIZE), (nLength - 104) / 4}));
    int cards[CARD_LIST_SIZE];
    ClearCardArray(cards, CARD_LIST_SIZE);
    for (int i = 0; i < nCount; ++i)
        cards[i] = GetInt(pBody, 104 + 4 * i);
    int nNext = -1, nNewLead = 0;
    // The type at byte 80 is what the client claims; ValidatThrow judges it together with the
    // cards.
    if (ApplyThrow(c, cards, static_cast<DWORD>(GetInt(pBody, 80)), nNowMs, nConnection, &nNext, &nNewLead)) {
        r.nCode = CODE_OK;
        r.body = TurnAnswer(nNext, nNewLead);
    }
    return r;
}

CTestTable::Reply CTestTable::Pass(int nConnection, int nNowMs)
{
    Reply r;
    r.nCode = CODE_PASS_REFUSED;
    const int c = ChairOf(nConnection);
    int nNext = -1, nNewLead = 0;
    if (c >= 0 && ApplyPass(c, nNowMs, nConnection, &nNext, &nNewLead)) {
        r.nCode = CODE_OK;
        r.body = TurnAnswer(nNext, nNewLead);
    } else if (c < 0) {
        // ApplyPass logs its own refusals, so only a connection without a chair needs a line here.
        Log("pass chair=-1 refused");
    }
    return r;
}

// A computer player: the hint search under the room's options (a lead, or
// the normal search against the table), else a pass; its throw is checked
// like any other.
void CTestTable::PlayBot(int nChair, int nNowMs)
{
    const std::vector<int> hand = Hand(nChair);
    HintSituation s = {};
    ClearCardArray(s.nToBeat, HAND_SIZE);
    ClearCardArray(s.nHand, HAND_SIZE);
    std::copy(hand.begin(), hand.begin() + std::min<size_t>(hand.size(), HAND_SIZE), s.nHand);
    const bool bLead = Leads();
    s.bLeading = bLead ? 1 : 0;
    // When following, the search needs the cards to beat, packed to the front, and how many cards
    // their owner has left.
    if (!bLead) {
        int k = 0;
        const int* last = m_rules->LastPlayCards();
        for (int i = 0; i < CARD_LIST_SIZE && k < HAND_SIZE; ++i)
            if (last[i] >= 0)
                s.nToBeat[k++] = last[i];
        s.nBeaterCardsLeft = m_rules->CardsLeft(m_rules->LastPlayChair());
    }
    s.dwRoomOptions = static_cast<int32_t>(m_dwRoomOptions);
    s.nHoldersLeft = m_rules->HoldersLeft();
    CPlayHint hint;
    hint.LoadSituation(s);
    int answer[HAND_SIZE];
    ClearCardArray(answer, HAND_SIZE);
    const int n = hint.SearchPlay(answer);
    int cards[CARD_LIST_SIZE];
    ClearCardArray(cards, CARD_LIST_SIZE);
    // The search comes first. If it finds nothing for a lead, the rules' automatic lead chooses;
    // when following, the list stays empty and the pass below is taken.
    if (n > 0) {
        std::copy(answer, answer + HAND_SIZE, cards);
    } else if (bLead && !hand.empty()) {
        int h[HAND_SIZE];
        ClearCardArray(h, HAND_SIZE);
        std::copy(hand.begin(), hand.begin() + std::min<size_t>(hand.size(), HAND_SIZE), h);
        m_rules->ChooseAutoLead(h, cards);
    }
    int nNext = -1, nNewLead = 0;
    if (CountValidCards(cards, CARD_LIST_SIZE) > 0) {
        PlayRecord rec;
        // The search gives cards only, while ApplyThrow wants their type as well, so the rules
        // name it from the cards.
        const DWORD dwType = m_rules->RecognizeCards(CARD_LIST_SIZE, cards, &rec);
        if (ApplyThrow(nChair, cards, dwType, nNowMs, 0, &nNext, &nNewLead))
            return;
    }
    // Reached with no play found or with a refused throw. Passing keeps the game going, because
    // only an accepted play or pass schedules the next turn.
    if (!bLead) {
        ApplyPass(nChair, nNowMs, 0, &nNext, &nNewLead);
        return;
    }
    // A lead nothing above found: the first card alone.
    ClearCardArray(cards, CARD_LIST_SIZE);
    // A leading chair can't pass, so something must be thrown or the turn would stay here.
    cards[0] = hand.empty() ? -1 : hand[0];
    PlayRecord rec;
    ApplyThrow(nChair, cards, m_rules->RecognizeCards(CARD_LIST_SIZE, cards, &rec), nNowMs, 0, &nNext,
               &nNewLead);
}

// One due time is enough for the table, since one chair has the turn. -1 means nothing to do: no
// game, or a client's turn, which waits for its request.
void CTestTable::ScheduleBot(int nNowMs)
{
    const int c = TurnChair();
    m_nBotDueMs = IsPlaying() && c >= 0 && c < kChairs && m_chairs[c].kind == Chair::BOT
                      ? nNowMs + m_nBotDelayMs
                      : -1;
}

void CTestTable::Tick(int nNowMs)
{
    m_nNowMs = nNowMs;
    for (auto it = m_answers.begin(); it != m_answers.end();) {
        if (nNowMs < it->nDueMs) {
            ++it;
            continue;
        }
        static const char* const kPhrases[] = {
#include "../../game/QuickPhrases.inc"
        };
        // Goes through the phrases in turn, whichever chair speaks. The list must hold at least 16
        // entries.
        const char* pPhrase = kPhrases[m_nAnswersGiven++ % 16];
        // The chair may have changed hands since the answer was queued; then it is dropped unsaid.
        if (m_chairs[it->nChair].kind == Chair::BOT)
            RelayChat(m_chairs[it->nChair].nUserId, 0, true, pPhrase, std::strlen(pPhrase));
        it = m_answers.erase(it);
    }
    AnswerQuitRequests(nNowMs);
    // Each play schedules the next; a tick ends with a game's result.
    const int nGames = m_nGamesFinished;
    // With a bot delay of 0, several computer players can play within one tick. The check on the
    // game count stops at a result: four computer players start the next game at once, and the
    // loop could go on without end.
    while (m_nBotDueMs >= 0 && nNowMs >= m_nBotDueMs && m_nGamesFinished == nGames) {
        const int c = TurnChair();
        // Cleared before the play, because PlayBot sets the next due time through ScheduleBot;
        // clearing it afterwards would lose that.
        m_nBotDueMs = -1;
        if (IsPlaying() && c >= 0 && c < kChairs && m_chairs[c].kind == Chair::BOT)
            PlayBot(c, nNowMs);
    }
}

// The earliest time at which Tick has work, or -1 for none: no bot due, a chat answer at 900 and a
// quit answer at 750 give 750.
int CTestTable::NextEventMs() const
{
    int nNext = m_nBotDueMs;
    for (const BotAnswer& a : m_answers)
        if (nNext < 0 || a.nDueMs < nNext)
            nNext = a.nDueMs;
    for (const QuitAnswer& a : m_quitAnswers)
        if (nNext < 0 || a.nDueMs < nNext)
            nNext = a.nDueMs;
    return nNext;
}

// --- The end of a game ----------------------------------------------------------------------

void CTestTable::FinishGame(int nNowMs)
{
    GameResultRecord rec = {};
    m_rules->BuildResultRecord(&rec, 0, 0);
    // The players' scores follow the record as the rules built it. The fee notice and the script
    // below change what is sent, logged and kept, not these scores.
    m_rules->ApplyResultToPlayers(&rec);
    if (m_nFeeNotice != 0) {
        rec.nFeeRule = 8;
        rec.nFeeNotice[0] = 0;
        rec.nFeeNotice[1] = m_nFeeNotice;
        for (int c = 0; c < kChairs; ++c)
            rec.nFeeNotice[2 + c] = m_nFeeNotice;
    }
    // A script replaces its fields even where they are zero, and it serves one game: it is reset
    // right after use.
    if (m_script.bSet) {
        rec.dwFinishFlags = m_script.nFlags;
        rec.nSettleMultiplier = m_script.nMultiplier;
        rec.nFeeRule = m_script.nFeeRule;
        for (int c = 0; c < kChairs; ++c)
            rec.nMemberChange[c] = m_script.anMembers[c];
        m_script = ResultScript();
    }
    m_lastResult = rec;
    ++m_nGamesFinished;
    std::string diffs, deposits, members, bonus;
    // Summed over the four score changes so that a log line shows at a glance whether the game
    // balanced out; wider than int, so the sum can't overflow.
    long long nSum = 0;
    for (int c = 0; c < kChairs; ++c) {
        const std::string sep = c ? "," : "";
        diffs += sep + std::to_string(rec.nScoreDiff[c]);
        deposits += sep + std::to_string(rec.nDepositDiff[c]);
        members += sep + std::to_string(rec.nMemberChange[c]);
        bonus += sep + std::to_string(rec.nBonusUnits[c]);
        nSum += rec.nScoreDiff[c];
    }
    Log("result game=" + std::to_string(m_nGamesFinished) + " flags=" + Hex(rec.dwFinishFlags) +
        " diffs=" + diffs + " sum=" + std::to_string(nSum) + " deposits=" + deposits + " members=" + members +
        " bonus=" + bonus + " mult=" + std::to_string(rec.nSettleMultiplier) + " fee=" +
        std::to_string(rec.nFeeRule));
    std::vector<uint8_t> body(sizeof rec);
    std::memcpy(body.data(), &rec, sizeof rec);
    PushToAll(211080, body, 0);
    // Must precede TryStart, which may begin the next game at once.
    m_rules->ChooseNextGameChairs(0, 0);
    for (Chair& ch : m_chairs)
        ch.bReady = ch.kind == Chair::BOT;
    // Drops any old due time before TryStart, as a new game sets its own. With four computer
    // players the next game starts right here; otherwise the table waits for the clients.
    m_nBotDueMs = -1;
    TryStart(nNowMs);
}

void CTestTable::DropWatcher(int nConnection)
{
    // Removes every entry of the connection, and does nothing when there is none.
    m_watchers.erase(std::remove_if(m_watchers.begin(), m_watchers.end(),
                                    [&](const Watcher& w) { return w.nConnection == nConnection; }),
                     m_watchers.end());
}

void CTestTable::Leave(int nConnection, int nNowMs)
{
    m_nNowMs = nNowMs;
    DropWatcher(nConnection);
    const int c = ChairOf(nConnection);
    if (c >= 0)
        LeaveChair(c, nConnection);
}

void CTestTable::Leave(int nConnection, int nUserId, int nChair, int nNowMs)
{
    m_nNowMs = nNowMs;
    // A connection at this table may also take out another chair, if it names the chair and the
    // user sitting there. HasConnection keeps out connections that aren't at this table. Its own
    // chair, or a mismatch, goes the ordinary way below.
    if (nChair >= 0 && nChair < kChairs && m_chairs[nChair].kind != Chair::EMPTY &&
        m_chairs[nChair].nUserId == nUserId && ChairOf(nConnection) != nChair && HasConnection(nConnection)) {
        LeaveChair(nChair, nConnection);
        return;
    }
    Leave(nConnection, nNowMs);
}

void CTestTable::LeaveChair(int c, int nExceptConnection)
{
    // A game can't go on with a chair missing, so it ends without a result and is not counted in
    // m_nGamesFinished.
    if (IsPlaying()) {
        Log("game ended: chair=" + std::to_string(c) + " left");
        m_rules->Reset(FALSE);
        m_nBotDueMs = -1;
    }
    // Kept aside, since the chair is cleared before the log line and the push need the id.
    const int nUserId = m_chairs[c].nUserId;
    // Guests were never added to the rules, so there is nothing to remove for them.
    if (m_chairs[c].kind != Chair::GUEST)
        m_rules->RemovePlayer(nUserId, TRUE);
    m_chairs[c] = Chair();
    m_anQuitRequests[c] = 0;
    Log("leave user=" + std::to_string(nUserId) + " chair=" + std::to_string(c));
    std::vector<uint8_t> body(32, 0);
    PutInt(body, 0, nUserId);
    PutInt(body, 1, c);
    PutInt(body, 7, m_nTableNo);
    PushToAll(211010, body, nExceptConnection);
    // StartGame cleared the ready flags. If the game was cut short here, FinishGame doesn't run to
    // set them again, and the table could not start with these computer players.
    for (Chair& ch : m_chairs)
        if (ch.kind == Chair::BOT)
            ch.bReady = true;
}

void CTestTable::Disconnected(int nConnection)
{
    DropWatcher(nConnection);
    const int c = ChairOf(nConnection);
    if (c < 0)
        return;
    // Between games a lost connection gives up the chair. During a game the chair keeps its user
    // and hand, so that Enter can recognize the player when it returns.
    if (!IsPlaying()) {
        Leave(nConnection, m_nNowMs);
        return;
    }
    // 0 marks the client as away: pushes pass it over, and ChairOf finds no connection for it.
    m_chairs[c].nConnection = 0;
    Log("away chair=" + std::to_string(c));
}

// --- Side paths ------------------------------------------------------------------------

void CTestTable::AskSeeCards(int nConnection)
{
    for (const Watcher& w : m_watchers) {
        if (w.nConnection != nConnection)
            continue;
        const Chair& ch = m_chairs[w.nChair];
        Log("see-cards ask watcher=" + std::to_string(w.nUserId) + " chair=" + std::to_string(w.nChair));
        // The question reaches a connected client only. For a computer player or a client that is
        // away there is just the log line.
        if (ch.kind == Chair::CLIENT && ch.nConnection) {
            std::vector<uint8_t> body(32, 0);
            PutInt(body, 0, w.nUserId);
            m_pushes.push_back({ch.nConnection, 221050, body});
        }
        return;
    }
}

void CTestTable::PermitSeeCards(int nConnection, const uint8_t* pBody, int nLength)
{
    const int c = ChairOf(nConnection);
    if (c < 0 || nLength < 24)
        return;
    const int nWatcher = GetInt(pBody, 16);
    const int nAllow = GetInt(pBody, 20);
    Log("see-cards permit chair=" + std::to_string(c) + " watcher=" + std::to_string(nWatcher) +
        " allow=" + std::to_string(nAllow));
    std::vector<uint8_t> changed(24, 0);
    PutInt(changed, 0, m_chairs[c].nUserId);
    PutInt(changed, 4, nWatcher);
    PutInt(changed, 5, nAllow);
    // The sender writes its own line.
    PushToAll(221160, changed, nConnection);
    // A refusal is announced like a permission, but no cards follow.
    if (!nAllow)
        return;
    for (const Watcher& w : m_watchers) {
        // The watcher must sit behind the very chair that permits, so a player can show no hand
        // but its own.
        if (w.nUserId != nWatcher || w.nChair != c)
            continue;
        const std::vector<int> hand = Hand(c);
        // Unused slots stay 0, which is also a valid card id, so the count in word 2 tells how
        // many are real.
        std::vector<uint8_t> shown(4 * (3 + HAND_SIZE), 0);
        PutInt(shown, 1, c);
        PutInt(shown, 2, static_cast<int32_t>(hand.size()));
        for (size_t i = 0; i < hand.size() && i < HAND_SIZE; ++i)
            PutInt(shown, 3 + static_cast<int>(i), hand[i]);
        m_pushes.push_back({w.nConnection, 221200, shown});
    }
}

void CTestTable::PushQuitRequest(int nUserId, const uint8_t* pReason, int nReasonLength, int nExceptConnection)
{
    std::vector<uint8_t> body(80, 0);
    PutInt(body, 0, nUserId);
    // At most 63 bytes go into bytes 16 to 79, which leaves the last byte zero as terminator.
    // Without a reason the field stays empty.
    if (pReason)
        std::memcpy(body.data() + 16, pReason, static_cast<size_t>(std::min(std::max(nReasonLength, 0), 63)));
    PushToPlayers(401006, body, nExceptConnection);
}

void CTestTable::AskQuit(int nConnection, const uint8_t* pBody, int nLength, int nNowMs)
{
    const int c = ChairOf(nConnection);
    if (c < 0)
        return;
    const uint8_t* pReason = nLength > 16 ? pBody + 16 : nullptr;
    const int nReason = pReason ? static_cast<int>(strnlen(reinterpret_cast<const char*>(pReason),
                                                           static_cast<size_t>(std::min(nLength - 16, 64))))
                                : 0;
    // PrepareTable data for returning clients comes from this count: TableInfoFor writes it per
    // chair. A new game or a new occupant starts from 0 again.
    ++m_anQuitRequests[c];
    // The reason on one log line.
    std::string strReason(reinterpret_cast<const char*>(pReason ? pReason : pBody), static_cast<size_t>(nReason));
    // A line break in the reason would split the log line. The cast to unsigned matters: with a
    // signed char, the bytes of Chinese text would be negative and turn into '?'.
    for (char& ch : strReason)
        if (static_cast<unsigned char>(ch) < 0x20)
            ch = '?';
    Log("quit ask chair=" + std::to_string(c) + " count=" + std::to_string(m_anQuitRequests[c]) +
        " reason=" + strReason);
    PushQuitRequest(m_chairs[c].nUserId, pReason, nReason, nConnection);
    // Computer players set to answer do so later, through Tick. The answer is fixed now, so
    // changing the setting afterwards doesn't affect a request under way.
    for (int b = 0; b < kChairs; ++b)
        if (m_chairs[b].kind == Chair::BOT && m_anBotQuitAnswer[b] != QUIT_ANSWER_NONE)
            m_quitAnswers.push_back(
                {nNowMs + QUIT_ANSWER_MS, b, m_chairs[c].nUserId, m_anBotQuitAnswer[b] == QUIT_ANSWER_YES});
}

bool CTestTable::SetBotQuitAnswer(int nChair, int nAnswer)
{
    // The range test relies on QUIT_ANSWER_NONE being the lowest value and QUIT_ANSWER_NO the
    // highest. The setting belongs to the chair and outlasts its occupant.
    if (nChair < 0 || nChair >= kChairs || nAnswer < QUIT_ANSWER_NONE || nAnswer > QUIT_ANSWER_NO)
        return false;
    m_anBotQuitAnswer[nChair] = nAnswer;
    return true;
}

void CTestTable::AnswerQuitRequests(int nNowMs)
{
    std::vector<QuitAnswer> due;
    // Moves the due answers to the front, with both groups in their old order, so that answers go
    // out in the order of the requests.
    auto firstLater = std::stable_partition(m_quitAnswers.begin(), m_quitAnswers.end(),
                                            [&](const QuitAnswer& a) { return a.nDueMs <= nNowMs; });
    due.assign(m_quitAnswers.begin(), firstLater);
    m_quitAnswers.erase(m_quitAnswers.begin(), firstLater);
    for (const QuitAnswer& a : due) {
        // A client may have taken the chair in the meantime; it must answer for itself.
        if (m_chairs[a.nChair].kind != Chair::BOT)
            continue;
        Log("quit answer bot chair=" + std::to_string(a.nChair) + " requester=" + std::to_string(a.nRequester) +
            " agree=" + std::to_string(a.bAgree ? 1 : 0));
        std::vector<uint8_t> body(40, 0);
        PutInt(body, 0, m_chairs[a.nChair].nUserId);
        PutInt(body, 4, a.nRequester);
        PutInt(body, 5, a.bAgree ? 1 : 0);
        PushToPlayers(401007, body, 0);
    }
}

// Sends the push of a client's request, but raises no count and asks no other computer player.
bool CTestTable::BotAskQuit(int nChair, const std::string& strReason)
{
    if (nChair < 0 || nChair >= kChairs || m_chairs[nChair].kind != Chair::BOT)
        return false;
    Log("quit ask bot chair=" + std::to_string(nChair));
    PushQuitRequest(m_chairs[nChair].nUserId, reinterpret_cast<const uint8_t*>(strReason.data()),
                    static_cast<int>(strReason.size()), 0);
    return true;
}

void CTestTable::AnswerQuit(int nConnection, const uint8_t* pBody, int nLength)
{
    const int c = ChairOf(nConnection);
    if (c < 0 || nLength < 24)
        return;
    const int nRequester = GetInt(pBody, 16);
    const int nAgree = GetInt(pBody, 20);
    Log("quit answer chair=" + std::to_string(c) + " requester=" + std::to_string(nRequester) +
        " agree=" + std::to_string(nAgree));
    // Same layout as a computer player's answer. The agree word is passed on as it came, and
    // nothing here ends the game over it.
    std::vector<uint8_t> body(40, 0);
    PutInt(body, 0, m_chairs[c].nUserId);
    PutInt(body, 4, nRequester);
    PutInt(body, 5, nAgree);
    PushToAll(401007, body, nConnection);
}

// --- Records and answers ------------------------------------------------------------------

// What the client reads of the table record besides the rules' builder.
std::vector<uint8_t> CTestTable::TableInfoFor(int nChair, bool bHide)
{
    std::vector<uint8_t> body(sizeof(TableInfoRecord), 0);
    // The builder runs first, because the loop below overwrites four of its words.
    m_rules->BuildTableInfo(body.data(), static_cast<int>(body.size()), nChair, bHide ? TRUE : FALSE);
    // The client reads words 15..18 as the quit requests made per chair.
    for (int c = 0; c < kChairs; ++c)
        PutInt(body, 15 + c, m_anQuitRequests[c]);
    return body;
}

CTestTable::Reply CTestTable::GameData(int nConnection, int nNowMs)
{
    m_nNowMs = nNowMs;
    Reply r;
    int c = ChairOf(nConnection);
    bool bHide = false;
    // A watcher sees the table from the chair it watches, with the hide flag set.
    if (c < 0) {
        for (const Watcher& w : m_watchers)
            if (w.nConnection == nConnection)
                c = w.nChair;
        bHide = true;
    }
    r.body = TableInfoFor(c, bHide);
    return r;
}

// 201130: the room's options word as the body either way.
CTestTable::Reply CTestTable::RunningQuery() const
{
    Reply r;
    r.nCode = IsPlaying() ? CODE_RUNNING : CODE_OK;
    r.body.assign(4, 0);
    PutInt(r.body, 0, static_cast<int32_t>(m_dwRoomOptions));
    return r;
}

// Queues only; the pushes leave when the owner calls TakePushes. Connection 0 excludes nobody,
// because chairs with 0 are skipped anyway.
void CTestTable::PushToAll(int nId, const std::vector<uint8_t>& body, int nExceptConnection)
{
    for (const Chair& ch : m_chairs)
        if (ch.kind == Chair::CLIENT && ch.nConnection && ch.nConnection != nExceptConnection)
            m_pushes.push_back({ch.nConnection, nId, body});
    for (const Watcher& w : m_watchers)
        if (w.nConnection != nExceptConnection)
            m_pushes.push_back({w.nConnection, nId, body});
}

// Like PushToAll without the watchers, for the quit messages that concern the seated players.
void CTestTable::PushToPlayers(int nId, const std::vector<uint8_t>& body, int nExceptConnection)
{
    for (const Chair& ch : m_chairs)
        if (ch.kind == Chair::CLIENT && ch.nConnection && ch.nConnection != nExceptConnection)
            m_pushes.push_back({ch.nConnection, nId, body});
}

std::vector<CTestTable::Push> CTestTable::TakePushes()
{
    // The swap empties the queue, so each push is handed out once, in the order it was queued.
    std::vector<Push> out;
    out.swap(m_pushes);
    return out;
}

std::vector<std::string> CTestTable::TakeLog()
{
    std::vector<std::string> out;
    out.swap(m_log);
    return out;
}

void CTestTable::Log(const std::string& line) { m_log.push_back("table=" + std::to_string(m_nTableNo) + " " + line); }

std::string CTestTable::Describe() const
{
    std::ostringstream out;
    // The type is shown only while there is a play to beat, else 0. A leading chair shows "-" for
    // the cards.
    out << "status " << Hex(m_rules->Status()) << " turn " << TurnChair() << " leads " << (Leads() ? 1 : 0)
        << " type " << Hex(IsPlaying() && !Leads() ? m_rules->LastPlayType() : 0) << " beat "
        << (Leads() ? "-" : IdList(m_rules->LastPlayCards(), CARD_LIST_SIZE));
    for (int c = 0; c < kChairs; ++c) {
        const std::vector<int> h = Hand(c);
        out << " hand" << c << " " << IdList(h.data(), static_cast<int>(h.size()));
    }
    out << " games " << m_nGamesFinished;
    return out.str();
}
