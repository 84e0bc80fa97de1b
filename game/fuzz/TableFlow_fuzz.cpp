// The table pane's reactions over arbitrary bodies, straight from the
// input, with no dispatch's checks in front: the first byte picks the seat
// (own chair -1..3, watcher, partner's hand open, anonymous room); then
// records [reaction][length][body] hit a dealt game one after another, with
// the running timers fired and clicks on the table between them. Whatever
// comes, every read stays in its body and the table stays within its 27
// places per seat.
#include "RecordingTable.h"
#include "ZflLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_settings;

enum Reaction {
    R_THROWN, R_PASSED, R_SHOWN, R_REVEALED, R_OPENED, R_READY, R_FLAGS, R_GAINS, R_SKILL, R_EXCHANGE,
    R_TICKETS, R_SEE_CARDS, R_RESULT, R_RESET, R_NEW_GAME, R_ENTERED, R_LEFT, R_CLICK, R_COUNT
};

template <class T> T From(const uint8_t* p, size_t n)
{
    T value = {};
    if (p != nullptr)
        std::memcpy(&value, p, n < sizeof value ? n : sizeof value);
    return value;
}

void Check(RecordingTable& table)
{
    CCardArea& cards = table.GetCardArea();
    for (int s = 0; s < 4; ++s)
        if (cards.CountHandCards(s) > 27 || cards.CountPlayedCards(s) > 27 || table.GetFinishPlace(s) > 4 ||
            table.GetFinishPlace(s) < 0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    char path[] = "/tmp/tesk-fuzz-tableflow-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    g_settings = path;
    std::atexit([] { std::remove(g_settings.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t seat = data[0];
    fakes::Host host;
    CString line;
    line.Format("88|127.0.0.1|31|0|0|5000|5|%d|%d|0|t|0|%d|%d|0", seat % 5 - 1, (seat >> 3) & 1, (seat >> 4) & 1,
                (seat & 0x20) ? 0x08 : 0);
    host.state.ApplyHallCommandLine(line);
    for (int c = 0; c < 4; ++c)
        *host.state.GetSeatRecord(c) = fakes::Seat(5000 + 1000 * c, c, "p");
    RecordingTable table(host);
    table.strSettings = g_settings;
    host.frame.pTableView = &table;
    CDrawElement::SetGameState(&host.state);
    CDrawElement::SetTableState(&host.tableState);
    CDrawElement::SetTableHost(&table);

    GameStartRecord start = {};
    start.nTurnChair = (seat >> 6) & 3;
    start.nFirstThrowTime = 20;
    start.nThrowTime = 15;
    start.nMarkerCard = -1;
    for (int i = 0; i < HAND_SIZE; ++i) {
        start.nOwnCards[i] = 3 * i;
        start.nPartnerCards[i] = 3 * i + 1;
    }
    host.tableState.SetGameStart(start);
    table.OnNewGame();

    size_t at = 1;
    while (at + 2 <= size) {
        const int nReaction = data[at] % R_COUNT;
        const size_t n = data[at + 1] < size - at - 2 ? data[at + 1] : size - at - 2;
        // An exact copy, so a read past the body is a read past the block.
        std::vector<uint8_t> copy(data + at + 2, data + at + 2 + n);
        const NotifyBody body(copy.empty() ? nullptr : copy.data(), (int)n);
        at += 2 + n;
        switch (nReaction) {
        case R_THROWN: table.OnCardsThrown(body); break;
        case R_PASSED: table.OnPassed(body); break;
        case R_SHOWN: table.OnCardsShown(body); break;
        case R_REVEALED: table.OnSeatCardsRevealed(body); break;
        case R_OPENED: table.OnHandOpened(body); break;
        case R_READY: table.OnPlayerReady(body); break;
        case R_FLAGS: table.OnSeatFlags(body); break;
        case R_GAINS: table.OnSeatGains(body); break;
        case R_SKILL: table.OnMemberSkillUsed(body); break;
        case R_EXCHANGE: table.ShowExchangeButton(body); break;
        case R_TICKETS: table.OnTicketsGained(body); break;
        case R_SEE_CARDS: table.OnSeeCardsChanged(body); break;
        case R_RESULT: table.OnGameResult(From<GameResultRecord>(copy.data(), n)); break;
        case R_RESET: table.OnTableReset(); break;
        case R_NEW_GAME:
            if (host.tableState.SetGameStart(From<GameStartRecord>(copy.data(), n)))
                table.OnNewGame();
            break;
        case R_ENTERED: table.OnSeatEntered(From<PlayerRecord>(copy.data(), n)); break;
        case R_LEFT: table.OnSeatLeft(From<PlayerRecord>(copy.data(), n)); break;
        case R_CLICK: {
            const CPoint pt(body.Int(0) % 1200, body.Int(4) % 900);
            switch (body.Int(8) & 3) {
            case 0: table.OnTableLButtonDown(pt); break;
            case 1: table.OnTableLButtonDblClk(pt); break;
            case 2: table.OnTableRButtonDown(pt); break;
            default: table.OnTableCommand(1046 + body.Int(12) % 80); break;
            }
            break;
        }
        default: break;
        }
        // Every running timer's message, as the loop would deliver them.
        const std::map<UINT, UINT> running = table.timers;
        for (const auto& timer : running)
            table.Fire(timer.first);
        table.OnTableTimer(CTableFlow::TIMER_CLOCK);
        Check(table);
    }
    CDrawElement::SetTableHost(nullptr);
    CDrawElement::SetTableState(nullptr);
    CDrawElement::SetGameState(nullptr);
    return 0;
}
