// A small HTTP/1.1 responder on 127.0.0.1 for the web view's own tests:
// pages by path (status, extra header lines, body, a delay before the
// answer), 404 for other paths, one answer per connection, each GET
// counted. Connections are served on threads of their own, so a slow page
// holds up nothing else.
#pragma once

#include "LoopbackSocket.h"

#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Answers HTTP requests from a table of pages that a test fills, and counts the requests for each
// path. One thread accepts connections and starts a worker for each, which reads the request head,
// copies the matching page, waits out its delay, sends the answer and closes. The page table, the
// counts and the worker list are shared under one mutex, while the stop flag and the answer total
// are atomic. Pages can be set or replaced while the responder runs.
class CTestHttpResponder {
public:
    struct Page {
        int nCode = 200;
        std::string headers; // extra header lines, each ending in "\r\n"
        std::string body;
        DWORD dwDelayMs = 0;
    };

    CTestHttpResponder()
    {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        m_listen = ListenOnLoopback(16, &m_nPort);
        if (m_listen != INVALID_SOCKET)
            m_accept = std::thread([this] { AcceptLoop(); });
    }
    // The order matters: closing the listener makes the blocked accept fail, and once the accept
    // thread is joined no new worker can appear. Workers are then waited for, so a page still in
    // its delay holds up the destructor.
    ~CTestHttpResponder()
    {
        m_bStop = true;
        closesocket(m_listen);
        if (m_accept.joinable())
            m_accept.join();
        std::vector<std::thread> workers;
        {
            // The list is taken out under the lock but joined without it, since a worker needs the
            // same lock to look up its page and would otherwise deadlock.
            std::lock_guard<std::mutex> lock(m_lock);
            workers.swap(m_workers);
        }
        for (std::thread& t : workers)
            t.join();
        WSACleanup();
    }
    CTestHttpResponder(const CTestHttpResponder&) = delete;
    CTestHttpResponder& operator=(const CTestHttpResponder&) = delete;

    int Port() const { return m_nPort; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_nPort) + path; }

    void SetPage(const std::string& path, const Page& page)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pages[path] = page;
    }
    void SetPage(const std::string& path, const std::string& body) { SetPage(path, Page{200, "", body, 0}); }
    void SetRedirect(const std::string& path, const std::string& location)
    {
        SetPage(path, Page{302, "Location: " + location + "\r\n", "", 0});
    }
    // Counted when the page is looked up, before its delay and sending, so this can run ahead of
    // Answered. An unknown path gives 0.
    int Count(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_counts[path];
    }
    // Answers sent in full (the connection closed after them).
    int Answered()
    {
        return m_nAnswered;
    }

private:
    void AcceptLoop()
    {
        while (!m_bStop) {
            SOCKET s = accept(m_listen, nullptr, nullptr);
            if (s == INVALID_SOCKET)
                return;
            std::lock_guard<std::mutex> lock(m_lock);
            m_workers.emplace_back([this, s] { Serve(s); });
        }
    }
    void Serve(SOCKET s)
    {
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            int n = recv(s, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            request.append(buf, static_cast<size_t>(n));
        }
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4:
        // "/a". A query string stays part of the path.
        const size_t sp1 = request.find(' ');
        const size_t sp2 = request.find(' ', sp1 + 1);
        const std::string path = sp1 == std::string::npos || sp2 == std::string::npos
                                     ? std::string()
                                     : request.substr(sp1 + 1, sp2 - sp1 - 1);
        Page page;
        page.nCode = 404;
        page.body = "<html><title>not found</title></html>";
        {
            // The page is copied so that the lock is free during the delay and the sending.
            std::lock_guard<std::mutex> lock(m_lock);
            ++m_counts[path];
            auto it = m_pages.find(path);
            if (it != m_pages.end())
                page = it->second;
        }
        if (page.dwDelayMs)
            Sleep(page.dwDelayMs); // the slow page: its connection waits, nothing else
        std::string answer = "HTTP/1.1 " + std::to_string(page.nCode) + " Status\r\n" + page.headers +
                             "Content-Type: text/html; charset=gbk\r\nContent-Length: " +
                             std::to_string(page.body.size()) + "\r\nConnection: close\r\n\r\n" + page.body;
        // send may take only part of the data, so the loop goes on from what was accepted.
        size_t sent = 0;
        while (sent < answer.size()) {
            int n = send(s, answer.data() + sent, static_cast<int>(answer.size() - sent), 0);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        shutdown(s, SD_SEND);
        closesocket(s);
        ++m_nAnswered;
    }

    SOCKET m_listen = INVALID_SOCKET;
    int m_nPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nAnswered{0};
    std::thread m_accept;
    std::mutex m_lock;
    std::vector<std::thread> m_workers;
    std::map<std::string, Page> m_pages;
    std::map<std::string, int> m_counts;
};
