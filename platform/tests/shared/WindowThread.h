// Windows on a thread of their own, as another program's would be (a hall
// window that answers queries, say): Start runs the maker on the thread,
// which then dispatches its messages until Stop; the destroyer runs there
// before the thread ends.
#pragma once

#include <windows.h>

#include <functional>

// Registers the class once and makes a small window of it (not shown).
inline HWND MakeTestWindow(const char* pszClass, WNDPROC pfnProc)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = pfnProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = pszClass;
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, pszClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

class CTestWindowThread {
public:
    CTestWindowThread() = default;
    CTestWindowThread(const CTestWindowThread&) = delete;
    CTestWindowThread& operator=(const CTestWindowThread&) = delete;
    ~CTestWindowThread() { Stop(); }

    // Answers once the maker has run on the new thread.
    bool Start(std::function<void()> make, std::function<void()> destroy)
    {
        m_make = std::move(make);
        m_destroy = std::move(destroy);
        m_hReady = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_hThread = ::CreateThread(nullptr, 0, &Main, this, 0, &m_nThreadId);
        const bool bReady = m_hThread && ::WaitForSingleObject(m_hReady, 5000) == WAIT_OBJECT_0;
        ::CloseHandle(m_hReady);
        m_hReady = nullptr;
        return bReady;
    }
    void Stop()
    {
        if (m_hThread == nullptr)
            return;
        ::PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
        ::WaitForSingleObject(m_hThread, 5000);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
    }

private:
    static DWORD WINAPI Main(LPVOID pParam)
    {
        CTestWindowThread* pThis = static_cast<CTestWindowThread*>(pParam);
        pThis->m_make();
        ::SetEvent(pThis->m_hReady);
        MSG msg;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessageA(&msg);
        pThis->m_destroy();
        return 0;
    }

    std::function<void()> m_make, m_destroy;
    HANDLE m_hThread = nullptr;
    HANDLE m_hReady = nullptr;
    DWORD m_nThreadId = 0;
};
