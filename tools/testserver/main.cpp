// tesk-testserver [--port N] [--control-port N] [--proxy-port N] [--http-port N]
//                 [--log FILE] [--commands FILE]
// Prints "game <port>", "control <port>", "proxy <port>" and "http <port>"
// on stdout once all listen on 127.0.0.1; --commands runs control lines
// from a file first (a scenario).
#include "TestServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {
// Set just before the handlers are installed, so OnSignal finds the server from the first signal
// on.
CTestServer* g_pServer = nullptr;
// Does no more than set the atomic stop flag; Run() ends on it, and the rest of the shutdown
// happens in main.
void OnSignal(int)
{
    if (g_pServer)
        g_pServer->Stop();
}
} // namespace

int main(int argc, char** argv)
{
    int nPort = 0, nControl = 0, nProxy = 0, nHttp = 0;
    const char* pszLog = nullptr;
    const char* pszCommands = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 < argc && arg == "--port")
            nPort = atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--control-port")
            nControl = atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--proxy-port")
            nProxy = atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--http-port")
            nHttp = atoi(argv[++i]);
        else if (i + 1 < argc && arg == "--log")
            pszLog = argv[++i];
        else if (i + 1 < argc && arg == "--commands")
            pszCommands = argv[++i];
        else {
            fprintf(stderr,
                    "usage: %s [--port N] [--control-port N] [--proxy-port N] [--http-port N] "
                    "[--log FILE] [--commands FILE]\n",
                    argv[0]);
            return 2;
        }
    }
    CTestServer server;
    FILE* pLog = nullptr;
    if (pszLog) {
        pLog = fopen(pszLog, "a");
        if (!pLog) {
            fprintf(stderr, "cannot open the log %s\n", pszLog);
            return 1;
        }
        server.SetLogFile(pLog);
    }
    if (!server.Listen(nPort, nControl, nProxy, nHttp)) {
        fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (pszCommands) {
        std::ifstream in(pszCommands);
        if (!in) {
            fprintf(stderr, "cannot read %s\n", pszCommands);
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::string reply = server.Command(line);
            if (reply.compare(0, 2, "ok") != 0) {
                fprintf(stderr, "%s: %s\n", pszCommands, reply.c_str());
                return 1;
            }
        }
    }
    g_pServer = &server;
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    signal(SIGPIPE, SIG_IGN);
    printf("game %d\ncontrol %d\nproxy %d\nhttp %d\n", server.GetGamePort(), server.GetControlPort(),
           server.GetProxyPort(), server.GetHttpPort());
    fflush(stdout);
    server.Run();
    if (pLog)
        fclose(pLog);
    return 0;
}
