// Test game server: poll loop, answers, control commands.
#include "TestServer.h"
#include "LoopbackListener.h"

#include "TestPushes.h"
#include "ZflKeys.h"
#include "ZflMessage.h"
#include "ZflWire.h"
#include "ZflCodec.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// sizeof counts the closing zero: 20 characters give 21, and with the length in front the greeting
// is 25 bytes. ReadGame compares the zero too.
const char kGreetingText[] = "Hello! Game Channel.";
const size_t kGreetingSize = 4 + sizeof(kGreetingText); // [21][text and its zero]

// Builds a body of exactly nSize bytes with the values as 32-bit fields from its start. The rest
// stays zero, and values that would run past the end are dropped. Ints({11, 3}, 28) puts 11 at
// offset 0, 3 at offset 4 and leaves 20 zero bytes.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values, size_t nSize)
{
    std::vector<uint8_t> out(nSize, 0);
    size_t i = 0;
    for (int32_t v : values) {
        if (i + 4 > nSize)
            break;
        ZflPutU32(out.data() + i, static_cast<DWORD>(v));
        i += 4;
    }
    return out;
}


std::vector<std::string> SplitWords(const std::string& strLine)
{
    std::vector<std::string> words;
    std::istringstream in(strLine);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Takes the whole word or nothing; n is left alone on failure. Base 0 accepts decimal, 0x hex and
// leading-zero octal, so "0x400" gives 1024 and "010" gives 8. The range is tested as a long,
// before the cast, because a long may be wider than an int.
bool ToInt(const std::string& s, int& n)
{
    char* end = nullptr;
    errno = 0;
    long v = strtol(s.c_str(), &end, 0);
    if (s.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX)
        return false;
    n = static_cast<int>(v);
    return true;
}

// Rebuilds the one frame in out with a changed header and a fresh CRC.
template <typename Change>
void Reframe(CByteBuffer& out, Change change)
{
    // f points into out: 4 bytes of length, the 52-byte header, 4 bytes of payload length, then
    // the payload. out must therefore stay untouched until the new frame is finished in a buffer
    // of its own.
    const BYTE* f = out.GetDataAt(0);
    ZflFrameHeader h;
    memcpy(&h, f + 4, sizeof(h));
    change(h);
    h.nCrcFlag = 0;
    h.dwCrc = 0;
    CByteBuffer again;
    AppendZflFrame(h, f + 4 + 52 + 4, ZflGetU32(f + 4 + 52), TRUE, again);
    out.ClearBuffer();
    out.AppendBytes(again.GetDataAt(0), again.GetLength());
}

} // namespace

// Both an empty string and "-" mean an empty body and succeed; "-" lets a command leave the body
// empty and still give the words after it. When false is returned, out may hold the bytes before
// the bad pair, so callers must not use it then.
bool ParseHex(const std::string& strHex, std::vector<uint8_t>& out)
{
    out.clear();
    if (strHex.empty() || strHex == "-")
        return true;
    if (strHex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < strHex.size(); i += 2) {
        unsigned v;
        // sscanf alone would let a sign or a space through in place of a digit, so both characters
        // are tested as well.
        if (sscanf(strHex.substr(i, 2).c_str(), "%2x", &v) != 1 || !isxdigit(strHex[i]) ||
            !isxdigit(strHex[i + 1]))
            return false;
        out.push_back(static_cast<uint8_t>(v));
    }
    return true;
}

std::string ToHex(const uint8_t* p, size_t n)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += kDigits[p[i] >> 4];
        s += kDigits[p[i] & 15];
    }
    return s;
}

// One game client. Closing sets fd to -1 but leaves the object in m_connections until the end of
// the poll round, so references held further up the call chain stay valid.
struct CTestServer::Connection {
    int fd = -1;
    int nId = 0;
    std::string greeting;
    bool bGreeted = false;
    CZflFrameReader reader;
    // The frame counter handed to BuildZflFrames for whatever goes to this connection, answers and
    // pushes alike.
    std::atomic<LONG> frames{0};
    // Raised before use, so the first push on a connection carries message id 1. Answers don't
    // touch it: they carry the id of their request.
    LONG nPushId = 0;
    int nUserId = 0; // from its enter-game request
    int nTable = -1; // the same
    bool bWatcher = false;
};

// Something to do to a connection at a set time. It names the connection by id and not by pointer,
// so an entry that outlives its connection finds no match in RunDue and is dropped. bytes is
// filled for SEND and stays empty for the other two.
struct CTestServer::Pending {
    int nDueMs;
    int nConnection;
    enum { SEND, CLOSE, RESET } action;
    std::vector<uint8_t> bytes;
};

// Receives the client's completed messages from the frame reader.
class CTestServer::Sink : public IZflFrameSink {
public:
    Sink(CTestServer& server, Connection& conn) : m_server(server), m_conn(conn) {}
    void PostZflMessage(const BYTE* pData, UINT nLength) override
    {
        // A successful decode leaves both objects to this method. The body pointer given to
        // OnRequest is good just for the length of that call, so anything kept for later has to be
        // copied there.
        ZflOrigin* pOrigin = nullptr;
        ZflMessage* pMessage = nullptr;
        // The key follows the "key" command, but the 0x100 and 0 here are fixed: "codec" changes
        // what the server sends, not how it reads the client.
        if (!DecodeZflMessage(pData, nLength, &pOrigin, &pMessage, m_server.m_key, 128, 0x100, 0,
                              ZFL_MAX_PIECE_SIZE)) {
            m_server.Log("conn=%d undecodable message (%u bytes)", m_conn.nId, nLength);
            return;
        }
        m_server.OnRequest(m_conn, pOrigin->nMessageId, pOrigin->bReplyWanted != 0,
                           pMessage->header.nCode, pMessage->pBody, pMessage->nBodyLength);
        // The body goes first, while pMessage still exists to lead to it.
        FreeZflMessageBody(pMessage);
        delete pMessage;
        delete pOrigin;
    }
    // The server's own messages ask for no reply, so one that comes in is logged and otherwise
    // ignored.
    void StoreZflReply(const BYTE*, UINT nLength, LONG nMessageId) override
    {
        m_server.Log("conn=%d unexpected reply id=%d (%u bytes)", m_conn.nId, nMessageId, nLength);
    }

private:
    CTestServer& m_server;
    Connection& m_conn;
};

CTestServer::CTestServer()
{
    memcpy(m_key, ZflGetMessageKey(), sizeof(m_key));
    // The zero point of NowMs. The steady clock keeps delays and deadlines right when the system
    // time is changed.
    m_nStartMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    ResetRules();
}

// Closes the descriptors directly and not through CloseConnection, so no table is told and nothing
// is logged while the server is being taken down.
CTestServer::~CTestServer()
{
    for (auto& c : m_connections)
        if (c->fd >= 0)
            close(c->fd);
    for (auto& c : m_controls)
        close(c.fd);
    if (m_fdGame >= 0)
        close(m_fdGame);
    if (m_fdControl >= 0)
        close(m_fdControl);
}

int CTestServer::NowMs() const
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count() -
                            m_nStartMs);
}

// Puts back the built-in answers, the codec and the key. It leaves m_answered alone; the "reset"
// command clears that next to its call, or the ids listed there would still be kept from the safe
// box and the tables.
void CTestServer::ResetRules()
{
    m_rules.clear();
    // The "version" command rewrites the same two leading fields of this 28-byte body.
    AnswerRule version;
    version.body = Ints({11, 3}, 28);
    m_rules[201001] = version;
    AnswerRule entered;
    entered.nCode = 200500;
    m_rules[200110] = entered;
    AnswerRule gameData;
    gameData.body.assign(2232, 0);
    m_rules[201140] = gameData;
    // Reached when the safe box does not take the request, as for a user it doesn't know; the same
    // goes for the 200040 rule below.
    AnswerRule challenge;
    challenge.body = Ints({12345678}, 24);
    m_rules[200043] = challenge;
    AnswerRule open;
    open.body = Ints({0, 100000}, 32);
    m_rules[200040] = open;
    AnswerRule welfare;
    welfare.body = Ints({1}, 4);
    m_rules[214000] = welfare;
    m_rules[214001] = welfare;
    AnswerRule config;
    config.body = Ints({1, 2, 3}, 124);
    m_rules[214010] = config;
    m_dwCompress = 0;
    // The same cipher value that Sink uses for reading, so by default both directions agree.
    m_dwCipher = 0x100;
    memcpy(m_key, ZflGetMessageKey(), sizeof(m_key));
}

// Has to succeed before Run, which uses m_proxy and m_http without testing them. When it fails,
// the sockets already opened are left to the destructor.
bool CTestServer::Listen(int nGamePort, int nControlPort, int nProxyPort, int nHttpPort)
{
    m_fdGame = ListenLoopback(nGamePort, m_nGamePort);
    m_fdControl = ListenLoopback(nControlPort, m_nControlPort);
    if (m_fdGame < 0 || m_fdControl < 0)
        return false;
    // The line goes through "%s" so that a percent sign in it is not taken as a format.
    auto log = [this](const std::string& line) { Log("%s", line.c_str()); };
    // Made after the game socket, since the proxy is given m_nGamePort, which ListenLoopback is
    // handed above.
    m_proxy = std::make_unique<CTestProxy>(m_nGamePort, log);
    m_http = std::make_unique<CTestHttp>(log);
    return m_proxy->Listen(nProxyPort) && m_http->Listen(nHttpPort);
}

// Puts NowMs in front, keeps the line in m_log for the "log" command and, when a log file is set,
// writes and flushes it at once so the file is current even if the process dies. Lines are cut at
// 8191 characters; as a body takes two hex digits a byte, requests of more than about 4000 bytes
// are logged in part.
void CTestServer::Log(const char* pszFormat, ...)
{
    char szLine[8192];
    int n = snprintf(szLine, sizeof(szLine), "%d ", NowMs());
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szLine + n, sizeof(szLine) - n, pszFormat, args);
    va_end(args);
    m_log.push_back(szLine);
    if (m_pLog) {
        fprintf(m_pLog, "%s\n", szLine);
        fflush(m_pLog);
    }
}

void CTestServer::Run()
{
    // The poll set has a fixed order: the game listener, the control listener, the game
    // connections, the control clients, then what the proxy and the HTTP server add. The loops
    // below find their entries by position, so nothing may be removed from m_connections or
    // m_controls before they are through.
    while (!m_bStop) {
        std::vector<pollfd> fds;
        fds.push_back({m_fdGame, POLLIN, 0});
        fds.push_back({m_fdControl, POLLIN, 0});
        for (auto& c : m_connections)
            fds.push_back({c->fd, POLLIN, 0});
        for (auto& c : m_controls)
            fds.push_back({c.fd, POLLIN, 0});
        // HandlePoll is given the index where its own entries start, so each index is taken just
        // before the matching AddPollFds.
        size_t nProxyFirst = fds.size();
        m_proxy->AddPollFds(fds);
        size_t nHttpFirst = fds.size();
        m_http->AddPollFds(fds);

        int nTimeout = m_http->MsUntilDue(100);
        int now = NowMs();
        // Shortens the wait to the nearest due time. With now at 1000, an entry due at 1030 gives
        // at most 30 ms and an overdue one gives 0. The floor matters: poll takes a negative
        // timeout as "wait without end".
        for (const Pending& p : m_pending)
            nTimeout = std::max(0, std::min(nTimeout, p.nDueMs - now));
        // A negative NextEventMs means the table has nothing scheduled.
        for (const auto& t : m_tables)
            if (t.second->NextEventMs() >= 0)
                nTimeout = std::max(0, std::min(nTimeout, t.second->NextEventMs() - now));
        // An interrupted wait is no failure: the round goes on with the revents still at their
        // initial 0 and does the timed work.
        if (poll(fds.data(), fds.size(), nTimeout) < 0 && errno != EINTR)
            break;

        // Sockets accepted below join the poll set next round.
        size_t nGames = m_connections.size();
        size_t nControls = m_controls.size();
        for (size_t i = 0; i < nGames; ++i) {
            // A hang-up or an error is read as well, since it is recv that then reports the end
            // and leads to CloseConnection.
            if (fds[2 + i].revents & (POLLIN | POLLHUP | POLLERR))
                ReadGame(*m_connections[i]);
        }
        for (size_t i = 0; i < nControls; ++i) {
            if (fds[2 + nGames + i].revents & (POLLIN | POLLHUP | POLLERR))
                ReadControl(i);
        }
        m_proxy->HandlePoll(fds, nProxyFirst);
        m_http->HandlePoll(fds, nHttpFirst);
        m_http->RunDue();
        if (fds[0].revents & POLLIN)
            AcceptGame();
        if (fds[1].revents & POLLIN)
            AcceptControl();
        // Runs after the reads, so an answer without delay, queued by OnRequest in this round, is
        // sent in the same round.
        RunDue();
        RunTables();

        // Finished "wait" commands, and closed sockets.
        for (auto& c : m_controls) {
            if (!c.bWaiting)
                continue;
            // The count is looked at before the deadline, so a wait that is met just as it runs
            // out still answers "ok". An empty reply means keep waiting.
            std::string reply;
            if (m_received[c.nWaitId] >= c.nWaitCount)
                reply = "ok\n";
            else if (NowMs() >= c.nWaitDeadline)
                reply = "error timeout\n";
            if (!reply.empty()) {
                c.bWaiting = false;
                (void)!write(c.fd, reply.data(), reply.size());
            }
        }
        // Goes backwards so that an erase does not shift the entries still to be looked at.
        for (size_t i = m_controls.size(); i-- > 0;) {
            if (m_controls[i].fd < 0)
                m_controls.erase(m_controls.begin() + i);
        }
        // The one place where connections leave the list, after every handler of the round has
        // returned.
        for (size_t i = m_connections.size(); i-- > 0;) {
            if (m_connections[i]->fd < 0)
                m_connections.erase(m_connections.begin() + i);
        }
    }
}

void CTestServer::AcceptGame()
{
    int fd = accept(m_fdGame, nullptr, nullptr);
    if (fd < 0)
        return;
    // ReadGame reads until nothing is left, which needs a recv that returns at once when the
    // socket is empty.
    SetNonBlocking(fd);
    int one = 1;
    // Sends small frames without waiting to gather more data, so the times the tests see are those
    // of the rules.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    auto conn = std::make_unique<Connection>();
    conn->fd = fd;
    // Ids count up and are not used again, so a late Pending entry can't hit a newer connection.
    conn->nId = m_nNextConnection++;
    Log("conn=%d connect", conn->nId);
    m_connections.push_back(std::move(conn));
}

// The control socket stays blocking; ReadControl makes one recv for each time poll reports it
// readable.
void CTestServer::AcceptControl()
{
    int fd = accept(m_fdControl, nullptr, nullptr);
    if (fd < 0)
        return;
    ControlClient c;
    c.fd = fd;
    m_controls.push_back(c);
}

// Drains the socket. The first 25 bytes must be the greeting; all that follows goes to the frame
// reader, which hands whole messages to Sink and so to OnRequest. Any departure from that closes
// the connection.
void CTestServer::ReadGame(Connection& conn)
{
    uint8_t buf[4096];
    for (;;) {
        ssize_t n = recv(conn.fd, buf, sizeof(buf), 0);
        if (n == 0) {
            CloseConnection(conn, false, "closed by the client");
            return;
        }
        if (n < 0) {
            // The normal way out: everything that has arrived is read.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            CloseConnection(conn, false, strerror(errno));
            return;
        }
        const uint8_t* p = buf;
        size_t left = static_cast<size_t>(n);
        if (!conn.bGreeted) {
            // Takes just what the greeting still lacks. If 10 bytes come first and then 40, the
            // second read gives 15 to the greeting and leaves 25 for the frame reader.
            size_t take = std::min(left, kGreetingSize - conn.greeting.size());
            conn.greeting.append(reinterpret_cast<const char*>(p), take);
            p += take;
            left -= take;
            if (conn.greeting.size() < kGreetingSize)
                continue;
            const uint8_t* g = reinterpret_cast<const uint8_t*>(conn.greeting.data());
            if (ZflGetI32(g) != static_cast<LONG>(sizeof(kGreetingText)) ||
                memcmp(g + 4, kGreetingText, sizeof(kGreetingText)) != 0) {
                Log("conn=%d bad greeting %s", conn.nId, ToHex(g, kGreetingSize).c_str());
                CloseConnection(conn, false, "bad greeting");
                return;
            }
            conn.bGreeted = true;
            Log("conn=%d greeting", conn.nId);
        }
        if (left == 0)
            continue;
        Sink sink(*this, conn);
        // Handlers run inside this call, once for each message the new bytes complete. A frame cut
        // off at the end of buf is carried over in conn.reader, which is why the reader lives in
        // the connection and the sink does not.
        if (!conn.reader.Feed(p, static_cast<UINT>(left), sink)) {
            Log("conn=%d bad frame from the client", conn.nId);
            CloseConnection(conn, false, "bad frame");
            return;
        }
        // A handler may have closed this very connection, for example when a push could not be
        // sent. Reading on would use descriptor -1.
        if (conn.fd < 0)
            return;
    }
}

// Handles one request in a fixed order: log and count it, learn the sender from an enter-game
// request, offer it to the safe box, then to a table, and last build the answer. The answer is
// queued while notifications are sent at once, so those a request causes reach the client ahead of
// its answer.
void CTestServer::OnRequest(Connection& conn, LONG nMessageId, bool bReplyWanted, int nId,
                            const uint8_t* pBody, int nLength)
{
    Log("conn=%d request id=%d msg=%d reply=%d len=%d body=%s", conn.nId, nId, nMessageId,
        bReplyWanted ? 1 : 0, nLength, CTestSafeBox::MaskedBodyHex(nId, pBody, nLength).c_str());
    // Counted before any decision, so "wait" and "count" also see requests that are withheld,
    // closed on or want no reply.
    ++m_received[nId];
    if (nId == 200110 && nLength >= 4)
        conn.nUserId = ZflGetI32(pBody);
    // The last field read starts at 56, hence 60 bytes. A shorter request still sets the user but
    // leaves the table and the watcher flag as they were.
    if (nId == 200110 && nLength >= 60) {
        conn.nTable = ZflGetI32(pBody + 16);
        conn.bWatcher = ZflGetI32(pBody + 56) != 0;
    }
    // The safe box answers for the users it knows, unless the control
    // socket gave an answer.
    CTestSafeBox::Reply boxReply;
    const CTestSafeBox::Sender sender{conn.nId, conn.nUserId, conn.nTable, conn.bWatcher};
    // The m_answered test comes first, so with an answer from the control socket the safe box
    // isn't asked at all and its state does not move.
    const bool bSafeBox = !m_answered.count(nId) && m_safeBox.Request(sender, nId, pBody, nLength, boxReply);
    FlushSafeBox();
    // A real table answers its requests unless the control socket gave one.
    CTestTable::Reply tableReply;
    // Reached by no more than one of the two handlers: what the safe box took is not offered to a
    // table.
    const bool bTable = !bSafeBox && m_bTablesOpen && !m_answered.count(nId) &&
                        TableRequest(conn, nId, pBody, nLength, tableReply);
    FlushTables();
    // Leaves after the handlers have run, as a request that wants no reply still has its effect on
    // them.
    if (!bReplyWanted)
        return;
    // Works on a copy, so the stored rule keeps its own code and body. Handlers replace just these
    // two; delay, withhold and close still come from the rule. After "delay 200040 500" the safe
    // box's own balance answer is 500 ms late too.
    AnswerRule rule;
    auto it = m_rules.find(nId);
    if (it != m_rules.end())
        rule = it->second;
    if (bTable) {
        rule.nCode = tableReply.nCode;
        rule.body = tableReply.body;
    }
    if (bSafeBox) {
        rule.nCode = boxReply.nCode;
        rule.body = boxReply.body;
    }
    // Tested before the close flags, so withholding wins when both are set. The request has been
    // carried out by now; just the answer is missing.
    if (rule.bWithhold) {
        Log("conn=%d withheld id=%d", conn.nId, nId);
        return;
    }
    if (rule.bCloseInstead || rule.bResetInstead) {
        // The rule's delay counts for a close as well.
        m_pending.push_back({NowMs() + rule.nDelayMs, conn.nId,
                             rule.bResetInstead ? Pending::RESET : Pending::CLOSE, {}});
        return;
    }
    CByteBuffer frames;
    if (!BuildMessageFrames(ZFL_FRAME_REPLY, nMessageId, rule.nCode, rule.body, conn, frames)) {
        Log("conn=%d cannot encode the answer to id=%d", conn.nId, nId);
        return;
    }
    // The frames are encoded now, with the present key and codec. A "key" or "codec" command given
    // during the delay does not change them.
    Pending p{NowMs() + rule.nDelayMs, conn.nId, Pending::SEND,
              std::vector<uint8_t>(frames.GetDataAt(0), frames.GetDataAt(0) + frames.GetLength())};
    m_pending.push_back(std::move(p));
    Log("conn=%d answer id=%d code=%d len=%zu delay=%d", conn.nId, nId, rule.nCode, rule.body.size(),
        rule.nDelayMs);
}

// Works in two stages: the message is encoded into pieces with the current key, cipher and
// compression, then the pieces are wrapped in frames of nKind. For a reply nMessageId is the id of
// the request, for a push the connection's own next id. False from either stage means nothing may
// be sent.
bool CTestServer::BuildMessageFrames(int nKind, LONG nMessageId, int nCode,
                                     const std::vector<uint8_t>& body, Connection& conn,
                                     CByteBuffer& out)
{
    ZflMessageHeader header = {};
    header.nCode = nCode;
    CByteBuffer pieces;
    if (!EncodeZflMessage(header, body.empty() ? nullptr : body.data(), static_cast<LONG>(body.size()),
                          m_key, 128, m_dwCipher, m_dwCompress, ZFL_MAX_PIECE_SIZE, pieces))
        return false;
    return BuildZflFrames(pieces, nKind, nMessageId, FALSE, TRUE, conn.frames, out);
}

// Returns when every byte is handed over or the connection is closed. As nothing else is sent in
// between, frames of different messages can't mix on the wire. A closed connection is skipped, so
// callers need not test for it.
void CTestServer::SendRaw(Connection& conn, const uint8_t* p, size_t n)
{
    if (conn.fd < 0)
        return;
    // Loopback buffers are large; a short blocking spell is enough for tests.
    size_t sent = 0;
    while (sent < n) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it the signal
        // would end the server.
        ssize_t k = send(conn.fd, p + sent, n - sent, MSG_NOSIGNAL);
        if (k > 0) {
            sent += static_cast<size_t>(k);
            continue;
        }
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The send buffer is full: waits up to a second for room, then tries again from the
            // same place.
            pollfd pfd{conn.fd, POLLOUT, 0};
            poll(&pfd, 1, 1000);
            continue;
        }
        CloseConnection(conn, false, "send failed");
        return;
    }
}

// Sends at once and not through m_pending, so a push overtakes answers that are already queued.
// The message can fail to go out and close the connection on the way, so callers must be ready for
// conn.fd to be -1 afterwards.
void CTestServer::SendPush(Connection& conn, int nId, const std::vector<uint8_t>& body)
{
    CByteBuffer frames;
    if (!BuildMessageFrames(ZFL_FRAME_MESSAGE, ++conn.nPushId, nId, body, conn, frames))
        return;
    SendRaw(conn, frames.GetDataAt(0), frames.GetLength());
    Log("conn=%d push id=%d len=%zu", conn.nId, nId, body.size());
}

// Can be called twice: the second call finds fd at -1 and does nothing, so the close is logged and
// the table told just once.
void CTestServer::CloseConnection(Connection& conn, bool bReset, const char* pszWhy)
{
    if (conn.fd < 0)
        return;
    if (bReset) {
        // Lingering switched on with zero seconds makes close drop unsent data and reset the
        // connection, where a plain close ends it in the normal way.
        linger lg{1, 0};
        setsockopt(conn.fd, SOL_SOCKET, SO_LINGER, &lg, sizeof(lg));
    }
    close(conn.fd);
    // Must come before the table is told. The pushes that FlushTables then sends skip this
    // connection, and a nested close of it returns at the top.
    conn.fd = -1;
    Log("conn=%d close (%s)", conn.nId, pszWhy);
    if (CTestTable* pTable = TableOf(conn.nId)) {
        pTable->Disconnected(conn.nId);
        FlushTables();
    }
}

void CTestServer::RunDue()
{
    int now = NowMs();
    // Sending may schedule nothing new, so one pass over a copy is enough.
    std::vector<Pending> due;
    for (size_t i = 0; i < m_pending.size();) {
        // Erasing moves the next entry into place i, so i advances just when nothing was taken.
        // Entries due in the same pass run in the order they were queued, not by due time: one
        // queued for 20 ms before one for 10 ms goes first if both have come due.
        if (m_pending[i].nDueMs <= now) {
            due.push_back(std::move(m_pending[i]));
            m_pending.erase(m_pending.begin() + i);
        } else {
            ++i;
        }
    }
    for (Pending& p : due) {
        for (auto& c : m_connections) {
            // The connection may have ended during the delay, or through a CLOSE earlier in this
            // pass; what was meant for it is then dropped.
            if (c->nId != p.nConnection || c->fd < 0)
                continue;
            if (p.action == Pending::SEND)
                SendRaw(*c, p.bytes.data(), p.bytes.size());
            else
                CloseConnection(*c, p.action == Pending::RESET, "by order");
        }
    }
}

// Adds what has arrived to the client's buffer and runs each complete line in order. An unfinished
// line stays in the buffer for the next read.
void CTestServer::ReadControl(size_t nIndex)
{
    char buf[4096];
    ssize_t n = recv(m_controls[nIndex].fd, buf, sizeof(buf), 0);
    if (n <= 0) {
        close(m_controls[nIndex].fd);
        // Marks the client for Run, which removes it at the end of the round; erasing here would
        // shift the indices its loop is using.
        m_controls[nIndex].fd = -1;
        return;
    }
    m_controls[nIndex].in.append(buf, static_cast<size_t>(n));
    size_t pos;
    while ((pos = m_controls[nIndex].in.find('\n')) != std::string::npos) {
        std::string line = m_controls[nIndex].in.substr(0, pos);
        m_controls[nIndex].in.erase(0, pos + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> w = SplitWords(line);
        int nId, nCount, nMs;
        // "wait ID COUNT MS" has to be caught here, because it has no reply yet: Run writes it
        // later. A malformed one falls through to Command and is refused there as a bad command.
        if (w.size() == 4 && w[0] == "wait" && ToInt(w[1], nId) && ToInt(w[2], nCount) &&
            ToInt(w[3], nMs)) {
            ControlClient& c = m_controls[nIndex];
            c.bWaiting = true;
            c.nWaitId = nId;
            // The count is the total since the last reset, not since this line. With one request
            // of that id already received, "wait 200110 2 5000" needs one more.
            c.nWaitCount = nCount;
            // Kept as a point in time, so Run just compares it with NowMs.
            c.nWaitDeadline = NowMs() + nMs;
            continue;
        }
        std::string reply = Command(line) + "\n";
        (void)!write(m_controls[nIndex].fd, reply.data(), reply.size());
    }
}

// Builds a correct push first and then spoils it in the one way strWhat names, so the client meets
// a single error at a time. The result must not be sent unless the answer is "ok": an unknown name
// is noticed after out has been filled.
std::string CTestServer::BadFrame(const std::string& strWhat, Connection& conn, CByteBuffer& out)
{
    std::vector<uint8_t> body(10, 0);
    ZflMessageHeader header = {};
    header.nCode = 10;
    CByteBuffer pieces;
    if (!EncodeZflMessage(header, body.data(), 10, m_key, 128, m_dwCipher, m_dwCompress,
                          ZFL_MAX_PIECE_SIZE, pieces))
        return "error encode";
    LONG nKind = ZFL_FRAME_MESSAGE;
    LONG nId = ++conn.nPushId;
    // Here the frame itself stays well formed; what is wrong is that it replies under a fixed id
    // and not to a request of the client.
    if (strWhat == "unwaited-reply") {
        nKind = ZFL_FRAME_REPLY;
        nId = 999999;
    }
    if (!BuildZflFrames(pieces, nKind, nId, FALSE, TRUE, conn.frames, out))
        return "error frame";
    BYTE* f = out.GetDataAt(0);
    if (strWhat == "crc") {
        // Inverting all eight bits changes the byte whatever it held. The 4 steps over the length
        // in front of the header.
        f[4 + 12] ^= 0xFF;
    } else if (strWhat == "kind") {
        // Kind 3 with a CRC that matches, so only the kind is wrong.
        Reframe(out, [](ZflFrameHeader& h) { h.nKind = 3; });
    } else if (strWhat == "length") {
        // One byte over the largest frame, sent whole so the length check runs.
        ZflPutU32(f, 4057);
        // The length does not count its own 4 bytes, so a frame that claims 4057 is 4061 bytes in
        // all. A frame of 200 bytes would get 3861 bytes of padding.
        std::vector<uint8_t> pad(4061 - out.GetLength(), 0);
        out.AppendBytes(pad.data(), static_cast<UINT>(pad.size()));
    } else if (strWhat == "zero") {
        ZflPutU32(f, 0);
    } else if (strWhat == "id") {
        // Goes through Reframe so that the CRC fits the changed header and the id alone is at
        // fault.
        Reframe(out, [](ZflFrameHeader& h) { h.nMessageId = 0; });
    } else if (strWhat != "unwaited-reply") {
        return "error unknown bad frame " + strWhat;
    }
    return "ok";
}

// Runs one control line and returns the reply without its newline, which ReadControl adds. Each
// command tests its word count and numbers before it acts; a line that fits none of them ends at
// the error at the bottom. TableRequest also calls this for the lines stored by "onenter".
std::string CTestServer::Command(const std::string& strLine)
{
    std::vector<std::string> w = SplitWords(strLine);
    if (w.empty())
        return "error empty";
    const std::string& cmd = w[0];
    int a, b;
    std::vector<uint8_t> bytes;
    // Logged before it runs, so the effects of a command stand below it in the log.
    Log("control %s", CTestSafeBox::MaskedControlLine(strLine).c_str());

    // Takes the rules, tables, counters, log and pages back to a start. Open connections stay,
    // with the user and table they entered with, but answers still waiting in m_pending are
    // dropped.
    if (cmd == "reset" && w.size() == 1) {
        ResetRules();
        m_safeBox.Reset();
        m_answered.clear();
        m_tables.clear();
        m_bTablesOpen = false;
        m_bTableBots = true;
        for (int& nSex : m_nBotSex)
            nSex = 0;
        m_bBotAnswers = false;
        m_onEnter.clear();
        m_nFirstThrowSeconds = m_nLaterThrowSeconds = 0;
        m_http->Clear();
        m_proxy->SetAuth("", "");
        m_proxy->SetRefuse(false);
        m_received.clear();
        m_log.clear();
        m_pending.clear();
        return "ok";
    }
    if (cmd == "answer" && (w.size() == 3 || w.size() == 4) && ToInt(w[1], a) && ToInt(w[2], b) &&
        ParseHex(w.size() == 4 ? w[3] : "", bytes)) {
        // Changes an existing rule in place, so a delay set earlier goes on applying to the new
        // answer.
        AnswerRule& r = m_rules[a];
        r.nCode = b;
        r.body = bytes;
        // An earlier "withhold" or "closeon" would otherwise keep the new answer from going out.
        r.bWithhold = r.bCloseInstead = r.bResetInstead = false;
        // From here until "reset" this id goes neither to the safe box nor to a table; the rule
        // answers for everyone.
        m_answered.insert(a);
        return "ok";
    }
    if (cmd == "version" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b)) {
        AnswerRule& r = m_rules[201001];
        r.nCode = 10;
        r.body = Ints({a, b}, 28);
        return "ok";
    }
    if (cmd == "delay" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b) && b >= 0) {
        // The index operator makes a default rule when the id has none, so a delay can be set for
        // an id that a table or the safe box answers.
        m_rules[a].nDelayMs = b;
        return "ok";
    }
    if (cmd == "withhold" && w.size() == 2 && ToInt(w[1], a)) {
        m_rules[a].bWithhold = true;
        return "ok";
    }
    if (cmd == "closeon" && (w.size() == 2 || (w.size() == 3 && w[2] == "reset")) && ToInt(w[1], a)) {
        AnswerRule& r = m_rules[a];
        // One of the two flags is set and the other cleared, so a repeated "closeon" switches
        // between closing and resetting.
        r.bCloseInstead = w.size() == 2;
        r.bResetInstead = w.size() == 3;
        return "ok";
    }
    if (cmd == "codec" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b) &&
        (a == 0 || a == 0x400) && (b == 0 || b == 0x100)) {
        m_dwCompress = static_cast<DWORD>(a);
        m_dwCipher = static_cast<DWORD>(b);
        return "ok";
    }
    // Exactly 16 bytes, that is 32 hex digits, since that is what gets copied. It applies to
    // reading and sending from the next message on.
    if (cmd == "key" && w.size() == 2 && ParseHex(w[1], bytes) && bytes.size() == 16) {
        memcpy(m_key, bytes.data(), 16);
        return "ok";
    }
    if (cmd == "push" && w.size() >= 2 && w.size() <= 5 && ToInt(w[1], a) &&
        ParseHex(w.size() >= 3 ? w[2] : "", bytes)) {
        int nDelay = 0, nCount = 1;
        if (w.size() >= 4 && (!ToInt(w[3], nDelay) || nDelay < 0))
            return "error delay";
        if (w.size() == 5 && (!ToInt(w[4], nCount) || nCount < 1 || nCount > 1000000))
            return "error count";
        int n = 0;
        // n is overwritten in each pass, so the reply tells how many connections were reached, not
        // how many pushes went out: three repeats to two connections send six and answer "ok 2".
        for (int i = 0; i < nCount; ++i)
            n = PushToConnections(a, bytes, nDelay, 0);
        return "ok " + std::to_string(n);
    }
    if (cmd == "notify")
        return NotifyCommand(w);
    if (cmd == "close" && (w.size() == 1 || (w.size() == 2 && w[1] == "reset"))) {
        int n = 0;
        for (auto& c : m_connections) {
            if (c->fd >= 0) {
                CloseConnection(*c, w.size() == 2, "by order");
                ++n;
            }
        }
        // The proxy's connections are closed too but are not part of the number returned.
        m_proxy->CloseAll();
        return "ok " + std::to_string(n);
    }
    if (cmd == "proxyauth" && (w.size() == 3 || (w.size() == 2 && w[1] == "-"))) {
        m_proxy->SetAuth(w.size() == 3 ? w[1] : "", w.size() == 3 ? w[2] : "");
        return "ok";
    }
    if (cmd == "proxyrefuse" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        m_proxy->SetRefuse(w[1] == "on");
        return "ok";
    }
    // The bytes go out as they are, without encoding, frame or push id, and also to connections
    // that have not greeted yet.
    if (cmd == "raw" && w.size() == 2 && ParseHex(w[1], bytes)) {
        for (auto& c : m_connections)
            SendRaw(*c, bytes.data(), bytes.size());
        return "ok";
    }
    if (cmd == "badframe" && w.size() == 2) {
        std::string result = "ok";
        for (auto& c : m_connections) {
            if (c->fd < 0)
                continue;
            CByteBuffer out;
            // Built anew for each connection, as the push id and the frame counter are the
            // connection's own.
            result = BadFrame(w[1], *c, out);
            if (result != "ok")
                break;
            SendRaw(*c, out.GetDataAt(0), out.GetLength());
            Log("conn=%d bad frame %s", c->nId, w[1].c_str());
        }
        return result;
    }
    if (cmd == "onenter" && w.size() >= 2 && w[1] != "onenter") {
        // Keeps the line from its second word on, as typed: "onenter push 201001 0a" stores "push
        // 201001 0a". The search starts behind the command word so that it can't match inside it.
        // Storing another "onenter" is refused above, or each entry would add to the list.
        m_onEnter.push_back(strLine.substr(strLine.find(w[1], strLine.find(cmd) + cmd.size())));
        return "ok";
    }
    if (cmd == "tables" || cmd == "table" || cmd == "botdelay" || cmd == "seat" || cmd == "unseat" ||
        cmd == "seats" || cmd == "botchat" || cmd == "botskill" || cmd == "botsex" || cmd == "chairflags" ||
        cmd == "feenotice" || cmd == "botanswer" || cmd == "botquit" || cmd == "botquitanswer" ||
        cmd == "throwtimes" || cmd == "nextresult")
        return TableCommand(w);
    if (cmd == "http" || cmd == "httpcount" || cmd == "httpredirect")
        return HttpCommand(w);
    if (cmd == "safebox") {
        const std::string strReply = m_safeBox.Command(std::vector<std::string>(w.begin() + 1, w.end()));
        // A released result goes out now.
        FlushSafeBox();
        return strReply;
    }
    // Reads the same totals that "wait" compares with; an id not seen yet gives 0.
    if (cmd == "count" && w.size() == 2 && ToInt(w[1], a))
        return "ok " + std::to_string(m_received[a]);
    if (cmd == "connections" && w.size() == 1) {
        int n = 0;
        // Adds 1 for each open descriptor, whether the client has greeted or not.
        for (auto& c : m_connections)
            n += c->fd >= 0;
        return "ok " + std::to_string(n);
    }
    if (cmd == "log" && w.size() == 1) {
        // The one reply of many lines; the closing "end" tells the reader where it stops.
        std::string all;
        for (const std::string& line : m_log)
            all += line + "\n";
        return all + "end";
    }
    if (cmd == "quit" && w.size() == 1) {
        // Run tests the flag at the top of its loop, so this reply is still written and the round
        // completed.
        m_bStop = true;
        return "ok";
    }
    return "error bad command: " + strLine;
}

// Sends to every greeted connection, or with nUserId other than 0 just to those whose enter-game
// request named that user. Returns how many connections matched.
int CTestServer::PushToConnections(int nId, const std::vector<uint8_t>& body, int nDelayMs, int nUserId)
{
    int n = 0;
    for (auto& c : m_connections) {
        if (c->fd < 0 || !c->bGreeted || (nUserId != 0 && c->nUserId != nUserId))
            continue;
        if (nDelayMs == 0) {
            SendPush(*c, nId, body);
        } else {
            // Encoded now and sent later: the push id is taken at this moment, so an undelayed
            // push made in the meantime carries a higher id yet arrives first.
            CByteBuffer frames;
            if (BuildMessageFrames(ZFL_FRAME_MESSAGE, ++c->nPushId, nId, body, *c, frames))
                m_pending.push_back({NowMs() + nDelayMs, c->nId, Pending::SEND,
                                     std::vector<uint8_t>(frames.GetDataAt(0),
                                                          frames.GetDataAt(0) + frames.GetLength())});
        }
        ++n;
    }
    return n;
}

// notify NAME [to=USER] [delay=MS] [field=value]...
std::string CTestServer::NotifyCommand(const std::vector<std::string>& w)
{
    if (w.size() < 2)
        return "error notify NAME [to=USER] [delay=MS] [field=value]...";
    const PushLayout* pLayout = FindPushLayout(w[1]);
    if (pLayout == nullptr)
        return "error unknown notification " + w[1];
    int nUserId = 0, nDelay = 0;
    std::vector<std::string> fields;
    // The words "to=" and "delay=" may stand anywhere after the name; all others are passed on as
    // fields for the layout to judge. Without "to=" the user stays 0, which means everyone.
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i].compare(0, 3, "to=") == 0) {
            if (!ToInt(w[i].substr(3), nUserId))
                return "error bad user";
        } else if (w[i].compare(0, 6, "delay=") == 0) {
            if (!ToInt(w[i].substr(6), nDelay) || nDelay < 0)
                return "error delay";
        } else {
            fields.push_back(w[i]);
        }
    }
    std::vector<uint8_t> body;
    std::string strError;
    // Nothing has been sent up to here, so a bad field costs an error and no half-made
    // notification.
    if (!BuildPushBody(*pLayout, fields, body, strError))
        return "error " + strError;
    return "ok " + std::to_string(PushToConnections(pLayout->nId, body, nDelay, nUserId));
}

// --- Real tables --------------------------------------------------------------------------

CTestTable* CTestServer::TableOf(int nConnection)
{
    // A connection is found by asking each table in turn; null means it sits at none.
    for (auto& t : m_tables)
        if (t.second->HasConnection(nConnection))
            return t.second.get();
    return nullptr;
}

// Returns true when a table took the request, and reply then replaces the rule's code and body.
// False lets the plain rule answer, as for a connection at no table. Pushes and log lines the
// table gathers are sent by FlushTables, which OnRequest calls next.
bool CTestServer::TableRequest(Connection& conn, int nId, const uint8_t* pBody, int nLength,
                               CTestTable::Reply& reply)
{
    const int now = NowMs();
    if (nId == 200110) {
        // EnterPlayerInfo: 0 user, 12 room, 16 table, 20 chair, 56 watcher;
        // the player's WirePlayer follows at 108 in random-seat rooms.
        if (nLength < 60)
            return false;
        // The first to enter creates the table, so its room number counts; for a table already
        // open the room is not looked at.
        CTestTable& table = OpenTable(ZflGetI32(pBody + 16), ZflGetI32(pBody + 12));
        WirePlayer player;
        // The whole record must be there, 108 bytes plus its size; a shorter body enters without
        // one. It is copied out because the body promises no alignment.
        const bool bPlayer = nLength >= 108 + static_cast<int>(sizeof player);
        if (bPlayer)
            memcpy(&player, pBody + 108, sizeof player);
        reply = table.Enter(conn.nId, ZflGetI32(pBody), ZflGetI32(pBody + 20), ZflGetI32(pBody + 56) != 0,
                            bPlayer ? &player : nullptr, now);
        // Runs over a copy, since a stored line such as "reset" changes m_onEnter itself. What
        // these lines push without delay reaches the client before the answer to its enter
        // request.
        for (const std::string& line : std::vector<std::string>(m_onEnter))
            Command(line);
        return true;
    }
    CTestTable* pTable = TableOf(conn.nId);
    if (!pTable)
        return false;
    // Cases that don't assign reply hand back the one they were given, so if the client wants an
    // answer it gets that reply's initial code and body.
    switch (nId) {
    case 400010:
        pTable->QuerySeatFlags(conn.nId);
        return true;
    case 201160:
        pTable->Start(conn.nId, now);
        return true;
    case 221080:
        reply = pTable->Throw(conn.nId, pBody, nLength, now);
        return true;
    case 223000:
        reply = pTable->Pass(conn.nId, now);
        return true;
    case 201140:
        reply = pTable->GameData(conn.nId, now);
        return true;
    case 201130:
        reply = pTable->RunningQuery();
        return true;
    case 201210:
    case 201211:
        pTable->Chat(conn.nId, nId, pBody, nLength, now);
        return true;
    case 221050:
        pTable->AskSeeCards(conn.nId);
        return true;
    case 221052:
        pTable->PermitSeeCards(conn.nId, pBody, nLength);
        return true;
    case 401006:
        pTable->AskQuit(conn.nId, pBody, nLength, now);
        return true;
    case 401007:
        pTable->AnswerQuit(conn.nId, pBody, nLength);
        return true;
    // Both ids are treated alike. With fewer than 16 bytes the head can't be read, and the
    // connection alone tells who leaves.
    case 201120:
    case 201125:
        // The head names who leaves: 0 the user, 12 the chair (another
        // player's when the hall said that one left).
        if (nLength >= 16)
            pTable->Leave(conn.nId, ZflGetI32(pBody), ZflGetI32(pBody + 12), now);
        else
            pTable->Leave(conn.nId, now);
        return true;
    default:
        return false;
    }
}

// Called once per poll round. The flush stands outside the loop, so whatever a table has gathered
// goes out even in a round without a tick.
void CTestServer::RunTables()
{
    const int now = NowMs();
    for (auto& t : m_tables)
        if (t.second->NextEventMs() >= 0 && now >= t.second->NextEventMs())
            t.second->Tick(now);
    FlushTables();
}

// A push that fails closes its connection, which tells that player's table and enters this method
// again. That path neither adds nor removes tables, so the loop over m_tables stays valid; keep it
// so.
void CTestServer::FlushTables()
{
    for (auto& t : m_tables) {
        for (const std::string& line : t.second->TakeLog())
            Log("%s", line.c_str());
        for (const CTestTable::Push& p : t.second->TakePushes())
            for (auto& c : m_connections)
                if (c->nId == p.nConnection && c->fd >= 0)
                    SendPush(*c, p.nId, p.body);
    }
}

// Finds the table or creates it with the settings of the moment. Tables hold their own copies, so
// a command meant to change open tables as well must also go through m_tables, as "botdelay" does.
CTestTable& CTestServer::OpenTable(int nTableNo, int nRoomId)
{
    auto& pTable = m_tables[nTableNo];
    if (!pTable) {
        pTable.reset(new CTestTable(nRoomId, nTableNo, m_dwTableOptions));
        pTable->SetBotDelay(m_nBotDelayMs);
        pTable->SetBotSexes(m_nBotSex);
        pTable->SetThrowTimes(m_nFirstThrowSeconds, m_nLaterThrowSeconds);
        pTable->SetComputerPlayers(m_bTableBots);
        pTable->SetBotAnswers(m_bBotAnswers);
        if (m_bTableSeed)
            pTable->SetSeed(m_nTableSeed);
    }
    return *pTable;
}

// One test covers both ways to be a receiver, so a sender who also sits at the table gets the push
// once.
void CTestServer::FlushSafeBox()
{
    for (const std::string& line : m_safeBox.TakeLog())
        Log("%s", line.c_str());
    for (const CTestSafeBox::Push& p : m_safeBox.TakePushes())
        for (auto& c : m_connections)
            if (c->fd >= 0 && c->bGreeted &&
                (c->nId == p.nConnection || (p.bTable && c->nTable == p.nTable)))
                SendPush(*c, p.nId, p.body);
}

std::string CTestServer::TableCommand(const std::vector<std::string>& w)
{
    // f starts at 0 because the sixth word of "seat" may be left out.
    int a, b, c, f = 0;
    if (w[0] == "tables" && w.size() == 2 && w[1] == "idle") {
        m_bTablesOpen = true;
        m_bTableBots = false;
        // Reaches the tables already open; m_bTableBots covers those opened later.
        for (auto& t : m_tables)
            t.second->SetComputerPlayers(false);
        return "ok";
    }
    if (w[0] == "seat" && (w.size() == 5 || w.size() == 6) && ToInt(w[1], a) && ToInt(w[2], b) && ToInt(w[3], c) &&
        (w.size() == 5 || ToInt(w[5], f))) {
        m_bTablesOpen = true;
        // Seating may create the table, then with room 0, as no enter request has named one.
        return OpenTable(a, 0).Seat(b, c, w[4], f) ? "ok" : "error chair or user";
    }
    if (w[0] == "unseat" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b)) {
        // Looks the table up without creating it; when there is none, nothing is left to do and
        // the answer is still "ok".
        auto it = m_tables.find(a);
        if (it != m_tables.end())
            it->second->Unseat(b, NowMs());
        FlushTables();
        return "ok";
    }
    if (w[0] == "seats" && w.size() == 2 && ToInt(w[1], a)) {
        auto it = m_tables.find(a);
        // Gives four numbers in every case, in chair order. For a table that isn't open the line
        // is "ok 0 0 0 0".
        std::string reply = "ok";
        for (int chair = 0; chair < 4; ++chair)
            reply += " " + std::to_string(it == m_tables.end() ? 0 : it->second->UserAt(chair));
        return reply;
    }
    if (w[0] == "tables" && (w.size() == 3 || w.size() == 4) && w[1] == "open" && ToInt(w[2], a) &&
        (w.size() == 3 || ToInt(w[3], b))) {
        m_bTablesOpen = true;
        m_bTableBots = true;
        // Options and seed reach tables when OpenTable creates them; those already open keep what
        // they have. Without a fourth word m_bTableSeed turns false and new tables get no seed
        // from here.
        m_dwTableOptions = static_cast<DWORD>(a);
        m_bTableSeed = w.size() == 4;
        m_nTableSeed = w.size() == 4 ? static_cast<uint32_t>(b) : 0;
        return "ok";
    }
    if (w[0] == "tables" && w.size() == 2 && w[1] == "close") {
        m_bTablesOpen = false;
        m_bTableBots = true;
        // The connections stay open; their requests then fall back to the plain rules.
        m_tables.clear();
        return "ok";
    }
    if (w[0] == "botchat") {
        // botchat TABLE CHAIR chat|ex TEXT (%XX escapes)
        std::string text;
        // Words are split at white space, so a text with spaces has to come escaped to be the
        // single fifth word.
        if (w.size() != 5 || !ToInt(w[1], a) || !ToInt(w[2], b) || (w[3] != "chat" && w[3] != "ex") ||
            !UnescapeText(w[4], text))
            return "error botchat TABLE CHAIR chat|ex TEXT";
        auto it = m_tables.find(a);
        if (it == m_tables.end() || !it->second->BotChat(b, w[3] == "ex", text))
            return "error no computer player there";
        // Sends the effect now, so by the time the control client reads "ok" it has been handed to
        // the players' sockets.
        FlushTables();
        return "ok";
    }
    if (w[0] == "botskill") {
        // botskill TABLE CHAIR KIND POINTS
        int nKind = 0, nPoints = 0;
        if (w.size() != 5 || !ToInt(w[1], a) || !ToInt(w[2], b) || !ToInt(w[3], nKind) ||
            !ToInt(w[4], nPoints))
            return "error botskill TABLE CHAIR KIND POINTS";
        auto it = m_tables.find(a);
        if (it == m_tables.end() || !it->second->BotMemberSkill(b, nKind, nPoints))
            return "error no computer player there";
        FlushTables();
        return "ok";
    }
    // a is an index into m_nBotSex, so its range is part of the condition.
    if (w[0] == "botsex" && w.size() == 3 && ToInt(w[1], a) && a >= 0 && a < 4 && ToInt(w[2], b)) {
        // Tables opened from now on.
        m_nBotSex[a] = b;
        return "ok";
    }
    if (w[0] == "chairflags" && w.size() == 4 && ToInt(w[1], a) && ToInt(w[2], b) && ToInt(w[3], c)) {
        auto it = m_tables.find(a);
        // ToInt takes signed values, so flags with the top bit set are written as a negative
        // number: -1 turns into all 32 bits set.
        return it != m_tables.end() && it->second->SetChairFlags(b, static_cast<DWORD>(c)) ? "ok"
                                                                                          : "error no player there";
    }
    if (w[0] == "feenotice" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b) && b >= 0) {
        auto it = m_tables.find(a);
        if (it == m_tables.end())
            return "error no table " + w[1];
        it->second->SetFeeNotice(b);
        return "ok";
    }
    if (w[0] == "botanswer" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        // Stored for tables still to be opened, then passed to those that are.
        m_bBotAnswers = w[1] == "on";
        for (auto& t : m_tables)
            t.second->SetBotAnswers(m_bBotAnswers);
        return "ok";
    }
    if (w[0] == "botquitanswer") {
        // botquitanswer TABLE CHAIR yes|no|none
        const int nAnswer = w.size() != 4      ? -1
                            : w[3] == "yes"    ? CTestTable::QUIT_ANSWER_YES
                            : w[3] == "no"     ? CTestTable::QUIT_ANSWER_NO
                            : w[3] == "none"   ? CTestTable::QUIT_ANSWER_NONE
                                               : -1;
        // A wrong word or number makes this the end iterator, so every mistake meets the same
        // error below. The -1 for an unknown word counts on the QUIT_ANSWER values not being
        // negative.
        auto it = nAnswer >= 0 && ToInt(w[1], a) && ToInt(w[2], b) ? m_tables.find(a) : m_tables.end();
        if (it == m_tables.end() || !it->second->SetBotQuitAnswer(b, nAnswer))
            return "error botquitanswer TABLE CHAIR yes|no|none";
        return "ok";
    }
    if (w[0] == "botquit") {
        // botquit TABLE CHAIR [REASON] (%XX escapes)
        std::string strReason;
        if ((w.size() != 3 && w.size() != 4) || !ToInt(w[1], a) || !ToInt(w[2], b) ||
            (w.size() == 4 && !UnescapeText(w[3], strReason)))
            return "error botquit TABLE CHAIR [REASON]";
        auto it = m_tables.find(a);
        if (it == m_tables.end() || !it->second->BotAskQuit(b, strReason))
            return "error no computer player there";
        FlushTables();
        return "ok";
    }
    if (w[0] == "botdelay" && w.size() == 2 && ToInt(w[1], a) && a >= 0) {
        m_nBotDelayMs = a;
        for (auto& t : m_tables)
            t.second->SetBotDelay(a);
        return "ok";
    }
    if (w[0] == "throwtimes" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b) && a >= 0 && b >= 0) {
        m_nFirstThrowSeconds = a;
        m_nLaterThrowSeconds = b;
        for (auto& t : m_tables)
            t.second->SetThrowTimes(a, b);
        return "ok";
    }
    if (w[0] == "nextresult") {
        // nextresult TABLE FLAGS MULTIPLIER FEERULE M0,M1,M2,M3
        int anMembers[4] = {}, nUsed = 0;
        // "%n" is not counted in sscanf's result, hence 4 for five items. It tells how far the
        // text was read, and this must be the whole word: "1,2,3,4x" stops at 7 of 8 characters
        // and is refused.
        if (w.size() != 6 || !ToInt(w[1], a) || !ToInt(w[2], b) || !ToInt(w[3], c) || !ToInt(w[4], f) ||
            std::sscanf(w[5].c_str(), "%d,%d,%d,%d%n", &anMembers[0], &anMembers[1], &anMembers[2],
                        &anMembers[3], &nUsed) != 4 ||
            nUsed != static_cast<int>(w[5].size()))
            return "error nextresult TABLE FLAGS MULTIPLIER FEERULE M0,M1,M2,M3";
        auto it = m_tables.find(a);
        if (it == m_tables.end())
            return "error no table " + w[1];
        it->second->ScriptNextResult(b, c, f, anMembers);
        return "ok";
    }
    if (w[0] == "table" && w.size() == 2 && ToInt(w[1], a)) {
        auto it = m_tables.find(a);
        if (it == m_tables.end())
            return "error no table " + w[1];
        return "ok " + it->second->Describe();
    }
    return "error bad table command";
}

std::string CTestServer::HttpCommand(const std::vector<std::string>& w)
{
    int nCode, nDelay = 0, nFirst = 0;
    std::vector<uint8_t> bytes;
    // Reads "http PATH CODE HEX [DELAY [FIRST]]". The body's place must be filled, with "-" for an
    // empty one, and nFirst can be given just together with a delay. Either number is 0 when left
    // out.
    if (w[0] == "http" && w.size() >= 4 && w.size() <= 6 && w[1].compare(0, 1, "/") == 0 && ToInt(w[2], nCode) &&
        ParseHex(w[3], bytes) && (w.size() < 5 || (ToInt(w[4], nDelay) && nDelay >= 0)) &&
        (w.size() < 6 || (ToInt(w[5], nFirst) && nFirst >= 0))) {
        TestHttpPage page;
        page.nCode = nCode;
        page.body.assign(bytes.begin(), bytes.end());
        page.nDelayMs = nDelay;
        page.nFirstPart = nFirst;
        m_http->SetPage(w[1], page);
        return "ok";
    }
    if (w[0] == "httpredirect" && (w.size() == 3 || w.size() == 4) && w[1].compare(0, 1, "/") == 0 &&
        (w.size() < 4 || (ToInt(w[3], nCode) && nCode >= 300 && nCode < 400))) {
        TestHttpPage page;
        // nCode has a value just when the fourth word was there, so the word count decides and not
        // the number.
        page.nCode = w.size() == 4 ? nCode : 302;
        page.strLocation = w[2];
        m_http->SetPage(w[1], page);
        return "ok";
    }
    if (w[0] == "httpcount" && w.size() == 2)
        return "ok " + std::to_string(m_http->Count(w[1]));
    return "error bad http command";
}
