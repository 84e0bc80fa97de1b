/*
 * Checks how a table's player records become list rows, menu texts and call requests, and how
 * server result bodies change those records. Each test builds a small game state whose seats and
 * watchers are filled by hand, then passes that state, with a record or a raw byte body, to the
 * function under test. Bodies are assembled at fixed byte offsets, so these tests also pin the
 * wire layout. Since applying a game result changes the seats in place, tests that expect
 * untouched values start from a fresh state.
 */
#include "PlayerRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const int kOwnUser = 5000;
const int kAnonymousFlag = 1 << 3;
const int kSilverOption = 1 << 2;

// The record starts zeroed and strncpy writes at most size - 1 bytes, so both texts stay
// terminated. Score 100 and silver 1000 are the values later tests look for when a record must not
// have been touched.
PlayerRecord Record(int nUserId, int nChair, const char* pszName, int nWatcher = 0)
{
    PlayerRecord r = {};
    r.nUserId = nUserId;
    r.nChairNo = nChair;
    r.nWatcher = nWatcher;
    std::strncpy(r.szName, pszName, sizeof r.szName - 1);
    std::strncpy(r.szLevelName, "新手", sizeof r.szLevelName - 1);
    r.nScore = 100;
    r.nSilver = 1000;
    return r;
}

// Own user 5000 at chair 1 (or watching chair 2), seats 6000, 7000, 8000 at
// chairs 0, 2, 3, a watcher 9000 of chair 2.
class State : public CGameState {
public:
    explicit State(int nWatcher = 0, int nFlags = 0, int nOptions = 0) : CGameState("Tesk", 31324, 11, 3)
    {
        CString line;
        // The fields follow the hall's launch line: game, host, room 33, hall window, value, user,
        // table 4, chair, watcher, relaunched, title, port, options, flags, extra. A seated own
        // user gets chair 1, a watching one chair 2.
        line.Format("1007|host|33|1|0|%d|4|%d|%d|0|T|0|%d|%d|0", kOwnUser, nWatcher ? 2 : 1, nWatcher, nOptions,
                    nFlags);
        // A constructor cannot use gtest's ASSERT macros, because they return from the function; a
        // refused line is reported and the setup goes on.
        EXPECT_TRUE(ApplyHallCommandLine(line));
        // The array index equals the chair number stored in the record, which lets a watcher's
        // nChairNo lead to the seat he watches.
        m_seats[0] = Record(6000, 0, "zhao");
        m_seats[2] = Record(7000, 2, "sun");
        m_seats[3] = Record(8000, 3, "li");
        if (nWatcher)
            m_watchers[0] = Record(kOwnUser, 2, "qian", 1);
        else
            m_seats[1] = Record(kOwnUser, 1, "qian");
        // Slot 1 holds 9000 whether or not the own user takes slot 0, so GetWatcherRecord(1) is
        // the same person in each variant.
        m_watchers[1] = Record(9000, 2, "zhou", 1);
    }
};

// Grows the body with zeros when the value would not fit: a 4-byte value at offset 20 of an empty
// body makes it 24 bytes long. Copying bytes avoids any alignment demand on the offset.
template <typename T>
void Put(std::vector<BYTE>& body, size_t nOffset, const T& v)
{
    if (body.size() < nOffset + sizeof v)
        body.resize(nOffset + sizeof v);
    std::memcpy(body.data() + nOffset, &v, sizeof v);
}

// A GameResultRecord of 1152 bytes for chairs 0..7: before 100c + 10 and
// 1000c, differences c + 1 and -(c + 1), level id 20 + c, text "级c".
std::vector<BYTE> ResultRecord(int nChairCount)
{
    std::vector<BYTE> body(1152, 0);
    Put<int32_t>(body, 8, nChairCount);
    for (int c = 0; c < 8; ++c) {
        // The offsets count 4-byte ints, eight per array: 4 * 40 is byte 160, 4 * 48 is byte 192.
        // The last int array starts at 4 * 96 = 384 and ends at 416, just where the 16-byte level
        // texts begin.
        Put<int32_t>(body, 4 * (40 + c), 100 * c + 10);
        Put<int32_t>(body, 4 * (48 + c), 1000 * c);
        Put<int32_t>(body, 4 * (72 + c), c + 1);
        Put<int32_t>(body, 4 * (80 + c), -(c + 1));
        Put<int32_t>(body, 4 * (96 + c), 20 + c);
        std::string text = "级" + std::to_string(c);
        std::memcpy(body.data() + 416 + 16 * c, text.data(), text.size());
    }
    return body;
}

} // namespace


TEST(PlayerRows, CellsShowTheRecordAndAWatchersSeatPlayer)
{
    State state;
    PlayerRowCells seat = MakePlayerRowCells(state, *state.GetSeatRecord(0));
    EXPECT_EQ("zhao", std::string(seat.strName));
    EXPECT_EQ("新手", std::string(seat.strLevel));
    EXPECT_EQ("100", std::string(seat.strScore));
    EXPECT_EQ("1000", std::string(seat.strSilver));
    EXPECT_TRUE(seat.strWatched.IsEmpty());
    // Watcher 9000 has chair 2 in his record, so the watched column takes the name from seat 2.
    EXPECT_EQ("sun", std::string(MakePlayerRowCells(state, *state.GetWatcherRecord(1)).strWatched));
    // A watcher of a chair outside the seats watches nobody.
    PlayerRecord stray = Record(9100, 12, "stray", 1);
    EXPECT_TRUE(MakePlayerRowCells(state, stray).strWatched.IsEmpty());
    // A name filling its field has no zero.
    PlayerRecord full = Record(9200, 0, "");
    // All bytes of the field are 'x'. A length of exactly 32 shows that the copy ends at the
    // field's size instead of running on into the fields behind it.
    std::memset(full.szName, 'x', sizeof full.szName);
    EXPECT_EQ(32, MakePlayerRowCells(state, full).strName.GetLength());
}

TEST(PlayerRows, WhoGetsARow)
{
    State plain;
    State anonymousSeat(0, kAnonymousFlag);
    State anonymousWatcher(1, kAnonymousFlag);
    PlayerRecord noName = Record(6100, 0, "");
    PlayerRecord noUser = Record(0, 0, "x");
    // Rows keep references to the states and pointers to records inside them, so the states are
    // named locals that outlive the table.
    struct Row {
        const char* label;
        const CGameState& state;
        const PlayerRecord* pRecord;
        BOOL shown;
    } rows[] = {
        {"missing", plain, nullptr, FALSE},
        {"user 0", plain, &noUser, FALSE},
        {"no name", plain, &noName, FALSE},
        {"seat", plain, plain.GetSeatRecord(0), TRUE},
        {"watcher", plain, plain.GetWatcherRecord(1), TRUE},
        {"anonymous, another seat", anonymousSeat, anonymousSeat.GetSeatRecord(0), FALSE},
        {"anonymous, a watcher", anonymousSeat, anonymousSeat.GetWatcherRecord(1), FALSE},
        {"anonymous, himself", anonymousSeat, anonymousSeat.GetSeatRecord(1), TRUE},
        {"anonymous, watcher's list", anonymousWatcher, anonymousWatcher.GetSeatRecord(0), TRUE},
    };
    // Taken together: a row needs a record with a user id and a name. With the anonymous flag a
    // seated user sees just himself, while a watching user still sees the seats.
    for (const Row& r : rows)
        EXPECT_EQ(r.shown, IsPlayerRowShown(r.state, r.pRecord)) << r.label;
}

TEST(PlayerRows, SeatsStandInChairOrderAboveTheWatchers)
{
    // Inserting 6000 (0), 9000 (watcher), 8000 (3), the own 5000 (1),
    // 7000 (2) and a second watcher, each at the place the rule gives.
    State state;
    PlayerRecord second = Record(9300, 1, "wu", 1);
    std::vector<const PlayerRecord*> order = {state.GetSeatRecord(0), state.GetWatcherRecord(1),
                                              state.GetSeatRecord(3), state.GetSeatRecord(1),
                                              state.GetSeatRecord(2), &second};
    std::vector<int> users;
    std::vector<PlayerRowKey> rows;
    for (const PlayerRecord* p : order) {
        // The keys in rows and the ids in users are inserted at the same index and so stay
        // parallel. The positions come out as 0, 1, 1, 1, 2, 5: 8000 slips in before the watcher,
        // then 5000 and 7000 before 8000. The last watcher goes to the end although his chair 1 is
        // below 9000's chair 2, since watchers keep their order of arrival.
        int n = PlayerRowPosition(rows, *p);
        rows.insert(rows.begin() + n, PlayerRowKeyOf(*p));
        users.insert(users.begin() + n, p->nUserId);
    }
    EXPECT_EQ((std::vector<int>{6000, 5000, 7000, 8000, 9000, 9300}), users);
    // A seat joining later goes above every watcher, even at the highest chair.
    std::vector<PlayerRowKey> watchersOnly = {{TRUE, 0}, {TRUE, 3}};
    // A key is {watcher, chair}. Comparing chairs alone would put chair 3 behind the watcher of
    // chair 0; the watcher flag decides first.
    EXPECT_EQ(0, PlayerRowPosition(watchersOnly, Record(1, 3, "late")));
    EXPECT_EQ(0, PlayerRowPosition({}, Record(1, 3, "first")));
}

// The count comes from the body and is limited to the eight chairs the arrays hold: 9 and
// 0x7FFFFFFF both give chairs 0 to 7, while zero and negative counts give none.
TEST(PlayerRows, GameResultWritesTheSeatsOfItsChairCount)
{
    struct Row {
        int nCount;
        std::vector<int> chairs;
    } rows[] = {
        {4, {0, 1, 2, 3}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0x7FFFFFFF, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, {}},
        {-3, {}},
    };
    for (const Row& r : rows) {
        // A new state per row, because a result overwrites the seats and would hide a chair the
        // next count failed to write.
        State state;
        std::vector<BYTE> body = ResultRecord(r.nCount);
        EXPECT_EQ(r.chairs, ApplyGameResultToSeats(state, NotifyBody(body.data(), (int)body.size())))
            << "count " << r.nCount;
        for (int c : r.chairs) {
            const PlayerRecord& seat = *state.GetSeatRecord(c);
            EXPECT_EQ(20 + c, seat.nLevelId);
            EXPECT_EQ("级" + std::to_string(c), std::string(seat.szLevelName));
            // The new score is the body's earlier score plus its difference, and the seat's own
            // 100 plays no part: chair 2 gets 210 + 3 = 213. Silver works alike, 2000 - 3 = 1997.
            EXPECT_EQ(100 * c + 10 + c + 1, seat.nScore);
            EXPECT_EQ(1000 * c - (c + 1), seat.nSilver);
        }
    }
    // The watchers' records stay untouched by a count of 9.
    State state;
    std::vector<BYTE> body = ResultRecord(9);
    ApplyGameResultToSeats(state, NotifyBody(body.data(), (int)body.size()));
    // A ninth chair would be index 8, beyond the seats; the watcher's id and score show that
    // nothing was written there.
    EXPECT_EQ(9000, state.GetWatcherRecord(1)->nUserId);
    EXPECT_EQ(100, state.GetWatcherRecord(1)->nScore);
}

TEST(PlayerRows, GameResultStaysWithinTheBodyAndTheIntRange)
{
    State state;
    std::vector<BYTE> body = ResultRecord(4);
    Put<int32_t>(body, 4 * 40, 0x7FFFFFF0);
    // 0x7FFFFFF0 + 0x100 exceeds the int range, so the sum must stop at 0x7FFFFFFF instead of
    // wrapping to a negative score.
    Put<int32_t>(body, 4 * 72, 0x100);
    // A level text filling its 16 bytes keeps the record's terminator.
    std::memset(body.data() + 416 + 16, 'a', 16);
    // Cut inside chair 2's level text: chairs 0 and 1 only.
    NotifyBody cut(body.data(), 416 + 16 * 2 + 8);
    // The body ends at byte 456. Chair 2's text covers 448 to 463, so the chair is skipped as a
    // whole, its score included, though its numbers lie inside the body.
    EXPECT_EQ((std::vector<int>{0, 1}), ApplyGameResultToSeats(state, cut));
    EXPECT_EQ(0x7FFFFFFF, state.GetSeatRecord(0)->nScore);
    // Sixteen 'a' without a zero become fifteen plus the terminator.
    EXPECT_EQ(15u, std::strlen(state.GetSeatRecord(1)->szLevelName));
    EXPECT_EQ(100, state.GetSeatRecord(2)->nScore);
}

TEST(PlayerRows, AnonymousSeatAppliesOnlyItsOwnChair)
{
    State state(0, kAnonymousFlag);
    std::vector<BYTE> body = ResultRecord(4);
    // The count admits four chairs, but a seated anonymous user has just his own chair 1 applied.
    EXPECT_EQ(std::vector<int>{1}, ApplyGameResultToSeats(state, NotifyBody(body.data(), (int)body.size())));
    EXPECT_EQ(100, state.GetSeatRecord(0)->nScore);
    State watcher(1, kAnonymousFlag);
    // Watching lifts that limit, and all four chairs are written.
    EXPECT_EQ(4u, ApplyGameResultToSeats(watcher, NotifyBody(body.data(), (int)body.size())).size());
}

TEST(PlayerRows, ScoresUpdateTakesAtMostTwentyWholeKnownEntries)
{
    // Builds a 20-byte head with the count at 0, then entries of 52 bytes that start with the user
    // id. The count is passed apart from the users so that the two can disagree.
    auto Body = [](int nCount, const std::vector<int>& users) {
        std::vector<BYTE> body(20 + 52 * users.size(), 0);
        Put<int32_t>(body, 0, nCount);
        for (size_t i = 0; i < users.size(); ++i)
            Put<int32_t>(body, 20 + 52 * i, users[i]);
        return body;
    };
    State state;
    struct Row {
        const char* label;
        std::vector<BYTE> body;
        // The cut case uses 20 + 52 + 51 = 123 bytes, one short of two whole entries, so only 6000
        // is taken.
        size_t nCut; // 0: whole
        std::vector<int> users;
    } rows[] = {
        {"known only", Body(3, {6000, 1234, 9000}), 0, {6000, 9000}},
        {"count below the entries", Body(1, {6000, 7000}), 0, {6000}},
        {"count above the body", Body(5, {6000, 7000}), 0, {6000, 7000}},
        {"a cut entry", Body(2, {6000, 7000}), 20 + 52 + 51, {6000}},
        {"negative count", Body(-1, {6000}), 0, {}},
        {"empty body", {}, 0, {}},
    };
    for (Row& r : rows) {
        int n = r.nCut ? (int)r.nCut : (int)r.body.size();
        EXPECT_EQ(r.users, ScoresUpdateUsers(state, NotifyBody(r.body.data(), n))) << r.label;
    }
    std::vector<int> many(25, 7000);
    // Twenty-five entries name the same known user: the limit is 20 and repeats are not merged.
    // The temporary body lives until the end of the full expression, long enough for the view into
    // it.
    EXPECT_EQ(20u, ScoresUpdateUsers(state, NotifyBody(Body(25, many).data(), 20 + 52 * 25)).size());

    // Anonymous seat: the entry at the own chair's position, with the own id.
    State anonymous(0, kAnonymousFlag);
    // The own chair is 1, so the entry at index 1 is the one looked at, and it carries the own id.
    std::vector<BYTE> mine = Body(4, {6000, kOwnUser, 7000, 8000});
    EXPECT_EQ(std::vector<int>{kOwnUser}, ScoresUpdateUsers(anonymous, NotifyBody(mine.data(), (int)mine.size())));
    // Here the own id stands at index 0. Both position and id must match, so nothing is taken.
    std::vector<BYTE> other = Body(4, {kOwnUser, 6000, 7000, 8000});
    EXPECT_TRUE(ScoresUpdateUsers(anonymous, NotifyBody(other.data(), (int)other.size())).empty());
}

TEST(PlayerRows, MenuTextsAndTheCallItem)
{
    State seated;
    State watching(1);
    State silver(0, 0, kSilverOption);
    PlayerRowCells cells = {"zhao", "新手", "100", "1000", ""};
    // The menu texts are made from the cells with a label before and a unit behind; the user id
    // serves to decide on the call item.
    PlayerMenuModel m = BuildPlayerMenuModel(seated, 6000, cells);
    EXPECT_EQ("级别：新手", std::string(m.strLevel));
    EXPECT_EQ("积分：100分", std::string(m.strScore));
    EXPECT_EQ("银子：1000两", std::string(m.strSilver));
    EXPECT_EQ("zhao", std::string(m.strTitle));
    EXPECT_FALSE(m.bSilverFirst);
    // The same cells in a room with the silver option: only the order of the two lines changes.
    EXPECT_TRUE(BuildPlayerMenuModel(silver, 6000, cells).bSilverFirst);

    struct Row {
        const char* label;
        const CGameState& state;
        int nUserId;
        BOOL greyed;
    } rows[] = {
        {"another seat", seated, 6000, FALSE},
        {"oneself", seated, kOwnUser, TRUE},
        {"a watcher", seated, 9000, TRUE},
        {"the own player watches", watching, 6000, TRUE},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.greyed, BuildPlayerMenuModel(r.state, r.nUserId, cells).bCallGreyed) << r.label;

    // Calling needs a user seated at the table: 1234 is not there, and a seated anonymous user may
    // not call even a known seat.
    EXPECT_TRUE(CanCallPlayer(seated, 6000));
    EXPECT_FALSE(CanCallPlayer(seated, 1234));
    EXPECT_FALSE(CanCallPlayer(State(0, kAnonymousFlag), 6000));
}

TEST(PlayerRows, LineRecordNamesTheOwnSeatAndTheUser)
{
    State state;
    PlayerLineRecord r = MakePlayerLineRecord(state, 7000, 2);
    // Ten 4-byte ints make 40 bytes, the length the call request has on the wire.
    EXPECT_EQ(40u, sizeof r);
    // The order is own user, room, table, own chair, then the target user and his chair, followed
    // by four zeros.
    EXPECT_EQ((PlayerLineRecord{kOwnUser, 33, 4, 1, 7000, 2, 0, 0, 0, 0}), r);
}
