// The game's and the framework's notification handlers over arbitrary
// bodies: the first byte picks the id among those handled, the second the
// table's phase (dealing, a game running, a watcher, no main frame); the
// rest is the body. Whatever comes, every read stays in the body and the
// state's records, and the plays held back during a deal replay cleanly.
#include "TeskFakes.h"
#include "ZflLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const int kIds[] = {60031,  201160, 201200, 201210, 211000, 211010, 211011, 211020, 211025, 211028,
                    211030, 211040, 211080, 211110, 211130, 211132, 211134, 211136, 211137, 211138,
                    211200, 211300, 211400, 211410, 211420, 211430, 211440, 211700, 211900, 211910,
                    211920, 214100, 214101, 214102, 214103, 221050, 221160, 221170, 221175, 221200,
                    223100, 230000, 230001, 230002, 400010, 400030, 401006, 401007, 401011, 401030,
                    401401, 401402, 401404, 402000, 402001};

} // namespace

// Dropped rows write log lines; keep them off the disk while fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int nId = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
    const uint8_t phase = data[1];
    fakes::Host host;
    CString line;
    line.Format("88|127.0.0.1|31|0|0|5000|5|%d|%d|0|t|0|0|%d|0", phase & 3, (phase >> 2) & 1,
                (phase & 0x40) ? 0x48 : 0);
    host.state.ApplyHallCommandLine(line);
    host.state.SetMachineId("0123456789abcdef0123456789abcde");
    host.state.pTable = &host.frame.table;
    for (int c = 0; c < 4; ++c)
        *host.state.GetSeatRecord(c) = fakes::Seat(5000 + 1000 * c, c, "p");
    host.frame.table.bDealing = (phase >> 3) & 1;
    host.frame.table.bRunning = (phase >> 4) & 1;
    host.bFrame = !((phase >> 5) & 1);
    CTeskNotify notify(&host);

    notify.DispatchGameNotify(nId, size > 2 ? data + 2 : nullptr, (int)(size - 2));
    // A record's texts keep their zero whatever the body held.
    for (int c = 0; c < 8; ++c) {
        const PlayerRecord* r = host.state.GetSeatRecord(c);
        if (!std::memchr(r->szName, 0, sizeof r->szName) || !std::memchr(r->szLevelName, 0, sizeof r->szLevelName))
            std::abort();
    }
    if (!std::memchr(host.state.GetAdvertBuffer(), 0, 256))
        std::abort();
    host.frame.table.bDealing = FALSE;
    while (const DeferredNotify* p = notify.PeekDeferredNotify()) {
        if (p->nLength <= 0 || p->nLength > 340)
            std::abort();
        notify.ReplayDeferredNotify(p->nId, p->pBody, p->nLength);
        notify.PopDeferredNotify();
    }
    return 0;
}
