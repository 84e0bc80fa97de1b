// The test server's proxy: one listener that speaks SOCKS4, SOCKS4A, SOCKS5
// (with or without user/password) and HTTP CONNECT (with or without Basic
// credentials), told apart by the first byte. Whatever target the client
// names, a tunnel that stands leads to the server's own game port, so the
// game connection behind it is an ordinary one. Runs in the server's loop.
#pragma once

#include <functional>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

class CTestProxy {
public:
    typedef std::function<void(const std::string&)> LogFn;

    CTestProxy(int nGamePort, LogFn log);
    ~CTestProxy();
    CTestProxy(const CTestProxy&) = delete;
    CTestProxy& operator=(const CTestProxy&) = delete;

    bool Listen(int nPort);
    int GetPort() const { return m_nPort; }

    // Credentials the proxy demands (empty user: none).
    void SetAuth(const std::string& strUser, const std::string& strPassword);
    // Refuse every request from now on (true) or accept again.
    void SetRefuse(bool bRefuse) { m_bRefuse = bRefuse; }

    void AddPollFds(std::vector<pollfd>& fds) const;
    // Handles the events of the fds AddPollFds added, from nFirst on.
    void HandlePoll(const std::vector<pollfd>& fds, size_t nFirst);
    void CloseAll();

private:
    struct Tunnel;
    void Accept();
    void ReadClient(Tunnel& t);
    void Relay(Tunnel& t, bool bFromClient);
    // Answers false once the request is bad (the tunnel is closed).
    bool Negotiate(Tunnel& t);
    bool OpenTarget(Tunnel& t, const std::string& strTarget);
    void Close(Tunnel& t, const char* pszWhy);
    void Send(int fd, const std::string& bytes);

    int m_nGamePort;
    LogFn m_log;
    int m_fdListen = -1;
    int m_nPort = 0;
    int m_nNext = 1;
    std::string m_strUser, m_strPassword;
    bool m_bRefuse = false;
    std::vector<std::unique_ptr<Tunnel>> m_tunnels;
};
