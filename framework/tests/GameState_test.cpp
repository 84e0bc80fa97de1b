/*
 * Checks how CGameState takes in its launch line, the hall's start data and later server messages.
 * The tests lay out raw byte blocks, feed them in and read the result back through the getters.
 * The launch line has to come first, because start data are accepted only when the own record
 * agrees with it; TestState does this in its constructor and also plays the part of the game.
 * EnterDataBuilder makes the start data, while Put and Wire make the server bodies. Some tests run
 * many steps on one object, so later steps rely on values that earlier ones left.
 */
#include "GameState.h"

#include "ZflSystem.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// TestState puts this id in its launch line, so a record with this id is the own one.
const int kOwnUser = 5000;

// Score 100 and silver 1000 are the figures that RoomNeighbourRule holds against the room limits;
// changing either one moves the expected results there.
PlayerRecord Player(int nUserId, int nChair, int nState = 0, const char* pszName = "p", int nWatcher = 0)
{
    PlayerRecord r = {};
    r.nUserId = nUserId;
    r.nChairNo = nChair;
    r.nState = nState;
    r.nWatcher = nWatcher;
    // The record starts zeroed and its last name byte is not written, so an over-long name still
    // ends in a zero.
    std::strncpy(r.szName, pszName, sizeof r.szName - 1);
    r.nScore = 100;
    r.nSilver = 1000;
    return r;
}

// Score and silver get the same limits, so the room kind alone decides which of the player's two
// figures is tested against them.
RoomRecord Room(int nId, int nMin, int nMax)
{
    RoomRecord r = {};
    r.nRoomId = nId;
    r.nScoreMin = r.nSilverMin = nMin;
    r.nScoreMax = r.nSilverMax = nMax;
    return r;
}

// Builds the hall's start data: counts in the table block follow the
// records given unless overridden.
struct EnterDataBuilder {
    // Build() overwrites the counts and the level-name flag in these two blocks; the other fields
    // go out as the test set them.
    RoomBlock room = {};
    TableBlock table = {};
    std::vector<PlayerRecord> seats, watchers;
    // Names are separated by '|', and the first one is level 0.
    std::string levelNames;
    int headerCount = -1; // -1: the room count
    int roomKind = 0;
    std::vector<RoomRecord> rooms;
    // Negative means the real number of seat records. A value of 0 or more is written as it is, so
    // the block can claim records it does not carry.
    int seatCountOverride = -1;

    // The order of the parts is the format: room block, table block, seats, watchers, level names,
    // list header, rooms. Seats and watchers vary in number, so the place of everything behind
    // them follows from the two counts in the table block.
    std::vector<BYTE> Build()
    {
        table.nSeatCount = seatCountOverride >= 0 ? seatCountOverride : (int)seats.size();
        table.nWatcherCount = (int)watchers.size();
        room.nRoomCount = (int)rooms.size();
        room.nLevelNamesFlag = levelNames.empty() ? 0 : 1;
        std::vector<BYTE> out;
        Append(out, &room, sizeof room);
        Append(out, &table, sizeof table);
        for (const PlayerRecord& p : seats)
            Append(out, &p, sizeof p);
        for (const PlayerRecord& p : watchers)
            Append(out, &p, sizeof p);
        // The area has one fixed size, padded with zeros. Names that fill all kLevelNameAreaSize
        // bytes leave no zero in it, which BadBlocks makes use of.
        std::vector<char> area(kLevelNameAreaSize, 0);
        std::memcpy(area.data(), levelNames.data(), std::min(levelNames.size(), area.size()));
        Append(out, area.data(), area.size());
        // Without rooms the block ends at the level names, with no empty list header, and is
        // accepted in that form.
        if (!rooms.empty()) {
            RoomListHeader h = {};
            h.nRoomCount = headerCount >= 0 ? headerCount : (int)rooms.size();
            h.nRoomKind = roomKind;
            Append(out, &h, sizeof h);
            for (const RoomRecord& r : rooms)
                Append(out, &r, sizeof r);
        }
        return out;
    }

    // Records go out as their memory image, so the layout of the structs is itself the data
    // format.
    static void Append(std::vector<BYTE>& out, const void* p, size_t n)
    {
        const BYTE* b = static_cast<const BYTE*>(p);
        out.insert(out.end(), b, b + n);
    }
};

// A state that is already launched, with kOwnUser in room 33 of game 1007. The overrides either
// record that the base class called them or hand it values the test controls.
class TestState : public CGameState {
public:
    // The default chair 2 has to agree with the Player(kOwnUser, 2) record of the tests, or their
    // start data would be refused.
    TestState(int nChair = 2, int nWatcher = 0, int nFlags = 0) : CGameState("Tesk", 31324, 11, 3)
    {
        CString line;
        // Fields are taken by their position between the bars, so adding or dropping one shifts
        // the meaning of those behind it. The room flags are the last but one.
        line.Format("1007|host|33|1|0|%d|4|%d|%d|0|T|0|0|%d|0", kOwnUser, nChair, nWatcher, nFlags);
        ApplyHallCommandLine(line);
    }
    int IsGamePlaying() override { return m_bPlaying; }
    // Game data that follow the player entries are copied here, and GetGameBufferSize() is the
    // limit of that copy.
    BYTE* GetGameBuffer() override { return m_game; }
    int GetGameBufferSize() override { return sizeof m_game; }
    void LoadSeatPortraits() override { ++m_nPortraitLoads; }
    int SwitchToRoom(int nRoomId) override
    {
        m_nSwitchedTo = nRoomId;
        return 1;
    }

    int m_bPlaying = 0;
    BYTE m_game[16] = {};
    int m_nPortraitLoads = 0;
    // -99 means SwitchToRoom was not called; it differs from -1, the answer of FindAdjacentRoom
    // when there is no room to go to.
    int m_nSwitchedTo = -99;
};

// Writes v at a byte offset and grows the body only as far as v reaches. Gaps become zeros, so a
// field that a test leaves out reads as 0, and the write that reaches furthest sets the length. T
// may be an array: int32_t[8] at offset 12 fills the bytes up to 44.
template <typename T>
void Put(std::vector<BYTE>& body, size_t nOffset, const T& v)
{
    if (body.size() < nOffset + sizeof v)
        body.resize(nOffset + sizeof v);
    std::memcpy(body.data() + nOffset, &v, sizeof v);
}

// A player as the server sends it; entries follow each other at steps of 136 bytes. Level 1 and
// score 77 are fixed, so that they can be recognised after an import.
WirePlayer Wire(int nUserId, int nChair, const char* pszName, int nExpSeconds = 0)
{
    WirePlayer w = {};
    w.nUserId = nUserId;
    w.nChairNo = nChair;
    // Unlike in Player(), a long name may fill the whole field without a closing zero, so the
    // import has to stop at the field's size.
    std::strncpy(w.szName, pszName, sizeof w.szName);
    w.nExpSeconds = nExpSeconds;
    w.nLevelId = 1;
    w.nScore = 77;
    return w;
}

// Start data holding the own seat and the level names.
void EnterWithLevelNames(TestState& app, const char* pszNames)
{
    EnterDataBuilder b;
    b.seats = {Player(kOwnUser, 2)};
    b.levelNames = pszNames;
    std::vector<BYTE> data = b.Build();
    // A failed ASSERT leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));
}

} // namespace

TEST(HallEnterData, AppliesSeatsWatchersLevelsAndRooms)
{
    TestState app;
    EnterDataBuilder b;
    std::strcpy(b.room.szRoomTitle, "新手房");
    std::strcpy(b.room.szLocation, "一区");
    std::strcpy(b.room.szNoticeHost, "notice.example");
    b.room.nRoomOptions = 4;
    // Bit 3 is what IsAnonymousRoom reports. The launch line had flags 0, so the answer below
    // comes from the start data.
    b.room.nRoomFlags = 1 << 3;
    b.table.nTableNo = 4;
    // Chairs run from 0 to 7. A record with another chair is dropped on its own and does not make
    // the whole block fail.
    b.seats = {Player(kOwnUser, 2, 0, "me"), Player(11, 0), Player(12, 9), Player(13, -1)};
    b.watchers = {Player(21, 1, 0, "w", 1)};
    b.levelNames = "新手|学徒||大师";
    b.rooms = {Room(31, 0, 50), Room(33, 0, 1000), Room(35, 50, 200)};
    b.roomKind = 0;
    std::vector<BYTE> data = b.Build();

    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));
    EXPECT_STREQ("新手房", app.GetRoomTitle());
    EXPECT_STREQ("一区", app.GetLocationText());
    EXPECT_STREQ("notice.example", app.GetNotifyHost());
    EXPECT_EQ(4, app.GetRoomOptions()); // the start data replace the launch words
    EXPECT_TRUE(app.IsAnonymousRoom());
    EXPECT_EQ(2, app.GetTableBlock().nSeatCount); // chairs 9 and -1 were skipped
    EXPECT_EQ(kOwnUser, app.GetSeatUserId(2));
    EXPECT_EQ(11, app.GetSeatUserId(0));
    EXPECT_EQ(0, app.GetSeatUserId(9));
    EXPECT_TRUE(app.IsWatcherUser(21));
    EXPECT_FALSE(app.IsWatcherUser(11));
    EXPECT_STREQ("新手", app.GetLevelText(0));
    EXPECT_STREQ("学徒", app.GetLevelText(1));
    EXPECT_STREQ("", app.GetLevelText(3)); // names stop at the first empty one
    ASSERT_EQ(3, app.GetRoomList().GetSize());
    EXPECT_EQ(35, app.GetRoomList()[2].nRoomId);
}

// Bit 6 marks a random-seat room. There a record in state 12 is left out unless it is the own one
// or bit 1 is set as well; the record in state 5 is kept in all three rows.
TEST(HallEnterData, State12SkipInRandomSeatRooms)
{
    struct Row { int flags; int wantCount; int wantOther; };
    const Row rows[] = {
        {1 << 6, 2, 0},              // random seats, no bit 1: the other state-12 record is left out
        {(1 << 6) | (1 << 1), 3, 12}, // with bit 1 it is copied
        {0, 3, 12},                   // not a random-seat room
    };
    for (const Row& r : rows) {
        TestState app;
        EnterDataBuilder b;
        b.room.nRoomFlags = r.flags;
        // In the first row users 5000 and 13 remain, which makes 2, and the empty chair 1 reads as
        // user 0.
        b.seats = {Player(kOwnUser, 2, 12), Player(12, 1, 12), Player(13, 3, 5)};
        std::vector<BYTE> data = b.Build();
        EXPECT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size())) << r.flags;
        EXPECT_EQ(r.wantCount, app.GetTableBlock().nSeatCount) << r.flags;
        EXPECT_EQ(r.wantOther, app.GetSeatUserId(1)) << r.flags;
        EXPECT_EQ(kOwnUser, app.GetSeatUserId(2)) << "own record always kept";
    }
}

// Only ids 1000 to 1063 are stored, yet the reader has to step over all 70 records. Stepping over
// 64 would take watcher records for level names and misplace the room list.
TEST(HallEnterData, MoreThan64WatchersKeepsTheLayout)
{
    TestState app;
    EnterDataBuilder b;
    b.seats = {Player(kOwnUser, 2)};
    for (int i = 0; i < 70; ++i)
        b.watchers.push_back(Player(1000 + i, 0, 0, "w", 1));
    b.levelNames = "L0|L1";
    b.rooms = {Room(33, 0, 1000)};
    std::vector<BYTE> data = b.Build();
    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));
    EXPECT_TRUE(app.IsWatcherUser(1063));
    EXPECT_FALSE(app.IsWatcherUser(1064)); // beyond the 64 places
    EXPECT_STREQ("L1", app.GetLevelText(1)); // read behind all 70 records
    EXPECT_EQ(1, app.GetRoomList().GetSize());
}

// More records than seats (20, several for one chair): the last record of
// a chair holds it, and the count is of the seats taken.
TEST(HallEnterData, SeatCountIsOfSeatsNotRecords)
{
    TestState app;
    EnterDataBuilder b;
    b.seats = {Player(kOwnUser, 2)};
    // Chair 2 is turned into 0 to keep the own seat free of other records. The last i for chair 0
    // is 18, hence user 118, and the last for chair 1 is 16, hence user 116.
    for (int i = 0; i < 19; ++i)
        b.seats.push_back(Player(100 + i, i % 3 == 2 ? 0 : i % 3));
    std::vector<BYTE> data = b.Build();
    ASSERT_EQ(20, b.table.nSeatCount);
    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));
    EXPECT_EQ(3, app.GetTableBlock().nSeatCount); // chairs 0, 1, 2
    EXPECT_EQ(118, app.GetSeatUserId(0));
    EXPECT_EQ(116, app.GetSeatUserId(1));
    EXPECT_EQ(kOwnUser, app.GetSeatUserId(2));
}

TEST(HallEnterData, BadBlocks)
{
    EnterDataBuilder good;
    good.seats = {Player(kOwnUser, 2)};
    good.rooms = {Room(33, 0, 1000), Room(34, 0, 1000)};
    std::vector<BYTE> full = good.Build();

    // Truncated anywhere: 0 and nothing applied.
    for (size_t cut : {size_t(0), size_t(100), size_t(620), size_t(700), full.size() - 361, full.size() - 1}) {
        // Each length gets a new object, so something applied by one cut cannot be mistaken for
        // the work of another.
        TestState app;
        EXPECT_EQ(0, app.ApplyHallEnterData(full.data(), (int)cut)) << cut;
        EXPECT_EQ(0, app.GetSeatUserId(2)) << cut;
        EXPECT_EQ(0, app.GetRoomList().GetSize()) << cut;
    }
    TestState app;
    EXPECT_EQ(0, app.ApplyHallEnterData(nullptr, 5000));

    // A seat count that claims more records than the block holds.
    EnterDataBuilder lying = good;
    lying.seatCountOverride = 1000000;
    std::vector<BYTE> data = lying.Build();
    EXPECT_EQ(0, app.ApplyHallEnterData(data.data(), (int)data.size()));
    // This count times a record size no longer fits in 32 bits, so a length check that multiplies
    // in int could wrap to a small number and pass.
    lying.seatCountOverride = 0x7FFFFFFF;
    data = lying.Build();
    EXPECT_EQ(0, app.ApplyHallEnterData(data.data(), (int)data.size()));

    // Header count differs from the room block's: the list stays as it was.
    TestState rooms;
    ASSERT_EQ(1, rooms.ApplyHallEnterData(full.data(), (int)full.size()));
    EnterDataBuilder mismatch = good;
    mismatch.rooms = {Room(40, 0, 1), Room(41, 0, 1), Room(42, 0, 1)};
    // The room block says 3 and the list header 2. The call still returns 1, but rooms 33 and 34
    // from the block before stay.
    mismatch.headerCount = 2;
    data = mismatch.Build();
    EXPECT_EQ(1, rooms.ApplyHallEnterData(data.data(), (int)data.size()));
    ASSERT_EQ(2, rooms.GetRoomList().GetSize());
    EXPECT_EQ(33, rooms.GetRoomList()[0].nRoomId);

    // A level-name area without any zero is read as bounded text.
    EnterDataBuilder names = good;
    names.levelNames = std::string(kLevelNameAreaSize, 'n');
    data = names.Build();
    TestState levels;
    ASSERT_EQ(1, levels.ApplyHallEnterData(data.data(), (int)data.size()));
    EXPECT_EQ(kLevelNameAreaSize, levels.GetLevelText(0).GetLength());
}

// The own record has to be in the list that fits the launch's watcher field and on the launch
// chair. Row {0, 1, 2, 0} fails because a seated user turns up among the watchers, and {0, 0, 3,
// 0} because chair 3 is not chair 2.
TEST(HallEnterData, OwnRecordMustMatchTheLaunchFields)
{
    struct Row { int launchWatcher; int recordWatcher; int recordChair; int want; };
    const Row rows[] = {{0, 0, 2, 1}, {0, 1, 2, 0}, {1, 1, 2, 1}, {0, 0, 3, 0}};
    for (const Row& r : rows) {
        TestState app(2, r.launchWatcher);
        EnterDataBuilder b;
        if (r.recordWatcher)
            b.watchers = {Player(kOwnUser, r.recordChair, 0, "me", 1)};
        else
            b.seats = {Player(kOwnUser, r.recordChair)};
        std::vector<BYTE> data = b.Build();
        EXPECT_EQ(r.want, app.ApplyHallEnterData(data.data(), (int)data.size()))
            << r.launchWatcher << r.recordWatcher << r.recordChair;
    }
    // A complete block in which the own user does not appear at all is refused too.
    TestState nobody;
    std::vector<BYTE> data = EnterDataBuilder().Build();
    EXPECT_EQ(0, nobody.ApplyHallEnterData(data.data(), (int)data.size()));
}

TEST(GameState, LookupsAndNames)
{
    TestState app;
    EnterDataBuilder b;
    PlayerRecord me = Player(kOwnUser, 2, 0, "张三");
    std::strcpy(me.szNickName, "小张");
    me.nFlags = 1;
    me.nPortrait = 7;
    PlayerRecord other = Player(11, 0, 0, "李四");
    other.nFriend = 1;
    other.nKnown = 1;
    std::memset(other.szName, 'x', sizeof other.szName); // no terminating zero
    b.seats = {me, other};
    PlayerRecord w = Player(21, 0, 0, "王五", 1);
    w.nUnwelcome = 1;
    b.watchers = {w};
    std::vector<BYTE> data = b.Build();
    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));

    EXPECT_STREQ("张三[小张]", app.GetUserDisplayName(kOwnUser));
    EXPECT_STREQ("张三", app.GetUserName(kOwnUser));
    // The lookup covers watchers as well as seats. This one has no nickname, so no brackets are
    // added.
    EXPECT_STREQ("王五", app.GetUserDisplayName(21));
    // All 32 bytes belong to the name here, as only the size of the field ends it.
    EXPECT_EQ(32, app.GetSeatPlayerName(0).GetLength());
    EXPECT_STREQ("", app.GetUserName(999));
    // For an index out of range the text getters give an empty text, while the record getters
    // below give null.
    EXPECT_STREQ("", app.GetSeatDisplayName(8));
    EXPECT_STREQ("", app.GetSeatPlayerName(-1));
    EXPECT_TRUE(app.IsMember(kOwnUser));
    EXPECT_FALSE(app.IsMember(11));
    EXPECT_TRUE(app.IsFriendUser(11));
    EXPECT_TRUE(app.IsKnownUser(11));
    EXPECT_TRUE(app.IsUnwelcomeUser(21));
    EXPECT_EQ(7, app.GetPortraitId(kOwnUser));
    EXPECT_EQ(0, app.GetPortraitId(999));
    EXPECT_EQ(0, app.GetPlayerChair(11));
    // An unknown user gives -1 and not 0, since 0 is a real chair, here that of user 11.
    EXPECT_EQ(-1, app.GetPlayerChair(999));
    EXPECT_EQ(nullptr, app.FindPlayer(0)); // 0 marks an empty record, never a user
    EXPECT_EQ(nullptr, app.GetSeatRecord(8));
    EXPECT_EQ(nullptr, app.GetWatcherRecord(64));
}

// Minutes come from a division that drops the fraction toward zero: 119 seconds give 1, and -119
// give -1, not -2. The seconds are kept beside them.
TEST(GameState, ImportConvertsExperienceAndLevel)
{
    TestState app;
    // The import looks the level name up, so the names must be in place first. Wire() uses level
    // 1, which is the second name.
    ASSERT_NO_FATAL_FAILURE(EnterWithLevelNames(app, "新手|学徒"));
    struct Row { int seconds; int minutes; };
    const Row rows[] = {{119, 1}, {120, 2}, {0, 0}, {-119, -1}, {59, 0}};
    for (const Row& r : rows) {
        PlayerRecord rec = {};
        WirePlayer w = Wire(1, 0, "n", r.seconds);
        app.ImportPlayer(rec, w);
        EXPECT_EQ(r.minutes, rec.nExpMinutes) << r.seconds;
        EXPECT_EQ(r.seconds, rec.nExpSeconds);
        EXPECT_STREQ("学徒", rec.szLevelName);
    }
    WirePlayer w = Wire(1, 3, "");
    std::memset(w.szName, 'y', sizeof w.szName); // full field, no zero
    PlayerRecord rec = {};
    app.ImportPlayer(rec, w);
    // One of the 32 bytes is given up for the closing zero in the record.
    EXPECT_EQ(31u, std::strlen(rec.szName));
    WirePlayer back = {};
    app.ExportPlayer(rec, back);
    EXPECT_EQ(3, back.nChairNo);
    EXPECT_EQ(77, back.nScore);
}

// Texts cut to a record's field keep whole GBK characters: a lone lead
// byte would join the next character, e.g. the '[' of the display name.
TEST(GameState, TextsCutToTheirFieldsKeepWholeCharacters)
{
    TestState app;
    ASSERT_NO_FATAL_FAILURE(EnterWithLevelNames(app, "新手新手新手新手|x"));

    WirePlayer w = Wire(12, 0, "");
    w.nLevelId = 0;
    // Bytes 30 and 31 hold one character. A cut at 31 would keep only its lead byte, so the name
    // has to end at 30.
    std::memset(w.szName, 'y', 30);
    std::memcpy(w.szName + 30, "中", 2); // 32 bytes, no zero
    std::strcpy(w.szNickName, "nick");
    std::vector<BYTE> body;
    // UpdatePlayersFromServer finds the number of entries at 8 and the entries from 60 on.
    Put(body, 8, int32_t(1));
    Put(body, 60, w);
    ASSERT_TRUE(app.UpdatePlayersFromServer(body.data(), (int)body.size()));
    EXPECT_EQ(std::string(30, 'y'), app.GetSeatPlayerName(0).str());
    EXPECT_EQ(std::string(30, 'y') + "[nick]", app.GetSeatDisplayName(0).str());
    // Eight characters of two bytes make 16 bytes, which leaves no place for a zero, so seven
    // characters are kept.
    EXPECT_STREQ("新手新手新手新", app.GetSeatRecord(0)->szLevelName);

    // One entry for each of the 8 seats: a user id of 4 bytes, then 48 bytes of name.
    std::vector<BYTE> names(8 * 52, 0);
    Put(names, 0, int32_t(12));
    for (int i = 0; i < 24; ++i)
        std::memcpy(names.data() + 4 + 2 * i, "名", 2);
    ASSERT_TRUE(app.UpdateSeatNames(names.data(), (int)names.size()));
    EXPECT_EQ(30, app.GetSeatPlayerName(0).GetLength());
}

// The plain form has the table number at 4, the count at 8, eight user ids from 12 and the entries
// from 64. The Ex form has the table number at 8, the own chair at 12, the count at 16 and the
// entries from 68.
TEST(GameState, TablePlayersBodies)
{
    TestState app;
    std::vector<BYTE> body;
    Put(body, 4, int32_t(6));
    Put(body, 8, int32_t(2));
    const int32_t ids[8] = {11, kOwnUser, 0, 0, 0, 0, 0, 0};
    Put(body, 12, ids);
    Put(body, 64, Wire(11, 0, "a"));
    Put(body, 64 + 136, Wire(kOwnUser, 1, "me"));
    ASSERT_TRUE(app.SetTablePlayers(body.data(), (int)body.size()));
    // The launch line said chair 2; the body moves the own user to chair 1.
    EXPECT_EQ(1, app.GetChairNo());
    EXPECT_EQ(6, app.GetTableNo());
    EXPECT_EQ(6, app.GetTableBlock().nTableNo);
    EXPECT_EQ(2, app.GetTableBlock().nSeatCount);
    EXPECT_STREQ("me", app.GetSeatPlayerName(1));
    EXPECT_FALSE(app.SetTablePlayers(body.data(), (int)body.size() - 1)); // short: refused
    // A negative count needs a check of its own, because it makes the required length smaller than
    // the body.
    Put(body, 8, int32_t(-1));
    EXPECT_FALSE(app.SetTablePlayers(body.data(), (int)body.size()));

    // The Ex form places by each entry's own chair and range-checks it.
    std::vector<BYTE> ex;
    Put(ex, 8, int32_t(3));
    Put(ex, 12, int32_t(42)); // own chair out of range: kept as it was
    Put(ex, 16, int32_t(3));
    Put(ex, 68, Wire(11, 3, "a"));
    Put(ex, 68 + 136, Wire(12, 8, "b"));
    Put(ex, 68 + 272, Wire(13, -5, "c"));
    ASSERT_TRUE(app.SetTablePlayersEx(ex.data(), (int)ex.size()));
    EXPECT_EQ(1, app.GetChairNo());
    EXPECT_EQ(3, app.GetTableNo());
    EXPECT_EQ(11, app.GetSeatUserId(3));
    // The new body replaces the old seating: user 11 no longer sits on chair 0.
    EXPECT_EQ(0, app.GetSeatUserId(0));
    EXPECT_EQ(-1, app.GetPlayerChair(12));
    // Three entries need 68 + 3 * 136 = 476 bytes.
    EXPECT_FALSE(app.SetTablePlayersEx(ex.data(), 100));

    // More than 8 entries: cut to 8.
    std::vector<BYTE> many;
    Put(many, 16, int32_t(10));
    for (int i = 0; i < 10; ++i)
        Put(many, 68 + 136 * i, Wire(100 + i, i, "m"));
    ASSERT_TRUE(app.SetTablePlayersEx(many.data(), (int)many.size()));
    EXPECT_EQ(8, app.GetTableBlock().nSeatCount);
    EXPECT_EQ(107, app.GetSeatUserId(7));
    // A body shorter than the entries it counts is refused, beyond 8 too.
    EXPECT_FALSE(app.SetTablePlayersEx(many.data(), 68 + 136 * 8));
    std::vector<BYTE> plain;
    Put(plain, 8, int32_t(10));
    Put(plain, 64 + 136 * 7, Wire(107, 7, "m"));
    // The length is checked against the count as sent, before the cut to 8: ten entries need 64 +
    // 10 * 136 = 1424 bytes and this body has 1152.
    EXPECT_FALSE(app.SetTablePlayers(plain.data(), (int)plain.size()));
    EXPECT_EQ(107, app.GetSeatUserId(7));
}

// User 12 on chair 1 carries the values through the test: score 77 from the import, 90 from the
// wealth message, 60 after the delta.
TEST(GameState, UpdatesFromServer)
{
    TestState app;
    std::vector<BYTE> body;
    Put(body, 8, int32_t(2));
    Put(body, 60, Wire(kOwnUser, 0, "me"));
    Put(body, 60 + 136, Wire(12, 1, "b"));
    ASSERT_TRUE(app.UpdatePlayersFromServer(body.data(), (int)body.size()));
    EXPECT_EQ(0, app.GetSeatUserId(0)); // the own entry is not imported
    EXPECT_EQ(12, app.GetSeatUserId(1));
    EXPECT_EQ(1, app.m_nPortraitLoads);
    // A body that ends with its last entry does not count as joining; that takes game data behind
    // the entries.
    EXPECT_FALSE(app.HasJoinedAsPlayer());
    // Game data behind the entries go to the game's buffer, cut to its size.
    std::vector<BYTE> withData = body;
    for (int i = 0; i < 40; ++i)
        withData.push_back(BYTE(i + 1));
    ASSERT_TRUE(app.UpdatePlayersFromServer(withData.data(), (int)withData.size()));
    EXPECT_TRUE(app.HasJoinedAsPlayer());
    EXPECT_EQ(16, app.m_game[15]);
    // Two entries end at 60 + 2 * 136 = 332, so this body is one byte short.
    EXPECT_FALSE(app.UpdatePlayersFromServer(body.data(), (int)body.size() - 1));

    // Seat names: only where the seat holds that user; 48-byte names cut.
    std::vector<BYTE> names(8 * 52, 0);
    Put(names, 52 * 1, int32_t(12));
    std::memset(names.data() + 52 + 4, 'n', 48);
    // User 77 is not on chair 2, so this entry is passed over and the call still succeeds.
    Put(names, 52 * 2, int32_t(77));
    ASSERT_TRUE(app.UpdateSeatNames(names.data(), (int)names.size()));
    EXPECT_EQ(31, app.GetSeatPlayerName(1).GetLength());
    EXPECT_FALSE(app.UpdateSeatNames(names.data(), 100));

    // Wealth: target 2, own game id, chair at 112 or 152.
    struct WealthRow { bool ex; int user, target, kind, game, chair, value; BOOL ok; int silver, score; };
    // The last two columns are what the seat holds after the row, so a refused row repeats the
    // figures of the row before. Kind 0 sets silver, kind 1 sets score, and 5 is refused. The
    // value replaces the old one: score 77 becomes 90, not 167.
    const WealthRow rows[] = {
        {false, 12, 2, 0, 1007, 1, 500, TRUE, 500, 77},
        {true, 12, 2, 1, 1007, 1, 90, TRUE, 500, 90},
        {false, 12, 1, 0, 1007, 1, 1, FALSE, 500, 90},
        {false, 12, 2, 0, 999, 1, 1, FALSE, 500, 90},
        {false, 12, 2, 5, 1007, 1, 1, FALSE, 500, 90},
        {false, 13, 2, 0, 1007, 1, 1, FALSE, 500, 90},
        {true, 12, 2, 0, 1007, 8, 1, FALSE, 500, 90},
        {false, 12, 2, 0, 1007, -1, 1, FALSE, 500, 90},
    };
    for (const WealthRow& r : rows) {
        std::vector<BYTE> w;
        Put(w, 0, int32_t(r.user));
        Put(w, 4, int32_t(r.target));
        Put(w, 8, int32_t(r.kind));
        Put(w, 12, int32_t(r.game));
        Put(w, 24, int32_t(r.value));
        // The chair is the furthest field, so it also sets the body length: 116 bytes for the
        // plain form, 156 for the Ex form.
        Put(w, r.ex ? 152 : 112, int32_t(r.chair));
        BOOL ok = r.ex ? app.SetSeatWealthEx(w.data(), (int)w.size()) : app.SetSeatWealth(w.data(), (int)w.size());
        EXPECT_EQ(r.ok, ok) << r.user << " " << r.target << " " << r.kind << " " << r.chair;
        EXPECT_EQ(r.silver, app.GetSeatRecord(1)->nSilver);
        EXPECT_EQ(r.score, app.GetSeatRecord(1)->nScore);
    }
    std::vector<BYTE> shortWealth(100, 0);
    EXPECT_FALSE(app.SetSeatWealth(shortWealth.data(), 100));

    // Score deltas, with the chair checked before it indexes a seat.
    std::vector<BYTE> delta;
    // The user is at 0, the chair at 8 and the amount at 12. This amount is added to the score: 90
    // - 30 = 60.
    Put(delta, 0, int32_t(12));
    Put(delta, 8, int32_t(1));
    Put(delta, 12, int32_t(-30));
    ASSERT_TRUE(app.AddSeatScore(delta.data(), (int)delta.size()));
    EXPECT_EQ(60, app.GetSeatRecord(1)->nScore);
    Put(delta, 8, int32_t(8));
    EXPECT_FALSE(app.AddSeatScore(delta.data(), (int)delta.size()));
    Put(delta, 8, int32_t(-100));
    EXPECT_FALSE(app.AddSeatScore(delta.data(), (int)delta.size()));

    // Clothing and membership report a change only when there was one.
    struct ChangeRow { int user, chair, value; int clothing, member; };
    // The second row repeats the value of the first and so reports 0. The others give 0 because
    // user 12 is not on that chair or because the value is negative.
    const ChangeRow changes[] = {
        {12, 1, 3, 1, 1}, {12, 1, 3, 0, 0}, {12, 2, 4, 0, 0}, {12, 9, 4, 0, 0}, {12, 1, -1, 0, 1},
    };
    for (const ChangeRow& r : changes) {
        std::vector<BYTE> c;
        Put(c, 0, int32_t(r.user));
        Put(c, 4, int32_t(r.chair));
        Put(c, 8, int32_t(r.value));
        EXPECT_EQ(r.clothing, app.SetPlayerClothing(c.data(), (int)c.size())) << r.chair << " " << r.value;
    }
    std::vector<BYTE> m;
    Put(m, 0, int32_t(12));
    Put(m, 4, int32_t(1));
    Put(m, 8, int32_t(1));
    EXPECT_EQ(1, app.SetPlayerMember(m.data(), (int)m.size()));
    // 0 stands for no change and also for a body too short to hold the value at 8, as in the last
    // call of this test.
    EXPECT_EQ(0, app.SetPlayerMember(m.data(), (int)m.size()));
    EXPECT_TRUE(app.IsMember(12));
    Put(m, 8, int32_t(0));
    EXPECT_EQ(1, app.SetPlayerMember(m.data(), (int)m.size()));
    EXPECT_FALSE(app.IsMember(12));
    EXPECT_EQ(0, app.SetPlayerMember(m.data(), 8));
}

// The current room is 33, from the launch line. A neighbour admits when minimum < figure <=
// maximum: score 100 fits limits 50 to 100 but not 100 to 200.
TEST(GameState, RoomNeighbourRule)
{
    // Own seat: score 100, silver 1000 (Player()).
    struct Row {
        const char* name;
        // Kind 0 compares the score and kind 1 the silver; kind 7 admits without looking at the
        // limits.
        int kind;
        std::vector<RoomRecord> rooms;
        // 1 looks at the entry before room 33 in the list, 0 at the entry after it.
        int before;
        int playing;
        int want;
    };
    const Row rows[] = {
        {"before admits", 0, {Room(31, 50, 100), Room(33, 0, 1), Room(35, 0, 1)}, 1, 0, 31},
        {"after admits", 0, {Room(31, 0, 1), Room(33, 0, 1), Room(35, 99, 200)}, 0, 0, 35},
        {"lower limit is exclusive", 0, {Room(31, 100, 200), Room(33, 0, 1)}, 1, 0, -1},
        {"upper limit is inclusive", 0, {Room(33, 0, 1), Room(35, 0, 100)}, 0, 0, 35},
        {"nothing before the first", 0, {Room(33, 0, 1000), Room(35, 0, 1000)}, 1, 0, -1},
        {"nothing after the last", 0, {Room(31, 0, 1000), Room(33, 0, 1000)}, 0, 0, -1},
        {"only the one neighbour is tried", 0, {Room(31, 0, 1000), Room(32, 0, 1), Room(33, 0, 1)}, 1, 0, -1},
        {"silver rooms use silver", 1, {Room(31, 999, 1000), Room(33, 0, 1)}, 1, 0, 31},
        {"silver rooms ignore score", 1, {Room(31, 0, 200), Room(33, 0, 1)}, 1, 0, -1},
        {"other kinds always admit", 7, {Room(31, 0, 0), Room(33, 0, 0)}, 1, 0, 31},
        {"not while a game runs", 0, {Room(31, 0, 1000), Room(33, 0, 1)}, 1, 1, -1},
        {"current room not listed", 0, {Room(31, 0, 1000), Room(32, 0, 1000)}, 1, 0, -1},
    };
    for (const Row& r : rows) {
        TestState app;
        EnterDataBuilder b;
        b.seats = {Player(kOwnUser, 2)};
        b.rooms = r.rooms;
        b.roomKind = r.kind;
        std::vector<BYTE> data = b.Build();
        ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size())) << r.name;
        app.m_bPlaying = r.playing;
        EXPECT_EQ(r.want, app.FindAdjacentRoom(r.before)) << r.name;
        // In list order NextRoom goes to the entry before the current room, and PrevRoom to the
        // entry after it.
        int sent = r.before == 1 ? app.NextRoom() : app.PrevRoom();
        EXPECT_EQ(r.want >= 0 ? 1 : 0, sent) << r.name;
        EXPECT_EQ(r.want >= 0 ? r.want : -99, app.m_nSwitchedTo) << r.name << ": -1 is never sent";
    }
}

// The number of rooms comes from the count and not from the bytes left in the block; otherwise the
// 192 extra bytes could be read as rooms.
TEST(GameState, RoomListTakesNoMoreThanTheCountAndResets)
{
    TestState app;
    EnterDataBuilder b;
    b.seats = {Player(kOwnUser, 2)};
    for (int i = 0; i < 40; ++i) // more than the 31 of a fixed buffer
        b.rooms.push_back(Room(100 + i, 0, 1000));
    b.roomKind = 1;
    std::vector<BYTE> data = b.Build();
    // Extra bytes behind the list are not taken as rooms.
    data.resize(data.size() + 64 * 3, 0xEE);
    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));
    ASSERT_EQ(40, app.GetRoomList().GetSize());
    EXPECT_EQ(139, app.GetRoomList()[39].nRoomId);
    EXPECT_EQ(1, app.GetRoomKind());
    app.ResetRoomList(0);
    EXPECT_EQ(0, app.GetRoomList().GetSize());
    EXPECT_EQ(0, app.GetRoomKind());
}

TEST(GameState, AdvertAddressAndSkinPathFromTheSettingsFile)
{
    // The settings file is named after the first argument, so this name keeps the test away from
    // the file that belongs to TestState's name.
    CGameState app("AdvertTest", 31324, 11, 3);
    ASSERT_TRUE(app.ApplyHallCommandLine("1007|h|33|1|0|5000|4|2|0"));
    CString ini = app.GetAppIniPath();
    EXPECT_EQ(app.GetExeDir() + "AdvertTest.ini", ini);
    // A file left by an interrupted run could supply the very entries that the first checks expect
    // to be missing.
    std::remove(ini);

    EnterDataBuilder b;
    std::strcpy(b.room.szWebHost, "http://web.example");
    b.seats = {Player(5000, 2)};
    std::vector<BYTE> data = b.Build();
    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));
    // Without a WWW3 entry the address is put together from the web host in the start data and the
    // game id.
    EXPECT_STREQ("http://web.example/advert/window/1007/xy.htm", app.GetAdvertUrl());
    EXPECT_STREQ("", app.GetSkinPath());

    ZflWriteProfileString("ADVERT", "WWW3", "  http://ads.example/a.htm  ", ini);
    ZflWriteProfileString("SKIN", "Path", "skins\\skin2\\skin.ini", ini);
    // The same object sees entries written after its start, and the blanks around the address are
    // gone.
    EXPECT_STREQ("http://ads.example/a.htm", app.GetAdvertUrl());
    EXPECT_STREQ("skins\\skin2\\skin.ini", app.GetSkinPath());
    std::remove(ini);
}

TEST(GameState, AJoiningWatcherTakesTheFirstFreeRecordAndNoneWhenAllAreTaken)
{
    TestState app;
    EnterDataBuilder b;
    b.seats = {Player(kOwnUser, 2)};
    b.watchers = {Player(21, 0, 0, "w21", 1), Player(22, 0, 0, "w22", 1)};
    std::vector<BYTE> data = b.Build();
    ASSERT_EQ(1, app.ApplyHallEnterData(data.data(), (int)data.size()));
    // An id of 0 is enough to free a place; the rest of the record may keep its old contents.
    app.GetWatcherRecord(0)->nUserId = 0; // the first one left

    PlayerRecord* pStored = app.AddWatcherRecord(Player(30, 0, 0, "w30", 1));
    ASSERT_EQ(app.GetWatcherRecord(0), pStored);
    EXPECT_STREQ("w30", app.GetUserName(30));
    // Places 0 and 1 are taken, and the loop fills the rest, so the call after it finds none free.
    for (int i = 2; i < kMaxWatchers; ++i)
        ASSERT_NE(nullptr, app.AddWatcherRecord(Player(100 + i, 0, 0, "w", 1))) << i;
    EXPECT_EQ(nullptr, app.AddWatcherRecord(Player(999, 0, 0, "late", 1)));
    EXPECT_EQ(nullptr, app.FindPlayer(999));
    EXPECT_STREQ("w22", app.GetUserName(22));
}
