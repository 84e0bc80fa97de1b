// Loopback sockets for the win32 tests and benchmarks of every folder
// (target platform_test_shared): a listener on 127.0.0.1 at a port the
// system picks, and a port that refuses connections.
#pragma once

#include <winsock2.h>

inline sockaddr_in LoopbackAddress(int nPort)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<u_short>(nPort));
    return addr;
}

// A socket bound to 127.0.0.1 at a free port, which goes to pnPort;
// INVALID_SOCKET on failure.
inline SOCKET BindLoopback(int* pnPort)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return s;
    sockaddr_in addr = LoopbackAddress(0);
    int len = sizeof addr;
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    *pnPort = ntohs(addr.sin_port);
    return s;
}

inline SOCKET ListenOnLoopback(int nBacklog, int* pnPort)
{
    SOCKET s = BindLoopback(pnPort);
    if (s != INVALID_SOCKET && listen(s, nBacklog) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

// A port nobody listens on: bound once and closed again, so a connection
// there is refused.
inline int RefusingLoopbackPort()
{
    int nPort = 0;
    SOCKET s = BindLoopback(&nPort);
    if (s != INVALID_SOCKET)
        closesocket(s);
    return nPort;
}
