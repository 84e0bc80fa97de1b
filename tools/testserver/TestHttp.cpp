/*
 * Serves canned pages from one poll loop without threads. Listen opens the socket, AddPollFds and
 * HandlePoll carry events in, and a complete request is turned into timed parts queued on its
 * client. RunDue sends the parts whose time has come and closes the client after its last one; the
 * loop uses MsUntilDue to know how long it may sleep. A closed client keeps its place with fd -1
 * until HandlePoll sweeps it out, so positions in the client list stay matched to the polled
 * entries.
 */
#include "TestHttp.h"

#include "LoopbackListener.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Limit on bytes collected while the empty line ending the headers has not come; a client beyond
// it is closed without an answer.
const size_t kMaxRequest = 16384;

const char* Reason(int nCode)
{
    switch (nCode) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

CTestHttp::CTestHttp(LogFn log) : m_log(std::move(log)) {}

CTestHttp::~CTestHttp()
{
    for (auto& c : m_clients)
        Close(*c);
    if (m_fdListen >= 0)
        close(m_fdListen);
}

bool CTestHttp::Listen(int nPort)
{
    // The port has to be known before the pages are built, because their links contain it.
    m_fdListen = ListenLoopback(nPort, m_nPort);
    AddSitePages();
    return m_fdListen >= 0;
}

void CTestHttp::Clear()
{
    m_pages.clear();
    m_counts.clear();
    AddSitePages();
}

// Overwrites the pages at the site's own paths and leaves pages set at other paths alone.
void CTestHttp::AddSitePages()
{
    const std::string listed = "127.0.0.1:" + std::to_string(m_nPort);
    const std::string unlisted = "localhost:" + std::to_string(m_nPort);
    auto html = [](const std::string& title, const std::string& body) {
        TestHttpPage page;
        page.strType = "text/html; charset=GBK";
        page.body = "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
        return page;
    };
    auto moved = [](const std::string& location) {
        TestHttpPage page;
        page.nCode = 302;
        page.strLocation = location;
        return page;
    };
    m_pages["/web/index.html"] = html(
        "测试首页",
        "<a href=\"/web/rank.html\">刷新排名</a>\n"
        "<a href=\"/web/target.html\" target=\"_blank\">新窗口</a>\n"
        "<a href=\"http://" + unlisted + "/web/unlisted.html\">别处</a>\n"
        "<a href=\"kvnold://" + listed + "/web/old.html\">本页打开</a>\n"
        "<a href=\"kvnold://" + unlisted + "/web/old.html\">本页打开别处</a>\n"
        "<a href=\"kvnnew://" + listed + "/web/new.html\">浏览器打开</a>\n"
        "<a href=\"kvnnew://" + unlisted + "/web/new.html\">浏览器打开别处</a>\n"
        "<a href=\"kvnapp://changeclothing/\">换装</a>\n"
        "<a href=\"kvnapp://becomemember/\">成为会员</a>\n"
        "<a href=\"kvnapp://memberclose/\">关闭</a>\n"
        "<a href=\"javascript:void(0)\">脚本</a>\n"
        "<a href=\"about:blank\">空白</a>\n"
        "<a href=\"/web/missing.html\">不存在</a>\n"
        "<a href=\"/web/slow.html\">很慢</a>\n");
    m_pages["/web/rank.html"] = html("排名", "<p>排名</p>");
    m_pages["/web/target.html"] = html("新窗口", "<p>target</p>");
    m_pages["/web/unlisted.html"] = html("别处", "<p>unlisted</p>");
    m_pages["/web/old.html"] = html("本页", "<p>old</p>");
    m_pages["/web/new.html"] = html("浏览器", "<p>new</p>");
    m_pages["/web/to-rank"] = moved("/web/rank.html");
    m_pages["/web/to-unlisted"] = moved("http://" + unlisted + "/web/unlisted.html");
    m_pages["/web/to-old"] = moved("kvnold://" + listed + "/web/old.html");
    m_pages["/web/to-app"] = moved("kvnapp://changeclothing/");
    TestHttpPage slow = html("很慢", "<p>slow</p>");
    slow.nDelayMs = 3000;
    m_pages["/web/slow.html"] = slow;
}

// Looks up with find, so asking about a path never requested gives 0 and adds no entry.
int CTestHttp::Count(const std::string& strPath) const
{
    auto it = m_counts.find(strPath);
    return it == m_counts.end() ? 0 : it->second;
}

void CTestHttp::AddPollFds(std::vector<pollfd>& fds) const
{
    // The listener comes first and client i follows at offset 1 + i; HandlePoll relies on this
    // order.
    fds.push_back({m_fdListen, POLLIN, 0});
    for (const auto& c : m_clients)
        fds.push_back({c->fd, POLLIN, 0});
}

void CTestHttp::HandlePoll(const std::vector<pollfd>& fds, size_t nFirst)
{
    // Client i belongs to fds[nFirst + 1 + i], so the client list must not change between
    // AddPollFds and this loop. Read only marks a client closed, and Accept runs after the loop,
    // since a new client has no polled entry yet.
    const size_t nClients = m_clients.size();
    for (size_t i = 0; i < nClients && nFirst + 1 + i < fds.size(); ++i) {
        if (fds[nFirst + 1 + i].revents & (POLLIN | POLLHUP | POLLERR))
            Read(*m_clients[i]);
    }
    if (nFirst < fds.size() && (fds[nFirst].revents & POLLIN))
        Accept();
    // Going backwards keeps the indexes still to be visited valid after an erase. Clients that
    // RunDue closed since the last call are removed here too.
    for (size_t i = m_clients.size(); i-- > 0;) {
        if (m_clients[i]->fd < 0)
            m_clients.erase(m_clients.begin() + static_cast<long>(i));
    }
}

void CTestHttp::Accept()
{
    int fd = accept(m_fdListen, nullptr, nullptr);
    if (fd < 0)
        return;
    SetNonBlocking(fd);
    auto c = std::make_unique<Client>();
    c->fd = fd;
    m_clients.push_back(std::move(c));
}

void CTestHttp::Read(Client& c)
{
    char buf[4096];
    ssize_t n = recv(c.fd, buf, sizeof buf, 0);
    // An end of stream closes the client even if a delayed answer is still queued; that answer is
    // then never sent.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        Close(c);
        return;
    }
    // Input after the answered request is read and dropped, so poll does not keep reporting it.
    if (n < 0 || c.bAnswered)
        return;
    c.in.append(buf, static_cast<size_t>(n));
    size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (c.in.size() > kMaxRequest)
            Close(c);
        return;
    }
    c.bAnswered = true;
    Answer(c, c.in.substr(0, end));
}

void CTestHttp::Answer(Client& c, const std::string& strRequest)
{
    std::istringstream line(strRequest.substr(0, strRequest.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    // An absolute address (through a proxy) names the path after the host.
    if (target.compare(0, 7, "http://") == 0) {
        size_t slash = target.find('/', 7);
        target = slash == std::string::npos ? "/" : target.substr(slash);
    }
    // A page set for the path answers every query of it (signed addresses);
    // the log shows the whole target.
    const std::string path = target.substr(0, target.find('?'));
    TestHttpPage page;
    // A page set for the exact target, query included, goes before the page of the bare path.
    auto it = m_pages.find(target);
    if (it == m_pages.end())
        it = m_pages.find(path);
    if (method != "GET") {
        page.nCode = 405;
        page.body = "method not allowed";
    } else if (it != m_pages.end()) {
        page = it->second;
    } else {
        page.nCode = 404;
        page.body = "<html><body>not found</body></html>";
    }
    // A request for "/a?x=1" counts once under "/a?x=1" and once under "/a"; one for "/a" counts
    // only once.
    ++m_counts[target];
    if (path != target)
        ++m_counts[path];
    m_log("http " + method + " " + target + " code=" + std::to_string(page.nCode) +
          " len=" + std::to_string(page.body.size()));
    std::string head = "HTTP/1.1 " + std::to_string(page.nCode) + " " + Reason(page.nCode) + "\r\n";
    if (!page.strLocation.empty())
        head += "Location: " + page.strLocation + "\r\n";
    head += "Content-Type: " + page.strType + "\r\nContent-Length: " + std::to_string(page.body.size()) +
            "\r\nConnection: close\r\n\r\n";
    Clock::time_point when = Clock::now() + std::chrono::milliseconds(page.nDelayMs);
    // With a body of 10 bytes and nFirstPart 4, the head and 4 bytes go first and the other 6
    // follow kPartGapMs later. A first part as long as the body or longer leaves a single part.
    const size_t nFirst = page.nFirstPart > 0 ? std::min(page.body.size(), static_cast<size_t>(page.nFirstPart))
                                              : page.body.size();
    // Queued even for an empty body, because this part carries the head and its sending is what
    // leads to the close.
    c.parts.push_back({when, head + page.body.substr(0, nFirst)});
    if (nFirst < page.body.size())
        c.parts.push_back({when + std::chrono::milliseconds(kPartGapMs), page.body.substr(nFirst)});
    // An answer without delay goes out now; a delayed one stays queued for a later call.
    RunDue();
}

// Only the front part of each client matters, as parts are queued in time order. With nMax 1000
// and a part due in 250 ms the result is 250; an overdue part gives 0, since a negative timeout
// would make poll wait without end.
int CTestHttp::MsUntilDue(int nMax) const
{
    int nMs = nMax;
    const Clock::time_point now = Clock::now();
    for (const auto& c : m_clients) {
        if (c->parts.empty())
            continue;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c->parts.front().first - now).count();
        nMs = std::max(0, std::min<int>(nMs, static_cast<int>(left)));
    }
    return nMs;
}

void CTestHttp::RunDue()
{
    const Clock::time_point now = Clock::now();
    for (auto& c : m_clients) {
        while (c->fd >= 0 && !c->parts.empty() && c->parts.front().first <= now) {
            // Refers into the queue, so it must not be used after the erase below.
            const std::string& data = c->parts.front().second;
            size_t sent = 0;
            while (sent < data.size()) {
                ssize_t k = send(c->fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
                if (k > 0) {
                    sent += static_cast<size_t>(k);
                } else if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    // The socket's buffer is full: wait up to a second for room, then try again.
                    // The whole loop stands still meanwhile.
                    pollfd pfd{c->fd, POLLOUT, 0};
                    poll(&pfd, 1, 1000);
                } else {
                    // On any other error the rest of this part is dropped, and the queue moves on
                    // as if it were sent.
                    break;
                }
            }
            c->parts.erase(c->parts.begin());
            if (c->parts.empty())
                Close(*c);
        }
    }
}

void CTestHttp::Close(Client& c)
{
    // Makes a second Close harmless, as when the destructor meets a client already closed.
    if (c.fd >= 0) {
        // Everything is sent: the reader sees the end of the body.
        shutdown(c.fd, SHUT_WR);
        close(c.fd);
    }
    c.fd = -1;
}
