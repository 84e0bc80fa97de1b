// Test helpers of the media engine: a system seam that records boxes,
// sounds and exits and poses as a program in a chosen folder with a fake
// audio library, and files beside the test program.
#pragma once

#include "EngineHelpers.h"
#include "EngineSystem.h"
#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Thrown by the test system's ExitProcess.
struct ExitCalled {
    UINT nCode;
};

class CTestEngineSystem : public CEngineSystem {
public:
    // Empty: the real program file.
    std::string moduleFile;
    bool bFixedClock = false;
    ZflLocalTime now{};

    struct Box {
        std::string text, caption;
        UINT nType;
        bool bApp;
    };
    std::vector<Box> boxes;
    std::vector<std::pair<std::string, UINT>> sounds;
    // Real sndPlaySound, its answers kept.
    bool bRealSounds = false;
    std::vector<BOOL> soundResults;
    std::vector<std::string> mciCommands;
    std::vector<UINT> exits;
    DWORD lastError = 5;

    // A fake library: found and loaded at exactly this path, with these entries.
    std::string libraryPath;
    std::map<std::string, void*> entries;
    // Real LoadLibrary, GetProcAddress and FreeLibrary instead.
    bool bRealLibraries = false;
    std::vector<std::string> loadedPaths;
    int nFreed = 0;
    void* mainWindow = reinterpret_cast<void*>(0x10052);
    bool bFailBitmap = false;

    static void* FakeModule() { return reinterpret_cast<void*>(0x4000); }

    DWORD ModuleFileName(char* pBuffer, DWORD nSize) override
    {
        if (moduleFile.empty())
            return CEngineSystem::ModuleFileName(pBuffer, nSize);
        std::snprintf(pBuffer, nSize, "%s", moduleFile.c_str());
        return static_cast<DWORD>(strlen(pBuffer));
    }
    void LocalTime(ZflLocalTime* pTime) override
    {
        if (bFixedClock)
            *pTime = now;
        else
            CEngineSystem::LocalTime(pTime);
    }
    BOOL FindFile(LPCSTR pszPath) override
    {
        if (!libraryPath.empty() && libraryPath == pszPath)
            return TRUE;
        return CEngineSystem::FindFile(pszPath);
    }
    void* LoadModule(LPCSTR pszPath) override
    {
        loadedPaths.push_back(pszPath);
        if (bRealLibraries)
            return CEngineSystem::LoadModule(pszPath);
        return !libraryPath.empty() && libraryPath == pszPath ? FakeModule() : nullptr;
    }
    void* FindEntry(void* hModule, LPCSTR pszName) override
    {
        if (bRealLibraries)
            return CEngineSystem::FindEntry(hModule, pszName);
        if (hModule != FakeModule())
            return nullptr;
        auto it = entries.find(pszName);
        return it == entries.end() ? nullptr : it->second;
    }
    void UnloadModule(void* hModule) override
    {
        if (bRealLibraries)
            CEngineSystem::UnloadModule(hModule);
        if (bRealLibraries || hModule == FakeModule())
            ++nFreed;
    }
    void* MainWindow() override { return mainWindow; }
    BOOL PlaySoundFile(LPCSTR pszPath, UINT nFlags) override
    {
        sounds.emplace_back(pszPath, nFlags);
        if (!bRealSounds)
            return TRUE;
        soundResults.push_back(CEngineSystem::PlaySoundFile(pszPath, nFlags));
        return soundResults.back();
    }
    DWORD SendMciCommand(LPCSTR pszCommand, char* pReply, UINT nReplySize) override
    {
        mciCommands.push_back(pszCommand);
        return 0;
    }
    DWORD LastError() override { return lastError; }
    CString ErrorText(DWORD dwError) override { return CString("access denied"); }
    int ShowBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType) override
    {
        boxes.push_back({pszText, pszCaption, nType, false});
        return 1;
    }
    int ShowAppBox(LPCSTR pszText, UINT nType) override
    {
        boxes.push_back({pszText, "", nType, true});
        return 1;
    }
    [[noreturn]] void ExitProcess(UINT nCode) override
    {
        exits.push_back(nCode);
        throw ExitCalled{nCode};
    }
    void* CreateCanvasBitmap(void* hdc, int nWidth, int nHeight, void** ppBits) override
    {
        if (bFailBitmap) {
            *ppBits = nullptr;
            return nullptr;
        }
        return CEngineSystem::CreateCanvasBitmap(hdc, nWidth, nHeight, ppBits);
    }
};

// The test system for one test's scope; the platform's own afterwards.
class ScopedEngineSystem {
public:
    explicit ScopedEngineSystem(CTestEngineSystem& system) { SetEngineSystem(&system); }
    ~ScopedEngineSystem() { SetEngineSystem(nullptr); }
    ScopedEngineSystem(const ScopedEngineSystem&) = delete;
    ScopedEngineSystem& operator=(const ScopedEngineSystem&) = delete;
};

// The real program folder (backslashes in both builds).
inline std::string ProgramDir()
{
    CEngineSystem platform;
    char path[ENGINE_PATH_SIZE] = {};
    platform.ModuleFileName(path, sizeof(path));
    std::string p = path;
    return p.substr(0, p.rfind('\\') + 1);
}

// Files by engine path (backslashes), through the platform's seam.
inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    CEngineSystem platform;
    FILE* f = platform.OpenFile(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::string ReadBytes(const std::string& path)
{
    CEngineSystem platform;
    FILE* f = platform.OpenFile(path.c_str(), "rb");
    if (f == nullptr)
        return std::string();
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

inline void RemoveFile(const std::string& path)
{
    std::string host = path;
#if !defined(_WIN32)
    for (char& c : host)
        if (c == '\\')
            c = '/';
#endif
    std::remove(host.c_str());
}

// The engine log of the fixed test date, 3 August 2016, beside the program.
inline std::string TestLogPath()
{
    return ProgramDir() + "Game20160803.log";
}

// Fixes the clock at 2016-08-03 09:05:07 and starts with no log file.
inline void UseTestClock(CTestEngineSystem& system)
{
    system.bFixedClock = true;
    system.now = ZflLocalTime{2016, 8, 3, 9, 5, 7, 0, 3};
    RemoveFile(TestLogPath());
}

// The messages of the engine log's lines, without their stamps.
inline std::vector<std::string> LogMessages()
{
    std::vector<std::string> messages;
    std::string text = ReadBytes(TestLogPath());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        // "2016/08/03     09:05:07      " is 29 bytes.
        messages.push_back(line.size() >= 29 ? line.substr(29) : line);
        at = end + 2;
    }
    return messages;
}
