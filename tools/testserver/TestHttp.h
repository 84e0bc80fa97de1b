// The test server's web side: a small HTTP/1.1 server on 127.0.0.1 that
// answers GET with the pages the control socket sets (status, body, an
// answer delay, a first part of the body sent alone before the rest; a
// path's page answers its queries too), 404 for any other path, and logs
// every request. One answer per connection, then the connection closes.
// Runs in the server's loop.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

struct TestHttpPage {
    int nCode = 200;
    std::string body;
    int nDelayMs = 0;    // before the answer starts
    int nFirstPart = 0;  // bytes of the body sent alone, 0: all at once
    std::string strLocation; // a Location header when not empty
    std::string strType = "text/plain";
};

class CTestHttp {
public:
    typedef std::function<void(const std::string&)> LogFn;
    // The pause between the first part and the rest.
    static constexpr int kPartGapMs = 300;

    explicit CTestHttp(LogFn log);
    ~CTestHttp();
    CTestHttp(const CTestHttp&) = delete;
    CTestHttp& operator=(const CTestHttp&) = delete;

    bool Listen(int nPort);
    int GetPort() const { return m_nPort; }

    void SetPage(const std::string& strPath, const TestHttpPage& page) { m_pages[strPath] = page; }
    // Drops every page and count; the site below "/web/" comes back.
    void Clear();
    // The site, for 127.0.0.1 at this port (the hall lists that host with
    // its port; "localhost", the same server, it does not):
    //   /web/index.html  links of every kind: "刷新排名" (/web/rank.html), a
    //                    target link, the unlisted host, kvnold: and kvnnew:
    //                    to both hosts, the kvnapp: commands, script, blank,
    //                    a missing page, the slow page
    //   /web/rank.html, target.html, unlisted.html, old.html, new.html
    //   /web/to-rank, to-unlisted, to-old, to-app   302 to those places
    //   /web/slow.html   answered after 3 s
    void AddSitePages();
    // GET requests of the path (with any query, or that target exactly)
    // since the last Clear.
    int Count(const std::string& strPath) const;

    void AddPollFds(std::vector<pollfd>& fds) const;
    // Handles the events of the fds AddPollFds added, from nFirst on.
    void HandlePoll(const std::vector<pollfd>& fds, size_t nFirst);
    // Milliseconds until a delayed send is due (nMax when none).
    int MsUntilDue(int nMax) const;
    // Sends what is due.
    void RunDue();

private:
    typedef std::chrono::steady_clock Clock;
    struct Client {
        int fd = -1;
        std::string in;
        bool bAnswered = false;
        // What is still to send, and when.
        std::vector<std::pair<Clock::time_point, std::string>> parts;
    };
    void Accept();
    void Read(Client& c);
    void Answer(Client& c, const std::string& strRequest);
    void Close(Client& c);

    LogFn m_log;
    int m_fdListen = -1;
    int m_nPort = 0;
    std::map<std::string, TestHttpPage> m_pages;
    std::map<std::string, int> m_counts;
    std::vector<std::unique_ptr<Client>> m_clients;
};
