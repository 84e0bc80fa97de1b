// The download thread against a loopback host that answers when the test
// says: the exit's wait sees the thread until it has ended.
#include "NoticeDownload.h"

#include "LoopbackSocket.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NoticeDownloadThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
        ASSERT_EQ(0, WaitNoticeDownloads(20000)) << "a download of an earlier case still runs";
        listener = ListenOnLoopback(1, &nPort);
        ASSERT_NE(INVALID_SOCKET, listener);
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        strLocal = std::string(temp) + "tesk_notice_wait.txt";
        DeleteFileA(strLocal.c_str());
    }
    void TearDown() override
    {
        if (client != INVALID_SOCKET)
            closesocket(client);
        closesocket(listener);
        WaitNoticeDownloads(20000);
        DeleteFileA(strLocal.c_str());
        WSACleanup();
    }

    SOCKET listener = INVALID_SOCKET;
    SOCKET client = INVALID_SOCKET;
    int nPort = 0;
    std::string strLocal;
};

TEST_F(NoticeDownloadThread, TheExitWaitsForARunningDownloadUntilItEndsOrTheBoundPasses)
{
    // No frame to report to: the thread keeps nothing once it ends.
    auto job = MakeNotifyJob(0, ("127.0.0.1:" + std::to_string(nPort)).c_str(), "/notify/game/1007.txt",
                             strLocal.c_str());
    ASSERT_TRUE(StartNoticeDownload(job));
    client = accept(listener, nullptr, nullptr);
    ASSERT_NE(INVALID_SOCKET, client);

    // The host has not answered: the thread cannot have ended.
    EXPECT_EQ(1, WaitNoticeDownloads(300));
    EXPECT_EQ(0, __atomic_load_n(&job->bDone, __ATOMIC_SEQ_CST));

    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n<notify>abc";
    ASSERT_EQ(static_cast<int>(answer.size()), send(client, answer.data(), static_cast<int>(answer.size()), 0));
    shutdown(client, SD_SEND);
    EXPECT_EQ(0, WaitNoticeDownloads(20000));
    EXPECT_EQ(1, __atomic_load_n(&job->bDone, __ATOMIC_SEQ_CST)) << "the whole notice arrived";
    // Nobody took the report, so the thread removed the file.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(strLocal.c_str()));
    EXPECT_EQ(0, WaitNoticeDownloads(0)) << "an ended thread is not counted again";
}

} // namespace
