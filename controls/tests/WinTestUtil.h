// Helpers of the controls' win32 tests: the message pump, waiting on a
// condition, real mouse input and a scratch folder. Memory DCs to draw into come from the
// layer's tests (GdiTestUtil.h).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Pumps until the condition holds or the time is up; answers the condition.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs = 5000)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

// Moves the real pointer to the screen point, sends the mouse flags, and
// pumps until the input has been taken from the queue.
inline void MouseAtScreen(int x, int y, DWORD dwFlags)
{
    ::SetCursorPos(x, y);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = dwFlags;
    ::SendInput(1, &in, sizeof in);
    PumpUntil([] { return HIWORD(::GetQueueStatus(QS_INPUT)) == 0; }, 1000);
    PumpMessages();
}

inline void MouseAtClient(HWND hWnd, int x, int y, DWORD dwFlags)
{
    POINT pt = {x, y};
    ::ClientToScreen(hWnd, &pt);
    MouseAtScreen(pt.x, pt.y, dwFlags);
}

// A folder of its own below the temporary folder, removed with its files
// (read-only ones too) when the object goes.
class CTestFolder {
public:
    explicit CTestFolder(const char* pszName)
    {
        char szTemp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, szTemp);
        char szName[96];
        wsprintfA(szName, "%s-%lu\\", pszName, ::GetCurrentProcessId());
        m_strPath = std::string(szTemp) + szName;
        ::CreateDirectoryA(m_strPath.c_str(), nullptr);
    }
    ~CTestFolder()
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((m_strPath + "*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                const std::string file = m_strPath + fd.cFileName;
                ::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(file.c_str());
            } while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectoryA(m_strPath.c_str());
    }
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;
    // Ends in a path separator.
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};
