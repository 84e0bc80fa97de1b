// The hall link's blocks: cipher round trip, the length each kind needs,
// and which pending sign query an answer may touch.
#include "HallLink.h"

#include "ZflKeys.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(HallLink, BlocksRoundTripUnderTheHallKeyInWholeCipherBlocks)
{
    const BYTE* key = ZFL_DEFAULT_KEYS.hallLink;
    HallSwitchRoomRequest request = {};
    request.nUserId = 5000;
    request.nTargetRoom = 34;
    std::vector<BYTE> sealed;
    ASSERT_TRUE(EncryptHallData(key, &request, sizeof request, sealed));
    // The transform always adds a block; the client sends its own 160.
    ASSERT_EQ(176u, sealed.size());
    EXPECT_NE(0, std::memcmp(sealed.data(), &request, sizeof request));
    std::vector<BYTE> plain;
    // Kind 15 is the client's own: the client takes no such block.
    EXPECT_FALSE(DecryptHallBlock(key, WM_GAME_CD_SWITCH_ROOM, sealed.data(), 160, plain));
    ASSERT_TRUE(DecryptHallBlock(key, WM_GAME_CD_REMOVE_USER, sealed.data(), 160, plain));
    ASSERT_EQ(160u, plain.size());
    EXPECT_EQ(0, std::memcmp(plain.data(), &request, sizeof request));
    // Another key gives other bytes.
    ASSERT_TRUE(DecryptHallBlock(ZFL_DEFAULT_KEYS.message, WM_GAME_CD_REMOVE_USER, sealed.data(), 160, plain));
    EXPECT_NE(0, std::memcmp(plain.data(), &request, sizeof request));
}

TEST(HallLink, ABlockShorterThanItsKindOrNotWholeBlocksIsRefused)
{
    struct Case {
        DWORD dwKind;
        UINT nLength;
        bool bTaken;
    } cases[] = {
        {WM_GAME_CD_REMOVE_USER, 16, true},   {WM_GAME_CD_REMOVE_USER, 0, false},
        {WM_GAME_CD_REMOVE_USER, 8, false},   {WM_GAME_CD_REMOVE_USER, 24, false},
        {WM_GAME_CD_WATCHER_JOIN, 320, true}, {WM_GAME_CD_WATCHER_JOIN, 304, false},
        {WM_GAME_CD_PLAYER_INFO, 320, true},  {WM_GAME_CD_PLAYER_INFO, 319, false},
        {WM_GAME_CD_SIGN_ANSWER, 272, true},  {WM_GAME_CD_SIGN_ANSWER, 256, false},
        {WM_GAME_CD_ENTER_DATA, 976, false},  {WM_GAME_CD_ENTER_DATA, 992, true},
        {WM_GAME_CD_HALL_DATA, 16, true},     {WM_GAME_CD_STATUS, 192, false},
        {WM_GAME_CD_OPEN_URL, 544, false},    {99, 320, false},
    };
    std::vector<BYTE> cipher(1024, 0x5A);
    for (const Case& c : cases) {
        std::vector<BYTE> plain;
        EXPECT_EQ(c.bTaken, DecryptHallBlock(ZFL_DEFAULT_KEYS.hallLink, c.dwKind, cipher.data(), c.nLength, plain) != 0)
            << "kind " << c.dwKind << " length " << c.nLength;
    }
    std::vector<BYTE> plain;
    EXPECT_FALSE(DecryptHallBlock(ZFL_DEFAULT_KEYS.hallLink, WM_GAME_CD_REMOVE_USER, nullptr, 16, plain));
}

TEST(HallLink, ASignAnswerTouchesOnlyAPendingQueryAndSignsOnlyForItsUser)
{
    HallSignQuery a = {}, b = {};
    a.nUserId = 5000;
    b.nUserId = 5000;
    std::vector<HallSignQuery*> pending = {&a, &b};
    auto address = [](const HallSignQuery* p) {
        return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)));
    };
    HallSignAnswer answer = {};
    answer.nUserId = 5000;
    answer.nQuery = address(&b);
    HallSignMatch m = MatchSignAnswer(answer, pending);
    EXPECT_EQ(&b, m.pQuery);
    EXPECT_TRUE(m.bTakeSign);
    // Another user's answer still completes the query, without its sign.
    answer.nUserId = 5001;
    m = MatchSignAnswer(answer, pending);
    EXPECT_EQ(&b, m.pQuery);
    EXPECT_FALSE(m.bTakeSign);
    // An address that is not pending (forged, or 0) touches nothing.
    HallSignQuery other = {};
    for (int nQuery : {address(&other), 0, address(&a) + 4}) {
        answer.nQuery = nQuery;
        EXPECT_EQ(nullptr, MatchSignAnswer(answer, pending).pQuery);
    }
}
