// The client program itself: a 32-bit GUI program that, started without a
// hall line, asks its question (answered by the headless default) and ends.
#include "AfxTypes.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string TeskPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of("\\/") + 1) + "Tesk.exe";
}

} // namespace

TEST(TeskExe, IsAPe32I386GuiProgram)
{
    FILE* f = std::fopen(TeskPath().c_str(), "rb");
    ASSERT_NE(nullptr, f) << TeskPath();
    std::vector<unsigned char> head(4096);
    size_t n = std::fread(head.data(), 1, head.size(), f);
    std::fclose(f);
    ASSERT_GT(n, 0x40u);
    ASSERT_EQ('M', head[0]);
    ASSERT_EQ('Z', head[1]);
    DWORD pe = *reinterpret_cast<DWORD*>(&head[0x3C]);
    ASSERT_LT(pe + sizeof(IMAGE_NT_HEADERS32), n);
    const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(&head[pe]);
    EXPECT_EQ((DWORD)IMAGE_NT_SIGNATURE, nt->Signature);
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, nt->FileHeader.Machine);
    EXPECT_EQ(IMAGE_NT_OPTIONAL_HDR32_MAGIC, nt->OptionalHeader.Magic);
    EXPECT_EQ(IMAGE_SUBSYSTEM_WINDOWS_GUI, nt->OptionalHeader.Subsystem);
}

namespace {

struct RunResult {
    bool ended = false;
    DWORD exitCode = 99;
    std::vector<std::string> debugText; // the headless message boxes write their text here
};

// Runs Tesk.exe with the line as its whole command line, as the hall starts
// it, under a minimal debugger loop that collects OutputDebugString text.
RunResult RunTesk(const char* pszLine)
{
    RunResult result;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string exe = TeskPath();
    std::vector<char> line(pszLine, pszLine + std::strlen(pszLine) + 1);
    if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                        nullptr, &si, &pi))
        return result;
    DEBUG_EVENT ev;
    // A hang guard, not a timing: the program needs well under a second.
    while (WaitForDebugEvent(&ev, 60000)) {
        DWORD status = DBG_CONTINUE;
        switch (ev.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            if (ev.u.CreateProcessInfo.hFile)
                CloseHandle(ev.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (ev.u.LoadDll.hFile)
                CloseHandle(ev.u.LoadDll.hFile);
            break;
        case OUTPUT_DEBUG_STRING_EVENT: {
            const OUTPUT_DEBUG_STRING_INFO& info = ev.u.DebugString;
            std::vector<char> text(info.nDebugStringLength + 1u, 0);
            SIZE_T got = 0;
            if (!info.fUnicode && ReadProcessMemory(pi.hProcess, info.lpDebugStringData, text.data(),
                                                    info.nDebugStringLength, &got))
                result.debugText.push_back(text.data());
            break;
        }
        case EXCEPTION_DEBUG_EVENT:
            if (ev.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            result.ended = true;
            result.exitCode = ev.u.ExitProcess.dwExitCode;
            break;
        default:
            break;
        }
        ContinueDebugEvent(ev.dwProcessId, ev.dwThreadId, status);
        if (result.ended)
            break;
    }
    if (!result.ended)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

} // namespace

TEST(TeskExe, WithoutAHallLineAsksForTheHallAndEnds)
{
    // Headless: the question gets its default answer; with no hall
    // installed nothing is started, and the program ends.
    SetEnvironmentVariableA("TESK_HEADLESS", "1");
    const char* lines[] = {"", "1|h|2|3|4|5|6|7", "\""};
    for (const char* line : lines) {
        RunResult r = RunTesk(line);
        ASSERT_TRUE(r.ended) << line;
        EXPECT_EQ(0u, r.exitCode) << line;
        bool asked = false;
        for (const std::string& t : r.debugText)
            asked = asked || t == "该程序必须从游戏大厅中启动,是否启动游戏大厅？";
        EXPECT_TRUE(asked) << line;
    }
    // A hall line asks nothing (and ends, as there is no main window yet).
    RunResult r = RunTesk("1007|127.0.0.1|33|0|9|5000|4|2|0");
    ASSERT_TRUE(r.ended);
    for (const std::string& t : r.debugText)
        EXPECT_EQ(std::string::npos, t.find("游戏大厅")) << t;
}
