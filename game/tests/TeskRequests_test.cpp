// The game's requests byte by byte through a recording port: ids, sizes,
// offsets and wait flags, the enter-game answers and the turn answers,
// short and corrected.
#include "TeskFakes.h"

#include "TableRules.h"

#include <gtest/gtest.h>

#include <functional>

using fakes::Log;
using fakes::Request;

namespace {

const int kOwnUser = 5000;
const int kOwnChair = 1;
const char kMachineId[] = "00112233445566778899aabbccddeef";

// Own user 5000 at chair 1 of table 5 in room 31 of game 88; chair 2 holds
// user 7000, a member with a remark.
struct Client {
    explicit Client(int nRoomFlags = 0, BOOL bWatcher = FALSE)
    {
        CString line;
        line.Format("88|127.0.0.1|31|0|0|%d|5|%d|%d|0|title|0|0|%d|0", kOwnUser, kOwnChair, bWatcher ? 1 : 0,
                    nRoomFlags);
        EXPECT_TRUE(host.state.ApplyHallCommandLine(line));
        host.state.SetMachineId(kMachineId);
        PlayerRecord me = fakes::Seat(kOwnUser, kOwnChair, "qian");
        me.nWatcher = bWatcher;
        *host.state.GetSeatRecord(kOwnChair) = me;
        PlayerRecord sun = fakes::Seat(7000, 2, "sun", 1);
        std::strcpy(sun.szNickName, "xiao");
        *host.state.GetSeatRecord(2) = sun;
    }
    const Request& Last() const { return host.port.sent.back(); }
    void Answer(int nId, int nCode, std::vector<BYTE> body = {})
    {
        host.port.answers[nId].nCode = nCode;
        host.port.answers[nId].body = std::move(body);
    }

    fakes::Host host;
};

std::vector<BYTE> Ints(std::initializer_list<int32_t> values)
{
    std::vector<BYTE> b(values.size() * 4);
    std::memcpy(b.data(), std::data(values), b.size());
    return b;
}

std::string TextAt(const Request& r, int nOffset)
{
    return std::string(reinterpret_cast<const char*>(&r.body[nOffset]));
}

// The RequestHeader every body but the action heads begins with.
void ExpectHeader(const Request& r)
{
    EXPECT_EQ(r.Int(0), kOwnUser);
    EXPECT_EQ(r.Int(4), 31);
    EXPECT_EQ(r.Int(8), 5);
    EXPECT_EQ(r.Int(12), kOwnChair);
}

// The server acts for chair 2: its user first, flag 1, then my chair and user.
void ExpectActingForChair2(const Request& r)
{
    EXPECT_EQ(r.Int(0), 7000);
    EXPECT_EQ(r.Int(12), 2);
    EXPECT_EQ(r.Int(16), 1);
    EXPECT_EQ(r.Int(24), kOwnChair);
    EXPECT_EQ(r.Int(28), kOwnUser);
}

} // namespace

TEST(TeskRequests, EveryRequestHasItsIdSizeWaitAndFields)
{
    const int kCards[27] = {3, 16, 29, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    struct Row {
        const char* label;
        std::function<void(CTeskRequests&)> call;
        int nId;
        size_t nSize;
        BOOL bWait;
        std::function<void(const Request&)> check;
    } rows[] = {
        {"game data", [](CTeskRequests& r) { r.SendGetGameData(); }, 201140, 32, TRUE, ExpectHeader},
        {"start", [](CTeskRequests& r) {
             HeadOnlyBody body = {};
             body.head.nUserId = 42;
             CString text;
             r.SendStartGame(text, body);
         },
         201160, 32, FALSE, [](const Request& q) { EXPECT_EQ(q.Int(0), 42); }},
        {"see cards", [](CTeskRequests& r) { r.SendSeeCardsAsk(); }, 221050, 32, FALSE, ExpectHeader},
        {"see cards permit", [](CTeskRequests& r) { r.SendSeeCardsPermit(9000, TRUE); }, 221052, 40, FALSE,
         [](const Request& q) {
             ExpectHeader(q);
             EXPECT_EQ(q.Int(16), 9000);
             EXPECT_EQ(q.Int(20), 1);
             EXPECT_EQ(q.Int(36), 0);
         }},
        {"throw three cards", [&](CTeskRequests& r) {
             int corrected[27], next, lead, pair[2];
             r.SendThrow(kCards, corrected, next, lead, pair);
         },
         221080, 116, TRUE,
         [](const Request& q) {
             EXPECT_EQ(q.Int(0), kOwnUser);   // acting user: me
             EXPECT_EQ(q.Int(12), kOwnChair); // acting chair: mine
             EXPECT_EQ(q.Int(16), 0);         // flag
             EXPECT_EQ(q.Int(20), 5);
             EXPECT_EQ(q.Int(24), kOwnChair);
             EXPECT_EQ(q.Int(28), kOwnUser);
             EXPECT_EQ(TextAt(q, 32), kMachineId);
             EXPECT_EQ(q.Int(80), (int)PLAY_TRIPLE);
             EXPECT_EQ(q.Int(100), 3);
             EXPECT_EQ(q.Int(104), 3);
             EXPECT_EQ(q.Int(108), 16);
             EXPECT_EQ(q.Int(112), 29);
         }},
        {"automatic throw for chair 2", [](CTeskRequests& r) { EXPECT_FALSE(r.SendAutoThrow(2)); }, 221080, 104,
         FALSE,
         [](const Request& q) {
             ExpectActingForChair2(q);
             EXPECT_EQ(q.Int(100), 0);
         }},
        {"pass", [](CTeskRequests& r) {
             int next, lead, pair[2];
             r.SendPass(next, lead, pair);
         },
         223000, 96, TRUE,
         [](const Request& q) {
             EXPECT_EQ(q.Int(0), kOwnUser);
             EXPECT_EQ(q.Int(16), 0);
             EXPECT_EQ(q.Int(28), kOwnUser);
             EXPECT_EQ(q.Int(92), 0);
         }},
        {"automatic pass for chair 2", [](CTeskRequests& r) { EXPECT_FALSE(r.SendAutoPass(2)); }, 223000, 96, FALSE,
         ExpectActingForChair2},
        {"seat flags", [](CTeskRequests& r) { r.SendQuerySeatFlags(); }, 400010, 16, FALSE, ExpectHeader},
        {"quit request", [](CTeskRequests& r) { r.SendQuitRequest("有事先走"); }, 401006, 80, FALSE,
         [](const Request& q) {
             ExpectHeader(q);
             EXPECT_EQ(TextAt(q, 16), "有事先走");
         }},
        {"quit reply", [](CTeskRequests& r) { r.SendQuitReply(7000, FALSE); }, 401007, 40, FALSE,
         [](const Request& q) {
             ExpectHeader(q);
             EXPECT_EQ(q.Int(16), 7000);
             EXPECT_EQ(q.Int(20), 0);
         }},
        {"watcher's hand", [](CTeskRequests& r) { r.SendWatcherGetHand(); }, 401010, 32, FALSE, ExpectHeader},
        {"online report", [](CTeskRequests& r) { r.SendReportOnline(); }, 401030, 20, FALSE,
         [](const Request& q) {
             ExpectHeader(q);
             EXPECT_EQ(q.Int(16), 0);
         }},
        {"seat name", [](CTeskRequests& r) { r.SendSeatName(); }, 401400, 48, FALSE,
         [](const Request& q) {
             ExpectHeader(q);
             EXPECT_EQ(TextAt(q, 16), "qian");
         }},
        {"player info", [](CTeskRequests& r) { r.SendPlayerInfo(); }, 402002, 48, FALSE,
         [](const Request& q) {
             ExpectHeader(q);
             EXPECT_EQ(TextAt(q, 16), "qian");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Client client;
        row.call(client.host.requests);
        ASSERT_EQ(client.host.port.sent.size(), 1u);
        const Request& q = client.Last();
        EXPECT_EQ(q.nId, row.nId);
        EXPECT_EQ(q.body.size(), row.nSize);
        EXPECT_EQ(q.bWait, row.bWait);
        row.check(q);
    }
}

TEST(TeskRequests, AQuitReasonIsCutTo63BytesAtAWholeCharacter)
{
    // An edit limited to 60 bytes still takes 80 through EM_REPLACESEL.
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "走";
    struct Case {
        std::string reason, sent;
    } cases[] = {{forty, forty.substr(0, 62)}, {"a" + forty, "a" + forty.substr(0, 62)}, {"", ""}};
    for (const Case& c : cases) {
        Client client;
        client.host.requests.SendQuitRequest(c.reason.c_str());
        const Request& q = client.Last();
        EXPECT_EQ(TextAt(q, 16), c.sent);
        EXPECT_EQ(q.body[79], 0);
    }
}

TEST(TeskRequests, NamesAreCutToTheirField)
{
    Client client;
    // 30 ASCII bytes and a two-byte character: the character does not fit.
    std::strcpy(client.host.state.GetSeatRecord(kOwnChair)->szName, "012345678901234567890123456789中");
    std::strcpy(client.host.state.GetSeatRecord(kOwnChair)->szNickName, "x");
    client.host.requests.SendPlayerInfo();
    EXPECT_EQ(TextAt(client.Last(), 16), "012345678901234567890123456789");
    // The seat name carries the remark in brackets.
    client.host.requests.SendSeatName();
    EXPECT_EQ(TextAt(client.Last(), 16), "012345678901234567890123456789");
    std::strcpy(client.host.state.GetSeatRecord(kOwnChair)->szName, "qian");
    client.host.requests.SendSeatName();
    EXPECT_EQ(TextAt(client.Last(), 16), "qian[x]");
    // A lead byte without its trail is left out of the field.
    std::strcpy(client.host.state.GetSeatRecord(kOwnChair)->szName, "qian\xC4");
    client.host.requests.SendPlayerInfo();
    EXPECT_EQ(TextAt(client.Last(), 16), "qian");
    client.host.requests.SendQuitRequest("bye\xC4");
    EXPECT_EQ(TextAt(client.Last(), 16), "bye");
}

TEST(TeskRequests, AWatcherAsksForNoSeatFlags)
{
    Client watcher(0, TRUE);
    EXPECT_FALSE(watcher.host.requests.SendQuerySeatFlags());
    EXPECT_TRUE(watcher.host.port.sent.empty());
}

TEST(TeskRequests, TurnAnswersAreReadOnlyWhenWhole)
{
    struct Case {
        const char* label;
        int nCode;
        std::vector<BYTE> body;
        BOOL bOk;
        int nNext, nLead, nPair0, nPair1;
    } cases[] = {
        {"whole", 10, Ints({3, 1, 7, 8, 99, 99}), TRUE, 3, 1, 7, 8},
        {"longer", 10, Ints({2, 0, 5, 6, 0, 0, 1}), TRUE, 2, 0, 5, 6},
        {"short", 10, Ints({3, 1, 7, 8, 99}), FALSE, -1, -1, -1, -1},
        {"no body", 10, {}, FALSE, -1, -1, -1, -1},
        {"refused", 1010, Ints({3, 1, 7, 8, 99, 99}), FALSE, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Client client;
        client.Answer(GR_PASS, c.nCode, c.body);
        int next = -1, lead = -1, pair[2] = {-1, -1};
        EXPECT_EQ(client.host.requests.SendPass(next, lead, pair), c.bOk);
        EXPECT_EQ(next, c.nNext);
        EXPECT_EQ(lead, c.nLead);
        EXPECT_EQ(pair[0], c.nPair0);
        EXPECT_EQ(pair[1], c.nPair1);
    }
}

TEST(TeskRequests, ACorrectedThrowFillsAtMost27PlacesFromTheBody)
{
    auto Corrected = [](int nCount, int nIds) {
        std::vector<BYTE> b(20 + 4 * nIds);
        std::memcpy(&b[16], &nCount, 4);
        for (int i = 0; i < nIds; ++i) {
            int32_t id = 50 + i;
            std::memcpy(&b[20 + 4 * i], &id, 4);
        }
        return b;
    };
    struct Case {
        const char* label;
        int nCode;
        std::vector<BYTE> body;
        int nCopied;
    } cases[] = {
        {"40 ids", 221100, Corrected(40, 40), 27},
        {"3 ids", 221100, Corrected(3, 3), 3},
        {"count 5, 3 ids in the body", 221100, Corrected(5, 3), 3},
        {"count -2", 221100, Corrected(-2, 3), 0},
        {"no count", 221100, std::vector<BYTE>(18), 0},
        {"another code", 1010, Corrected(3, 3), 0},
    };
    const int kCards[27] = {5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Client client;
        client.Answer(GR_THROW_CARDS, c.nCode, c.body);
        int corrected[27], next = -1, lead = -1, pair[2] = {-1, -1};
        EXPECT_FALSE(client.host.requests.SendThrow(kCards, corrected, next, lead, pair));
        for (int i = 0; i < 27; ++i)
            EXPECT_EQ(corrected[i], i < c.nCopied ? 50 + i : -1) << i;
        EXPECT_EQ(next, -1);
    }
    Client client;
    client.Answer(GR_THROW_CARDS, 10, Ints({0, 1, 0, 0, 0, 0}));
    int corrected[27], next = -1, lead = -1, pair[2];
    EXPECT_TRUE(client.host.requests.SendThrow(kCards, corrected, next, lead, pair));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(lead, 1);
    EXPECT_EQ(corrected[0], -1);
}

TEST(TeskRequests, GameDataIsCopiedOnlyWhole)
{
    Client client;
    std::vector<BYTE> record(2232, 0x5A);
    client.Answer(GR_GET_GAME_DATA, 10, std::vector<BYTE>(2231, 0x33));
    EXPECT_FALSE(client.host.requests.SendGetGameData());
    EXPECT_EQ(client.host.tableState.GetWord(0), 0);
    client.Answer(GR_GET_GAME_DATA, 1010, record);
    EXPECT_FALSE(client.host.requests.SendGetGameData());
    client.Answer(GR_GET_GAME_DATA, 10, record);
    EXPECT_TRUE(client.host.requests.SendGetGameData());
    EXPECT_EQ(client.host.tableState.GetWord(557), 0x5A5A5A5A);
}

TEST(TeskRequests, EnterGameSendsTheRoomsForm)
{
    const int kRandomSeats = 1 << 6;
    for (int nFlags : {0, kRandomSeats}) {
        SCOPED_TRACE(nFlags);
        Client client(nFlags);
        client.Answer(GR_ENTER_GAME, GA_ENTERED);
        CString text;
        EXPECT_TRUE(client.host.requests.EnterGame(text));
        const Request& q = client.Last();
        EXPECT_EQ(q.nId, GR_ENTER_GAME);
        EXPECT_TRUE(q.bWait);
        ASSERT_EQ(q.body.size(), nFlags ? 244u : 108u);
        EXPECT_EQ(q.Int(0), kOwnUser);
        EXPECT_EQ(q.Int(8), 88);
        EXPECT_EQ(q.Int(12), 31);
        EXPECT_EQ(q.Int(16), 5);
        EXPECT_EQ(q.Int(20), kOwnChair);
        EXPECT_EQ(TextAt(q, 24), kMachineId);
        if (nFlags) {
            EXPECT_EQ(q.Int(108), kOwnUser);
            EXPECT_EQ(q.Int(108 + 16), kOwnChair);
            EXPECT_EQ(TextAt(q, 108 + 36), "qian");
        }
    }
}

TEST(TeskRequests, EnterGameWithoutMyRecordSendsNothing)
{
    Client client;
    std::memset(client.host.state.GetSeatRecord(kOwnChair), 0, sizeof(PlayerRecord));
    CString text;
    EXPECT_FALSE(client.host.requests.EnterGame(text));
    EXPECT_STREQ(text, "对象不存在。");
    EXPECT_TRUE(client.host.port.sent.empty());
}

TEST(TeskRequests, EnterGameAnswers)
{
    // For own chair 1, chairs 0..3 sit at seats 2, 3, 0, 1; only chair 2
    // holds a member.
    const Log kMarks = {"send 200110 len=108 wait=1", "table.ShowMemberMark 2 0", "table.ShowMemberMark 3 0",
                        "table.ShowMemberMark 0 1", "table.ShowMemberMark 1 0"};
    auto With = [&](Log more) {
        Log all = kMarks;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    std::vector<BYTE> gameData(2232, 0x01);
    struct Case {
        const char* label;
        int nCode;
        std::vector<BYTE> body;
        BOOL bOk;
        Log log;
        BOOL bJoined;
        const char* text;
    } cases[] = {
        {"entered with game data", 200500, gameData, TRUE, With({"table.SetupIdleLimit"}), TRUE, ""},
        {"entered at an idle table", 200500, {}, TRUE, With({"table.SetupIdleLimit"}), FALSE, ""},
        {"seat flags 0, 2, 0, 3", 210200, Ints({0, 0, 0, 0, 0, 0, 2, 0, 3}), TRUE,
         With({"table.SetupIdleLimit", "table.MarkSeatReady 3", "table.SetReadyMarksFlag", "table.RedrawSeatPlate 3",
               "table.RepaintTable", "table.MarkSeatReady 1", "table.SetReadyMarksFlag", "table.RedrawSeatPlate 1",
               "table.RepaintTable"}),
         FALSE, ""},
        {"seat flags cut after chair 1", 210200, Ints({0, 0, 0, 0, 0, 2, 2}), TRUE,
         With({"table.SetupIdleLimit", "table.MarkSeatReady 2", "table.SetReadyMarksFlag", "table.RedrawSeatPlate 2",
               "table.RepaintTable", "table.MarkSeatReady 3", "table.SetReadyMarksFlag", "table.RedrawSeatPlate 3",
               "table.RepaintTable"}),
         FALSE, ""},
        {"seat flags without a body", 210200, {}, TRUE, With({"table.SetupIdleLimit"}), FALSE, ""},
        {"players and game data", 200510, std::vector<BYTE>(60), TRUE, With({"app.LoadSeatPortraits"}), FALSE, ""},
        {"players beyond the body", 200510, Ints({0, 0, 5}), FALSE, kMarks, FALSE, kShortAnswerText},
        {"wait for the result", 210087, {}, FALSE, kMarks, FALSE, "进入游戏失败，请等待本局结果提交。"},
        {"refused", 1010, {}, FALSE, kMarks, FALSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Client client;
        client.host.state.SetJoinedAsPlayer(!c.bJoined);
        client.Answer(GR_ENTER_GAME, c.nCode, c.body);
        CString text;
        EXPECT_EQ(client.host.requests.EnterGame(text), c.bOk);
        EXPECT_EQ(client.host.log, c.log);
        EXPECT_STREQ(text, c.text);
        if (c.nCode != 200510 && c.nCode != 210087 && c.nCode != 1010) {
            EXPECT_EQ(client.host.state.HasJoinedAsPlayer(), c.bJoined);
        }
        EXPECT_EQ(client.host.tableState.GetWord(0), c.body.size() == 2232 && c.nCode == 200500 ? 0x01010101 : 0);
    }
}

TEST(TeskRequests, AFailedEnterGameShowsNoMarks)
{
    Client client;
    client.host.port.answers[GR_ENTER_GAME].bOk = FALSE;
    client.host.port.answers[GR_ENTER_GAME].strText = "请求处理超时。";
    CString text;
    EXPECT_FALSE(client.host.requests.EnterGame(text));
    EXPECT_STREQ(text, "请求处理超时。");
    EXPECT_EQ(client.host.log, Log{"send 200110 len=108 wait=1"});
}
