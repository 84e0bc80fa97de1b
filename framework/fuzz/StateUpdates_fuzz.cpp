// The application state over a sequence of server bodies, as a table sees
// them one after another: each step is [op][length, 2 bytes][body], the op
// picking a record update or an answer reader. Whatever the sequence, every
// read stays in its body, the records' texts keep their zero and the seat
// count stays within the seats.
#include "FrameworkRequests.h"
#include "GameState.h"
#include "ZflLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

void Step(CGameState& state, uint8_t op, const BYTE* pBody, int nLength)
{
    CString text;
    int a = 0, b = 0;
    BOOL bFlag = FALSE;
    BYTE out[32];
    switch (op % 17) {
    case 0: state.SetTablePlayers(pBody, nLength); break;
    case 1: state.SetTablePlayersEx(pBody, nLength); break;
    case 2: state.UpdatePlayersFromServer(pBody, nLength); break;
    case 3: state.UpdateSeatNames(pBody, nLength); break;
    case 4: state.SetSeatWealth(pBody, nLength); break;
    case 5: state.SetSeatWealthEx(pBody, nLength); break;
    case 6: state.AddSeatScore(pBody, nLength); break;
    case 7: state.SetPlayerClothing(pBody, nLength); break;
    case 8: state.SetPlayerMember(pBody, nLength); break;
    case 9: ReadVersionAnswer(pBody, nLength, 11, 3, text, a, b); break;
    case 10: ReadEnterAnswer(op >> 5 ? GA_SUCCESS : 0, pBody, nLength, text); break;
    case 11:
        if (ReadGameRunningAnswer(GA_SUCCESS, pBody, nLength, bFlag, a) || bFlag)
            state.SetRoomOptions(a);
        break;
    case 12: ReadLeaveGameAnswer(nLength > 0 ? pBody[0] + 210080 : 0, pBody, nLength, text); break;
    case 13: ReadWelfareAnswer(GA_SUCCESS, pBody, nLength, text, a); break;
    case 14: ReadSafeBoxOpenAnswer(GA_SUCCESS, pBody, nLength, out, text); break;
    case 15: a = 1000; ReadDepositAnswer(60092, pBody, nLength, "t", text, a); break;
    default: state.StoreGameData(pBody, nLength); break;
    }
}

void CheckRecord(const PlayerRecord* r)
{
    Check(r != nullptr);
    Check(std::memchr(r->szName, 0, sizeof r->szName) != nullptr);
    Check(std::memchr(r->szLevelName, 0, sizeof r->szLevelName) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CGameState state("Tesk", 31324, 11, 3);
    state.ApplyHallCommandLine("88|127.0.0.1|31|0|0|5000|5|2|0|0|t|0|0|0|0");
    for (size_t at = 0; at + 3 <= size;) {
        const uint8_t op = data[at];
        size_t n = data[at + 1] | size_t(data[at + 2]) << 8;
        at += 3;
        if (n > size - at)
            n = size - at;
        // Each body in a block of its own size, so a read past it is seen.
        std::vector<BYTE> body(data + at, data + at + n);
        Step(state, op, body.empty() ? nullptr : body.data(), static_cast<int>(n));
        at += n;
    }
    Check(state.GetTableBlock().nSeatCount >= 0 && state.GetTableBlock().nSeatCount <= 8);
    for (int c = 0; c < 8; ++c)
        CheckRecord(state.GetSeatRecord(c));
    for (int i = 0; i < 64; ++i)
        CheckRecord(state.GetWatcherRecord(i));
    return 0;
}
