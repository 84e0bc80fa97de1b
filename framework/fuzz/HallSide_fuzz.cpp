// What the hall hands the client, over arbitrary bytes. The first byte picks
// the input: the launch line (whose relaunch line must parse back to the
// same fields, all fifteen of them), the start data, a WM_COPYDATA block of
// any kind deciphered under the hall-link key and applied where the kind is
// applied, or a sign answer matched against pending queries.
#include "GameState.h"
#include "HallCommandLine.h"
#include "HallLink.h"
#include "ZflKeys.h"
#include "ZflLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kDefaultPort = 31324;

void Check(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

bool SameFields(const HallCommandLine& a, const HallCommandLine& b)
{
    return a.nGameId == b.nGameId && std::strcmp(a.szServerHost, b.szServerHost) == 0 && a.nRoomId == b.nRoomId &&
           a.nHallWnd == b.nHallWnd && a.nHallValue == b.nHallValue && a.nUserId == b.nUserId &&
           a.nTableNo == b.nTableNo && a.nChairNo == b.nChairNo &&
           std::strcmp(a.szWindowTitle, b.szWindowTitle) == 0 && a.nServerPort == b.nServerPort &&
           a.nRoomOptions == b.nRoomOptions && a.nRoomFlags == b.nRoomFlags && a.nRoomExtra == b.nRoomExtra;
}

void LaunchLine(const uint8_t* data, size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.c_str(); // a command line ends at its first zero
    HallCommandLine first = {};
    if (ParseHallLine(line.c_str(), kDefaultPort, &first) < kHallLineMinFields)
        return;
    Check(std::memchr(first.szServerHost, 0, sizeof first.szServerHost) != nullptr);
    Check(std::memchr(first.szWindowTitle, 0, sizeof first.szWindowTitle) != nullptr);
    HallCommandLine again = {};
    Check(ParseHallLine(BuildRelaunchLine(first), kDefaultPort, &again) == 15);
    first.nWatcher = 0;
    first.nRelaunched = 1;
    Check(again.nWatcher == 0 && again.nRelaunched == 1 && SameFields(first, again));
}

void CheckState(CGameState& state)
{
    Check(state.GetTableBlock().nSeatCount >= 0 && state.GetTableBlock().nSeatCount <= 8);
    for (int c = 0; c < 8; ++c)
        state.GetSeatDisplayName(c);
    for (int i = 0; i < 64; ++i)
        state.GetUserName(state.GetWatcherRecord(i)->nUserId);
    state.GetRoomTitle();
    state.GetLevelText(0);
    state.FindAdjacentRoom(1);
}

void SignAnswer(const uint8_t* data, size_t size);

void Block(DWORD dwKind, const uint8_t* data, size_t size)
{
    std::vector<BYTE> plain;
    if (!DecryptHallBlock(ZflGetHallLinkKey(), dwKind, data, static_cast<UINT>(size), plain))
        return;
    Check(plain.size() >= HallBlockMinLength(dwKind));
    if (dwKind == WM_GAME_CD_ENTER_DATA) {
        CGameState state("Tesk", kDefaultPort, 11, 3);
        state.ApplyHallCommandLine("88|127.0.0.1|31|0|0|5000|5|2|0|0|t|0|0|0|0");
        state.ApplyHallEnterData(plain.data(), static_cast<int>(plain.size()));
        CheckState(state);
    } else if (dwKind == WM_GAME_CD_SIGN_ANSWER) {
        const uint8_t selector = 0;
        std::vector<uint8_t> answer(1, selector);
        answer.insert(answer.end(), plain.begin(), plain.end());
        SignAnswer(answer.data(), answer.size());
    }
}

void EnterData(const uint8_t* data, size_t size)
{
    CGameState state("Tesk", kDefaultPort, 11, 3);
    state.ApplyHallCommandLine("88|127.0.0.1|31|0|0|5000|5|2|0|0|t|0|0|0|0");
    state.ApplyHallEnterData(data, static_cast<int>(size));
    CheckState(state);
}

// The answer's address names one of three pending queries when its first
// byte says so; the filled sign must stay within its field.
void SignAnswer(const uint8_t* data, size_t size)
{
    if (size < sizeof(HallSignAnswer) + 1)
        return;
    HallSignQuery queries[3] = {};
    std::vector<HallSignQuery*> pending;
    for (int i = 0; i < 3; ++i) {
        queries[i].nUserId = 5000 + i;
        pending.push_back(&queries[i]);
    }
    HallSignAnswer answer;
    std::memcpy(&answer, data + 1, sizeof answer);
    if (data[0] & 4)
        answer.nQuery = static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&queries[data[0] % 3])));
    HallSignMatch match = MatchSignAnswer(answer, pending);
    if (match.pQuery == nullptr)
        return;
    Check(match.pQuery == &queries[0] || match.pQuery == &queries[1] || match.pQuery == &queries[2]);
    Check(match.bTakeSign == (match.pQuery->nUserId == answer.nUserId));
}

} // namespace

// Refused blocks write log lines; keep them off the disk while fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* rest = data + 1;
    const size_t n = size - 1;
    switch (data[0] & 3) {
    case 0:
        LaunchLine(rest, n);
        break;
    case 1:
        EnterData(rest, n);
        break;
    case 2:
        Block(data[0] >> 2 & 15, rest, n);
        break;
    default:
        SignAnswer(rest, n);
        break;
    }
    return 0;
}
