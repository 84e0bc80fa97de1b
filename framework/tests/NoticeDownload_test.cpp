#include "NoticeDownload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds the chunks one read at a time and collects what is written.
struct Copy {
    BOOL bOk;
    std::string written;
    int nWritten;
};

Copy RunCopy(const std::vector<std::string>& chunks, bool bWriteFails = false)
{
    size_t next = 0;
    Copy out{FALSE, {}, -1};
    out.bOk = CopyNoticeText(
        [&](char* p, int nMax) {
            if (next == chunks.size())
                return 0;
            const std::string& c = chunks[next++];
            EXPECT_LE(static_cast<int>(c.size()), nMax);
            std::copy(c.begin(), c.end(), p);
            return static_cast<int>(c.size());
        },
        [&](const char* p, int n) {
            out.written.append(p, static_cast<size_t>(n));
            return !bWriteFails;
        },
        &out.nWritten);
    return out;
}

} // namespace

TEST(NoticeDownload, TheTextMustBeginWithTheTagInAnyCaseHoweverTheReadsSplitIt)
{
    struct Case {
        const char* pszName;
        std::vector<std::string> chunks;
        BOOL bOk;
        const char* pszWritten;
    } cases[] = {
        {"one read", {"<notify>欢迎\r\n"}, TRUE, "<notify>欢迎\r\n"},
        {"capitals", {"<NOTIFY>x"}, TRUE, "<NOTIFY>x"},
        {"mixed case", {"<NoTiFy>"}, TRUE, "<NoTiFy>"},
        {"a 3-byte first read", {"<no", "tify>abc", "def"}, TRUE, "<notify>abcdef"},
        {"one byte at a time", {"<", "n", "o", "t", "i", "f", "y", ">", "!"}, TRUE, "<notify>!"},
        {"other text", {"hello world"}, FALSE, ""},
        {"a wrong byte after a good start", {"<no", "tice>"}, FALSE, ""},
        {"an error page", {"<html><body>404</body></html>"}, FALSE, ""},
        {"ends before the tag is whole", {"<notify"}, FALSE, ""},
        {"empty", {}, FALSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Copy got = RunCopy(c.chunks);
        EXPECT_EQ(c.bOk, got.bOk);
        EXPECT_EQ(c.pszWritten, got.written);
        EXPECT_EQ(static_cast<int>(got.written.size()), got.nWritten);
    }
    EXPECT_FALSE(RunCopy({"<notify>text"}, true).bOk);
}

TEST(NoticeDownload, ATextBeyondTheLimitIsRefused)
{
    std::vector<std::string> chunks = {"<notify>"};
    const std::string full(kNoticeChunkSize, 'a');
    for (int n = 8; n <= kMaxNoticeBytes; n += kNoticeChunkSize)
        chunks.push_back(full);
    Copy got = RunCopy(chunks);
    EXPECT_FALSE(got.bOk);
    EXPECT_LE(got.nWritten, kMaxNoticeBytes);
}

TEST(NoticeDownload, AddressPathAndLocalNames)
{
    struct Case {
        const char* pszHost;
        const char* pszPath;
        const char* pszUrl;
    } cases[] = {
        {"127.0.0.1:8080", "/notify/game/1007.txt", "http://127.0.0.1:8080/notify/game/1007.txt"},
        {"notice.example/", "/a.txt", "http://notice.example/a.txt"},
        {"notice.example", "a.txt", "http://notice.example/a.txt"},
        {"notice.example//", "//a.txt", "http://notice.example/a.txt"},
        {"HTTP://notice.example", "/a.txt", "HTTP://notice.example/a.txt"},
        {"https://notice.example", "/a.txt", "https://notice.example/a.txt"},
        {"http", "/a.txt", "http://http/a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pszUrl, MakeNoticeUrl(c.pszHost, c.pszPath)) << c.pszHost << " " << c.pszPath;
    EXPECT_STREQ("/notify/game/1007.txt", MakeNoticePath(1007));
    EXPECT_STREQ("C:\\t\\33_1007_1.txt", MakeNoticeFileName("C:\\t\\", 33, 1007, 1));
    EXPECT_STRNE(MakeNoticeFileName("C:\\t\\", 33, 1007, 1), MakeNoticeFileName("C:\\t\\", 33, 1007, 2));

    std::string longHost(100, 'h');
    auto job = MakeNotifyJob(0x1234, longHost.c_str(), "/p", "C:\\t\\x.txt");
    EXPECT_EQ(0x1234u, job->hFrame);
    EXPECT_EQ(0, job->bCancelled);
    EXPECT_EQ(0, job->bDone);
    EXPECT_EQ(std::string(63, 'h'), job->szHost);
    EXPECT_STREQ("/p", job->szPath);
    EXPECT_STREQ("C:\\t\\x.txt", job->szLocalFile);
}
