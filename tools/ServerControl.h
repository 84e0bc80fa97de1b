// Test programs' client of the test game server's control socket
// (TESK_CONTROL_PORT, set by scripts/testserver): one line out, one line
// back; the log ends with "end". Win32 test programs only.
#pragma once

#include <winsock2.h>

#include <cstdlib>
#include <cstring>
#include <string>

inline int EnvPort(const char* pszName)
{
    const char* psz = getenv(pszName);
    return psz ? atoi(psz) : 0;
}

class ServerControl {
public:
    ServerControl()
    {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<u_short>(EnvPort("TESK_CONTROL_PORT")));
        m_bOk = connect(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~ServerControl()
    {
        closesocket(m_socket);
        WSACleanup();
    }
    ServerControl(const ServerControl&) = delete;
    ServerControl& operator=(const ServerControl&) = delete;

    bool Ok() const { return m_bOk; }

    // Sends a line and reads the answer up to pszEnd, without its last '\n'.
    std::string Say(const std::string& line, const char* pszEnd = "\n")
    {
        std::string out = line + "\n";
        send(m_socket, out.data(), static_cast<int>(out.size()), 0);
        std::string in;
        size_t nEnd = strlen(pszEnd);
        char c;
        while (recv(m_socket, &c, 1, 0) == 1) {
            in += c;
            if (in.size() >= nEnd && in.compare(in.size() - nEnd, nEnd, pszEnd) == 0)
                break;
        }
        if (!in.empty() && in.back() == '\n')
            in.pop_back();
        return in;
    }
    std::string Log() { return Say("log", "end\n"); }
    // How many requests with this id the server has received, -1 on no answer.
    int Count(int nId)
    {
        std::string r = Say("count " + std::to_string(nId));
        size_t n = r.find_first_of("0123456789");
        return n == std::string::npos ? -1 : atoi(r.c_str() + n);
    }

private:
    SOCKET m_socket;
    bool m_bOk = false;
};
