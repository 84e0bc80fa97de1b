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

TEST(TeskExe, WithoutAHallLineEnds)
{
    // Headless: the question gets its default answer; with no hall
    // installed nothing is started, and the program ends.
    SetEnvironmentVariableA("TESK_HEADLESS", "1");
    struct Row { const char* line; };
    const Row rows[] = {{""}, {"1|h|2|3|4|5|6|7"}, {"\""}};
    for (const Row& r : rows) {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        std::string exe = TeskPath();
        std::vector<char> line(r.line, r.line + std::strlen(r.line) + 1);
        ASSERT_TRUE(CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        // A hang guard, not a timing: the program needs well under a second.
        DWORD wait = WaitForSingleObject(pi.hProcess, 60000);
        EXPECT_EQ(WAIT_OBJECT_0, wait) << r.line;
        if (wait != WAIT_OBJECT_0)
            TerminateProcess(pi.hProcess, 1);
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(0u, code) << r.line;
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}
