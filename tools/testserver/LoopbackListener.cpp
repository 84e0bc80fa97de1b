/*
 * Gives the test peers their listening TCP sockets, bound to the loopback address so other
 * machines can't reach them. The caller owns the returned descriptor.
 */
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <cstdint>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool SetNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

int ListenLoopback(int nPort, int& nBound)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    socklen_t len = sizeof(addr);
    // getsockname overwrites addr with the bound port, so a request for port 0 reports the number
    // the system picked; nBound stays untouched on failure.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || !SetNonBlocking(fd)) {
        close(fd);
        return -1;
    }
    nBound = ntohs(addr.sin_port);
    return fd;
}
