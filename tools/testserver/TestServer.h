// Test game server: a native loopback peer for the client's end-to-end
// tests. It reads the greeting, speaks frames, pieces and the codec through
// the project's own transport code, answers the framework requests with
// their bodies and codes, and takes orders on a line-based control socket
// (delay or withhold an answer, push, close, send bad frames, report another
// version). Everything it receives is logged, to a file and to the control
// socket's "log" command. One thread, one poll loop.
#pragma once

#include "ByteBuffer.h"
#include "TestHttp.h"
#include "TestProxy.h"
#include "TestSafeBox.h"
#include "TestTable.h"
#include "ZflFrame.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// How the server answers one request id.
struct AnswerRule {
    int nCode = 10;
    std::vector<uint8_t> body;
    int nDelayMs = 0;
    bool bWithhold = false;
    bool bCloseInstead = false; // close the connection instead of answering
    bool bResetInstead = false; // the same, with a reset
};

class CTestServer {
public:
    CTestServer();
    ~CTestServer();
    CTestServer(const CTestServer&) = delete;
    CTestServer& operator=(const CTestServer&) = delete;

    // Binds the game, control, proxy and web listeners on 127.0.0.1 (port
    // 0 picks a free one).
    bool Listen(int nGamePort, int nControlPort, int nProxyPort = 0, int nHttpPort = 0);
    int GetGamePort() const { return m_nGamePort; }
    int GetControlPort() const { return m_nControlPort; }
    int GetProxyPort() const { return m_proxy ? m_proxy->GetPort() : 0; }
    int GetHttpPort() const { return m_http ? m_http->GetPort() : 0; }
    void SetLogFile(FILE* pLog) { m_pLog = pLog; }

    // Runs until Stop() or a "quit" command.
    void Run();
    void Stop() { m_bStop = true; }

    // A control command line; answers the reply text (without the newline).
    std::string Command(const std::string& strLine);

    // The default answers: the bodies and codes the client expects.
    void ResetRules();

private:
    struct Connection;
    struct Pending;
    class Sink;

    void AcceptGame();
    void AcceptControl();
    void ReadGame(Connection& conn);
    void ReadControl(size_t nIndex);
    void OnRequest(Connection& conn, LONG nMessageId, bool bReplyWanted, int nId,
                   const uint8_t* pBody, int nLength);
    void SendAnswer(Connection& conn, LONG nMessageId, int nCode, const std::vector<uint8_t>& body);
    void SendPush(Connection& conn, int nId, const std::vector<uint8_t>& body);
    // Pushes to every greeted connection, or only to those of a user (not
    // 0); answers how many.
    int PushToConnections(int nId, const std::vector<uint8_t>& body, int nDelayMs, int nUserId);
    std::string NotifyCommand(const std::vector<std::string>& words);
    void SendRaw(Connection& conn, const uint8_t* p, size_t n);
    void CloseConnection(Connection& conn, bool bReset, const char* pszWhy);
    void RunDue();
    void Log(const char* pszFormat, ...);
    bool BuildMessageFrames(int nKind, LONG nMessageId, int nCode, const std::vector<uint8_t>& body,
                            Connection& conn, CByteBuffer& out);
    std::string BadFrame(const std::string& strWhat, Connection& conn, CByteBuffer& out);
    int NowMs() const;
    // The real tables: a request they play a part in (answer filled for the
    // ones that wait), their time, and what they send and log.
    bool TableRequest(Connection& conn, int nId, const uint8_t* pBody, int nLength,
                      CTestTable::Reply& reply);
    CTestTable* TableOf(int nConnection);
    void RunTables();
    void FlushTables();
    // Sends the safe box's notifications and writes its log lines.
    void FlushSafeBox();
    std::string TableCommand(const std::vector<std::string>& words);
    // The table of that number, made when missing.
    CTestTable& OpenTable(int nTableNo, int nRoomId);
    std::string HttpCommand(const std::vector<std::string>& words);

    std::atomic<bool> m_bStop{false};
    int m_fdGame = -1;
    int m_fdControl = -1;
    int m_nGamePort = 0;
    int m_nControlPort = 0;
    int m_nNextConnection = 1;
    FILE* m_pLog = nullptr;
    int64_t m_nStartMs = 0;

    std::vector<std::unique_ptr<Connection>> m_connections;
    struct ControlClient {
        int fd;
        std::string in;
        // A "wait" command under way: id, count, deadline.
        bool bWaiting = false;
        int nWaitId = 0, nWaitCount = 0;
        int nWaitDeadline = 0;
    };
    std::vector<ControlClient> m_controls;
    std::vector<Pending> m_pending;
    std::unique_ptr<CTestProxy> m_proxy;
    std::unique_ptr<CTestHttp> m_http;

    std::map<int, AnswerRule> m_rules;
    std::set<int> m_answered; // ids the control socket gave an answer
    bool m_bTablesOpen = false;
    bool m_bTableBots = true; // computer players take the empty chairs
    bool m_bBotAnswers = false;
    DWORD m_dwTableOptions = 0;
    bool m_bTableSeed = false;
    uint32_t m_nTableSeed = 0;
    int m_nBotDelayMs = 300;
    int m_nBotSex[4] = {};
    // Control lines run whenever a client enters a table (onenter).
    std::vector<std::string> m_onEnter;
    int m_nFirstThrowSeconds = 0; // 0: the rules' own throw times
    int m_nLaterThrowSeconds = 0;
    std::map<int, std::unique_ptr<CTestTable>> m_tables; // by table number
    CTestSafeBox m_safeBox;
    std::map<int, int> m_received; // request id -> count
    std::vector<std::string> m_log;
    DWORD m_dwCompress = 0;
    DWORD m_dwCipher = 0x100;
    uint8_t m_key[16];
};

// Hex text to bytes ("-" or "" is empty); false on a bad digit.
bool ParseHex(const std::string& strHex, std::vector<uint8_t>& out);
std::string ToHex(const uint8_t* p, size_t n);
