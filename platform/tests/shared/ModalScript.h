// Acting on the modal dialogs that code under test opens (win32): steps run
// in order from a timer of this thread, each once an enabled dialog holding
// its control is up; real clicks through the mouse. A step may pump (the
// real mouse does), so a tick that comes while one runs waits.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CModalScript {
public:
    CModalScript()
    {
        Current() = this;
        m_nTimer = ::SetTimer(nullptr, 0, 20, &CModalScript::Tick);
    }
    ~CModalScript()
    {
        ::KillTimer(nullptr, m_nTimer);
        Current() = nullptr;
    }
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    // Runs act on the dialog once one holding nControl is up.
    void Then(int nControl, std::function<void(HWND)> act) { m_steps.push_back({nControl, std::move(act)}); }
    bool Done() const { return m_steps.empty(); }
    // The control of every step that ran, in order.
    const std::vector<int>& Seen() const { return m_seen; }

    // The enabled, visible dialog of this thread that holds the control.
    static HWND FindDialog(int nControl)
    {
        FindArgs args = {nControl, nullptr};
        ::EnumThreadWindows(::GetCurrentThreadId(), &CModalScript::FindProc, reinterpret_cast<LPARAM>(&args));
        return args.hFound;
    }

    static void Pump()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // A click as the button's own: posted, taken by the dialog's loop.
    static void Press(HWND hDlg, int nId)
    {
        ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, nId)));
    }
    static std::string Text(HWND hWnd)
    {
        char buf[256] = {};
        ::GetWindowTextA(hWnd, buf, sizeof buf);
        return buf;
    }
    // Real clicks at the middle of a control: the pointer moves there, the
    // button goes down and up nClicks times, and this thread takes the input.
    static void Click(HWND hDlg, int nId, int nClicks = 1)
    {
        RECT rc;
        ::GetWindowRect(::GetDlgItem(hDlg, nId), &rc);
        ::SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        std::vector<INPUT> inputs;
        for (int i = 0; i < nClicks; ++i)
            for (DWORD dwFlags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
                INPUT in = {};
                in.type = INPUT_MOUSE;
                in.mi.dwFlags = dwFlags;
                inputs.push_back(in);
            }
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        const DWORD dwStart = ::GetTickCount();
        while (HIWORD(::GetQueueStatus(QS_INPUT)) != 0 && ::GetTickCount() - dwStart < 1000) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Pump();
        }
        Pump();
    }

private:
    struct Step {
        int nControl;
        std::function<void(HWND)> act;
    };
    struct FindArgs {
        int nControl;
        HWND hFound;
    };

    static CModalScript*& Current()
    {
        static CModalScript* p = nullptr;
        return p;
    }
    static BOOL CALLBACK FindProc(HWND h, LPARAM l)
    {
        FindArgs* pArgs = reinterpret_cast<FindArgs*>(l);
        char cls[16] = {};
        ::GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls) == "#32770" && ::IsWindowVisible(h) && ::IsWindowEnabled(h) &&
            ::GetDlgItem(h, pArgs->nControl) != nullptr) {
            pArgs->hFound = h;
            return FALSE;
        }
        return TRUE;
    }
    static VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalScript* p = Current();
        if (p == nullptr || p->m_bRunning || p->m_steps.empty())
            return;
        HWND hDlg = FindDialog(p->m_steps.front().nControl);
        if (hDlg == nullptr)
            return;
        Step step = std::move(p->m_steps.front());
        p->m_steps.pop_front();
        p->m_seen.push_back(step.nControl);
        p->m_bRunning = true;
        step.act(hDlg);
        p->m_bRunning = false;
    }

    std::deque<Step> m_steps;
    std::vector<int> m_seen;
    bool m_bRunning = false;
    UINT_PTR m_nTimer = 0;
};
