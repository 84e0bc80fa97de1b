// CTestHall: the test game hall (Win32, runs under Wine). It prepares the
// hall's files, owns a window of class "ZedoVidaFrame", starts the client
// with a launch line, answers its messages and sign queries, sends the
// start data and other blocks enciphered under the hall-link key, and logs
// everything it receives, one line per event.
#pragma once

#include <winsock2.h> // must come before windows.h
#include <windows.h>

#include <string>
#include <vector>

#include "HallRecords.h"

struct TestHallLaunch {
    int nGameId = 1007;
    std::string strHost = "127.0.0.1";
    int nRoomId = 33;
    int nHallValue = 9;
    int nUserId = 5000;
    int nTableNo = 4;
    int nChairNo = 2;
    int nWatcher = 0;
    std::string strTitle = "Tesk 测试房间";
    int nPort = 0;
    int nRoomOptions = 0;
    int nRoomFlags = 0;
    // The room block's notice host ("host[:port]") and period in seconds.
    std::string strNoticeHost = "127.0.0.1";
    int nNoticePeriod = 600;
};

// A received client-state report.
struct TestHallReport {
    DWORD dwKind = 0;
    int anValues[47] = {};
};

enum TestHallSignMode {
    SIGN_ANSWER,       // at once, for the launch user
    SIGN_OTHER_USER,   // at once, for another user id
    SIGN_LATE,         // after 7 s
    SIGN_NONE,         // never
};

class CTestHall {
public:
    CTestHall();
    ~CTestHall();

    // gmrl.ini in the system folder ([SYSTEM] ExePath = hallExe) and the
    // hall folder (the hall program's folder): ZedoVida.ini, users\ and
    // Share\ with the host list (ListedWebHost), the faces and the portraits 1
    // to 3 (chairs 0 to 2; chair 3's portrait 4 is missing).
    static bool PrepareFiles(const std::string& strHallExe);
    // "127.0.0.1:<TESK_HTTP_PORT>", the test server's web side; "127.0.0.1"
    // without that port.
    static std::string ListedWebHost();
    // Removes ExePath from gmrl.ini again.
    static void ForgetHallPath();

    bool CreateWindows();
    HWND GetWindow() const { return m_hWnd; }
    HWND GetStrangerWindow() const { return m_hStranger; }

    static std::string MakeLaunchLine(const TestHallLaunch& launch, HWND hHall);
    // Starts the client with the line as its whole command line.
    bool StartClient(const std::string& strClientExe, const std::string& strLine);
    // Pumps messages until the client ends or the time is over; true when
    // it ended.
    bool WaitClientExit(DWORD dwMilliseconds, DWORD* pdwExitCode = nullptr);
    bool IsClientRunning() const;
    DWORD GetClientProcessId() const { return m_client.dwProcessId; }
    void KillClient();
    // Pumps messages for the time, or until pred() holds.
    template <class Pred> bool PumpUntil(DWORD dwMilliseconds, Pred pred);
    void Pump(DWORD dwMilliseconds);

    // What arrived.
    HWND GetClientWindow() const { return m_hClientMain; }
    const std::vector<TestHallReport>& GetReports() const { return m_reports; }
    const std::vector<std::string>& GetLog() const { return m_log; }
    bool HasLogLine(const std::string& strPrefix) const;
    void SetLogFile(const std::string& strPath);

    // Behaviour.
    void SetSendStartData(bool bSend) { m_bSendStartData = bSend; }
    void SetSignMode(TestHallSignMode mode) { m_signMode = mode; }
    void SetLaunch(const TestHallLaunch& launch) { m_launch = launch; }

    // The start data for the launch: room block, table block with the own
    // seat record, level names (plain, unpadded).
    std::vector<BYTE> MakeStartData() const;
    // The hall's record of a user: the launch's own user, or a computer
    // player of the launch's table (user 90000 + table x 10 + chair, as the
    // test server seats them, portrait chair + 1); user id 0 for others.
    PlayerRecord MakeRecord(int nUserId) const;
    // A remove-user block (kind 6) naming the hall window hHallField (0: this
    // hall's window).
    std::vector<BYTE> MakeRemoveUser(int nUserId, int nTableNo, int nChairNo, HWND hHallField = nullptr) const;
    // Enciphers (zero-padded to whole blocks) and sends to the client's
    // main window, with hFrom as the sender (0: the hall window) and the
    // block cut to nLength bytes (0: whole).
    bool SendBlock(DWORD dwKind, const std::vector<BYTE>& plain, HWND hFrom = nullptr, UINT nLength = 0,
                   HWND hTo = nullptr);

    void Log(const char* pszFormat, ...);

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnCopyData(HWND hFrom, const COPYDATASTRUCT* pCds);
    void AnswerSign(HWND hWaitDlg, LPARAM lQuery, int nUserId);

    HWND m_hWnd = nullptr;
    HWND m_hStranger = nullptr;
    HWND m_hClientMain = nullptr;
    PROCESS_INFORMATION m_client = {};
    std::vector<TestHallReport> m_reports;
    std::vector<std::string> m_log;
    FILE* m_pLogFile = nullptr;
    bool m_bSendStartData = true;
    TestHallSignMode m_signMode = SIGN_ANSWER;
    TestHallLaunch m_launch;
    struct LateSign {
        DWORD dwDue;
        HWND hWaitDlg;
        LPARAM lQuery;
    };
    std::vector<LateSign> m_lateSigns;
};

template <class Pred> bool CTestHall::PumpUntil(DWORD dwMilliseconds, Pred pred)
{
    DWORD dwStart = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - dwStart >= dwMilliseconds)
            return false;
        Pump(20);
    }
    return true;
}
