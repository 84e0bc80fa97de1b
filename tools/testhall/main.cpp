// TeskHall.exe: the test hall as a program. Prepares the hall's files,
// shows its "ZedoVidaFrame" window, starts the client with a launch line
// and serves it until the client ends; everything received goes to the log.
//   TeskHall.exe [--client PATH] [--host H] [--port N] [--user N] [--table N]
//                [--chair N] [--watcher] [--options N] [--flags N]
//                [--notice-period N] [--log FILE]
// Defaults: the client from TESK_CLIENT, else ..\..\game\Tesk.exe beside
// this program's build folder; the port from TESK_SERVER_PORT, else the
// game's default; the notice host the test server's web side
// (TESK_HTTP_PORT). Started with an empty command line while
// TESK_HALL_STARTED_MARK names a file, it only creates that file (the
// client's "start the hall" path in tests).
#include "TestHall.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string ProgramPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string Folder(const std::string& path)
{
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszMark = std::getenv("TESK_HALL_STARTED_MARK");
    if (argc <= 1 && pszMark && *pszMark) {
        if (FILE* f = std::fopen(pszMark, "w"))
            std::fclose(f);
        return 0;
    }
    std::string self = ProgramPath();
    TestHallLaunch launch;
    launch.nPort = std::atoi(EnvOr("TESK_SERVER_PORT", "0").c_str());
    const std::string httpPort = EnvOr("TESK_HTTP_PORT", "");
    if (!httpPort.empty())
        launch.strNoticeHost = "127.0.0.1:" + httpPort;
    std::string client = EnvOr("TESK_CLIENT", Folder(self) + "..\\..\\game\\Tesk.exe");
    std::string log = Folder(self) + "TeskHall.log";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--watcher") {
            launch.nWatcher = 1;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "TeskHall: %s needs a value\n", a.c_str());
            return 2;
        }
        ++i;
        if (a == "--client")
            client = next;
        else if (a == "--host")
            launch.strHost = next;
        else if (a == "--port")
            launch.nPort = std::atoi(next);
        else if (a == "--user")
            launch.nUserId = std::atoi(next);
        else if (a == "--table")
            launch.nTableNo = std::atoi(next);
        else if (a == "--chair")
            launch.nChairNo = std::atoi(next);
        else if (a == "--options")
            launch.nRoomOptions = std::atoi(next);
        else if (a == "--flags")
            launch.nRoomFlags = std::atoi(next);
        else if (a == "--notice-period")
            launch.nNoticePeriod = std::atoi(next);
        else if (a == "--log")
            log = next;
        else {
            std::fprintf(stderr, "TeskHall: unknown option %s\n", a.c_str());
            return 2;
        }
    }

    CTestHall hall;
    hall.SetLogFile(log);
    hall.SetLaunch(launch);
    if (!CTestHall::PrepareFiles(self) || !hall.CreateWindows()) {
        hall.Log("hall: cannot prepare files or windows");
        return 1;
    }
    ShowWindow(hall.GetWindow(), SW_SHOWNORMAL);
    std::string line = CTestHall::MakeLaunchLine(launch, hall.GetWindow());
    if (!hall.StartClient(client, line))
        return 1;
    DWORD dwExit = 0;
    while (!hall.WaitClientExit(1000, &dwExit)) {
    }
    hall.Log("client-ended %lu", static_cast<unsigned long>(dwExit));
    return 0;
}
