// Message-sequence recording for window tests: a recorder subclasses a
// window (or a handler adds to the log itself), and the log is compared with
// an expected table whose rows carry flags (sent, posted, parent, optional,
// which parameters matter). On mismatch the whole recorded sequence is
// printed. Shared by every window test; include it, do not copy it.
#pragma once

#include <gtest/gtest.h>
#include "AfxTypes.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

enum MsgFlags : unsigned {
    msg_sent = 0x01,     // arrived through SendMessage (InSendMessage or direct call)
    msg_posted = 0x02,   // came from the queue
    msg_parent = 0x04,   // recorded at the parent of the window under test
    msg_optional = 0x08, // may be missing (expected tables only)
    msg_wparam = 0x10,   // compare wParam
    msg_lparam = 0x20,   // compare lParam
    msg_handler = 0x40,  // recorded by a handler, not by a subclass
};

struct MsgEntry {
    UINT message;
    unsigned flags;
    WPARAM wParam;
    LPARAM lParam;
};

class MsgLog {
public:
    void Add(UINT message, unsigned flags, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        m_entries.push_back({message, flags, wParam, lParam});
    }
    void Clear() { m_entries.clear(); }
    const std::vector<MsgEntry>& Entries() const { return m_entries; }

    // Only messages in `watch` are kept (null: every message).
    void Watch(std::vector<UINT> watch) { m_watch = std::move(watch); }
    bool Watching(UINT message) const
    {
        if (m_watch.empty())
            return true;
        for (UINT m : m_watch)
            if (m == message)
                return true;
        return false;
    }

    // Compares the log with the expected rows in order; optional rows may be
    // skipped. The role flags (parent, handler) must match; sent/posted only
    // when the expected row names one.
    ::testing::AssertionResult Matches(const std::vector<MsgEntry>& expected) const
    {
        size_t i = 0;
        size_t j = 0;
        std::string why;
        while (j < expected.size()) {
            const MsgEntry& e = expected[j];
            if (i < m_entries.size() && Same(e, m_entries[i])) {
                ++i;
                ++j;
                continue;
            }
            if (e.flags & msg_optional) {
                ++j;
                continue;
            }
            why = "expected row " + std::to_string(j) + " " + Describe(e) + ", got " +
                  (i < m_entries.size() ? Describe(m_entries[i]) : std::string("end of log"));
            break;
        }
        if (why.empty() && i != m_entries.size())
            why = "unexpected " + Describe(m_entries[i]) + " after the last expected row";
        if (why.empty())
            return ::testing::AssertionSuccess();
        std::string dump = why + "\nrecorded:\n";
        for (const MsgEntry& r : m_entries)
            dump += "  " + Describe(r) + "\n";
        return ::testing::AssertionFailure() << dump;
    }

    static std::string Describe(const MsgEntry& e)
    {
        char text[120];
        std::snprintf(text, sizeof text, "{msg 0x%04X%s%s%s%s wp 0x%X lp 0x%lX}", e.message,
                      (e.flags & msg_parent) ? " parent" : "", (e.flags & msg_handler) ? " handler" : "",
                      (e.flags & msg_sent) ? " sent" : "", (e.flags & msg_posted) ? " posted" : "",
                      static_cast<unsigned>(e.wParam), static_cast<unsigned long>(e.lParam));
        return text;
    }

private:
    static bool Same(const MsgEntry& e, const MsgEntry& r)
    {
        const unsigned roles = msg_parent | msg_handler;
        if (e.message != r.message || (e.flags & roles) != (r.flags & roles))
            return false;
        if ((e.flags & msg_sent) && !(r.flags & msg_sent))
            return false;
        if ((e.flags & msg_posted) && !(r.flags & msg_posted))
            return false;
        if ((e.flags & msg_wparam) && e.wParam != r.wParam)
            return false;
        if ((e.flags & msg_lparam) && e.lParam != r.lParam)
            return false;
        return true;
    }

    std::vector<MsgEntry> m_entries;
    std::vector<UINT> m_watch;
};

// Records the messages a window receives, in front of its procedure
// (whatever it is: the layer's static procedure included).
class MsgRecorder {
public:
    MsgRecorder(HWND hWnd, MsgLog& log, unsigned roleFlags = 0)
        : m_hWnd(hWnd), m_log(log), m_role(roleFlags)
    {
        m_old = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
        Map()[hWnd] = this;
    }
    ~MsgRecorder()
    {
        if (IsWindow(m_hWnd) &&
            reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &Proc)
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_old));
        Map().erase(m_hWnd);
    }
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

private:
    static std::map<HWND, MsgRecorder*>& Map()
    {
        static std::map<HWND, MsgRecorder*> map;
        return map;
    }
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto it = Map().find(hWnd);
        if (it == Map().end())
            return DefWindowProcA(hWnd, message, wParam, lParam);
        MsgRecorder* self = it->second;
        if (self->m_log.Watching(message)) {
            // The queued message PumpRecorded is dispatching arrives first;
            // everything else was sent.
            MSG*& queued = Dispatching();
            const bool posted = queued != nullptr && queued->hwnd == hWnd &&
                                queued->message == message && queued->wParam == wParam &&
                                queued->lParam == lParam;
            if (posted)
                queued = nullptr;
            self->m_log.Add(message, self->m_role | (posted ? msg_posted : msg_sent), wParam,
                            lParam);
        }
        WNDPROC old = self->m_old;
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
            Map().erase(hWnd);
        }
        return CallWindowProcA(old, hWnd, message, wParam, lParam);
    }

    HWND m_hWnd;
    MsgLog& m_log;
    unsigned m_role;
    WNDPROC m_old = nullptr;

public:
    static MSG*& Dispatching()
    {
        static thread_local MSG* queued = nullptr;
        return queued;
    }
};

// Runs the thread's queue until it is empty, so recorders can tell posted
// messages from sent ones.
inline void PumpRecorded()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        MsgRecorder::Dispatching() = &msg;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        MsgRecorder::Dispatching() = nullptr;
    }
}
