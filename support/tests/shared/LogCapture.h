// The daily log of a test program in a file of its own: a prefix, a fixed
// date, and the file removed before and after (target support_test_shared,
// for the tests of every folder).
#pragma once

#include "ZflLog.h"
#include "ZflSystem.h"

#include <cstdio>
#include <string>

class CLogCapture {
public:
    explicit CLogCapture(const char* pszPrefix)
    {
        ZflLogInit(pszPrefix, ZFL_LOG_DEFAULT_FLAGS);
        ZflLogSetClock(&FixedClock);
        ZflLocalTime now;
        FixedClock(&now);
        char path[300];
        ZflLogFileName(now, path, sizeof path);
        m_path = path;
        std::remove(m_path.c_str());
    }
    ~CLogCapture()
    {
        ZflLogSetClock(nullptr);
        ZflLogTerm();
        std::remove(m_path.c_str());
    }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Every line so far, each "2026/12/18  10:20:30  <text>\r\n".
    std::string Text() const
    {
        std::string text;
        if (FILE* f = std::fopen(m_path.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                text.append(buf, n);
            std::fclose(f);
        }
        return text;
    }
    int Count(const std::string& what) const
    {
        const std::string text = Text();
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    static const char* Stamp() { return "2026/12/18  10:20:30  "; }

private:
    static void FixedClock(ZflLocalTime* t) { *t = ZflLocalTime{2026, 12, 18, 10, 20, 30, 0, 5}; }
    std::string m_path;
};
