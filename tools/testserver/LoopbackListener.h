// Listening sockets of the test peers on 127.0.0.1 (POSIX).
#pragma once

bool SetNonBlocking(int fd);
// A non-blocking listener at nPort (0: one the system picks, which goes to
// nBound); -1 on failure.
int ListenLoopback(int nPort, int& nBound);
