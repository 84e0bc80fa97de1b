// CGameApp: the framework's application object. CWinApp gives it the
// program's life; CGameState holds what it knows about itself and the hall.
// The game derives its application class from it.
#pragma once

#include "AppUi.h"
#include "HallLink.h"
#include "GameState.h"
#include "PortraitLists.h"
#include "WinApp.h"

#include <functional>
#include <mutex>
#include <vector>

class CGameCommThread;
class CGameNotifyBase;
class IGameFrame;
class CGameSkin;
class CGameChannel;

class CGameApp : public CWinApp, public CGameState {
public:
    // Name (it names the settings file), default server port, client version.
    CGameApp(LPCTSTR pszAppName, int nDefaultPort, int nClientMajor, int nClientMinor);
    ~CGameApp() override;

    // --- Start-up and shutdown ----------------------------------------------------
    // Log, skin, command line, sockets, rich edit, communication thread,
    // connection and version check; 0 ends the program before any window.
    BOOL InitInstance() override;
    // Closes the connection, unloads the skin, ends the log, unregisters the
    // socket-window class and stops the communication thread.
    int ExitInstance() override;
    // The connection and the version check; failures show their text, wait
    // and report to the hall.
    virtual int ConnectGameServer();
    // The main window's WM_CLOSE up to its default close: the running-game
    // query, the leave requests, the report to the hall and the thread's
    // stop. FALSE keeps the window open. confirmExit is the frame's
    // ConfirmExit (0 keeps the window open); a nested call answers FALSE.
    BOOL RunCloseSequence(CWnd* pMainWnd, const std::function<int()>& confirmExit);
    // The framework's ConfirmExit.
    int ConfirmExitDefault();
    // The countdown box of the close sequence, logged with its answer: 1 for
    // OK, 2 for Cancel.
    virtual int ShowCloseBox(LPCTSTR pszText, int nSeconds, int nStyle);

    // --- Communication thread and status texts -------------------------------
    int StartCommThread();
    void StopCommThread();
    CGameCommThread* GetCommThread() const { return m_pCommThread; }
    // The wait dialog's window (0 without a thread).
    HWND GetCommWaitWindow() const;
    void ShowStatusText(LPCTSTR pszText, BOOL bShow);
    int ShowStatusTextFor(LPCTSTR pszText, int nSeconds);

    // --- Hall link ------------------------------------------------------------------
    // Hands the window to the communication thread and announces it to the hall.
    void AnnounceMainWindow(CWnd* pMainWnd);
    // The client-state report (kind 5 after a disconnect in a game).
    void NotifyHallWindow(WPARAM wParam);
    int AskHallOpenUrl(LPCTSTR pszUrl, int nValue);
    int SwitchToRoom(int nRoomId) override;
    CString QueryHallSign();
    // With bSign, "uid=%d&sign=%s" appended to an http(s) address whose host
    // the hall's host list (GetDomainDatPath) names; any other comes back
    // as it is.
    virtual CString MakeSignedUrl(LPCTSTR pszUrl, BOOL bSign);
    void ClearHallQueries();
    int PostToHallFrame(UINT message, WPARAM wParam, LPARAM lParam);
    // The hall window of the launch line, or null when it is gone.
    HWND GetHallWindowHandle() const;
    // A block from the hall: only from the hall's window, only with the
    // length its kind needs; deciphered into plain. FALSE: ignored.
    BOOL AcceptHallBlock(HWND hSender, const COPYDATASTRUCT* pCds, std::vector<BYTE>& plain);
    // A sign answer (kind 14) reaching the wait dialog, on the thread.
    void OnHallSignAnswer(HWND hSender, const COPYDATASTRUCT* pCds);
    // 1 when the process command line is a hall line; otherwise asks whether
    // to start the hall (and starts it on Yes) and answers 0.
    int ParseHallCommandLine();
    // The line as the hall passed it (the whole process command line).
    virtual CString GetProcessCommandLine();

    // --- Operations the game overrides or other parts call -----------------
    virtual CGameNotifyBase* GetNotifyHandler() { return nullptr; }
    virtual CGameSkin* GetSkinManager() { return nullptr; }
    virtual CGameChannel* GetChannel() { return nullptr; }
    virtual void PlayGameSound(int nSoundId, int nFlags) {}
    // Starts the program again with the current launch fields (watcher 0,
    // relaunched 1), maximised; nothing waits for it.
    virtual BOOL RelaunchSelf();
    virtual BOOL StartZedoVida();
    // Leaves the table (leave-table request for the own user and chair),
    // resets the table pane and closes the connection.
    virtual void QuitTable();
    // The connection's close operation.
    void CloseChannel();
    // The program's path, a blank and the arguments (1024 bytes at most).
    virtual BOOL RelaunchWithArgs(LPCTSTR pszArgs);
    // Sub-folders of "Sound\" in the program folder, by their first letter.
    virtual void ListSoundFolders(CStringList& list0, CStringList& list1);
    virtual void OfferWithdrawForMinSilver(const BYTE* pAnswer, int nLength);
    virtual void OfferDepositForMaxSilver(const BYTE* pAnswer, int nLength);
    virtual void ShowWelfareConfigResult(BOOL bSuccess, LPCTSTR pszText);
    virtual void ShowWelfareClaimResult(BOOL bSuccess, LPCTSTR pszText, int nAmount);
    virtual void OnSeatWealthChanged(const BYTE* pBody, int nLength) {}

    // The chat pane takes the markup; 0 without one.
    int AppendChatText(LPCTSTR pszMarkup);
    // Opens the address in the user's browser on a thread of its own, with
    // a status text meanwhile; signed (MakeSignedUrl) when bSign is set.
    void OpenUrlInBrowser(LPCTSTR pszUrl, BOOL bSign);

    void SetRelaunchOnExit(BOOL bRelaunch) { m_bRelaunchOnExit = bRelaunch; }
    BOOL IsRelaunchOnExit() const { return m_bRelaunchOnExit; }
    void SetAppUi(IAppUi* pUi) { m_pUi = pUi; }
    IAppUi* GetAppUi() const { return m_pUi; }
    // The main window as the main frame (its panes), or null.
    IGameFrame* GetFrame() const;
    // The table pane's clock runs (0 without a table pane).
    int IsGamePlaying() override;
    // The table pane's clean-up after leaving the table or losing the
    // connection.
    virtual void ResetTablePane();

    // --- Paths --------------------------------------------------------------
    // "temp\" in the program folder, created when missing.
    CString GetTempDir() const;
    CString GetUserDataPath() const;
    CString GetHallIniPath() const;
    CString GetPortraitDir() const;
    // [WEB] Root and Forum of the program's settings.
    CString GetWebRoot() const;
    CString GetForumUrl() const;
    CString GetSkinWebUrl() const;
    // A page of the maker's site: [WEB] Root and the path ("/security/...").
    CString GetMakerPageUrl(LPCTSTR pszPath) const;

    // --- Portraits ------------------------------------------------------------
    int LoadPortrait(int nPortrait);
    int GetPortraitImage(int nPortrait) const { return m_portraits.GetPortraitImage(nPortrait); }
    void LoadSeatPortraits() override;
    CImageList& GetLargePortraits() { return m_portraits.GetLargeList(); }
    CImageList& GetSmallPortraits() { return m_portraits.GetSmallList(); }

protected:
    // The process to start; the result of CreateProcess.
    virtual BOOL LaunchProcess(LPCTSTR pszApplication, LPCTSTR pszCommandLine, WORD wShowWindow);

    // Sends a WM_COPYDATA block to the hall within the hall's time; TRUE
    // when the hall took it in time.
    BOOL SendHallBlock(DWORD dwKind, WPARAM wParam, const void* pData, UINT nLength);

private:
    void OfferSafeBoxForLimit(const BYTE* pAnswer, int nLength, LPCTSTR pszNotice, LPCTSTR pszQuestion,
                              BOOL bBelowMinimum);
    void ShowFailureChatLine(LPCTSTR pszText, LPCTSTR pszFallback);

    CPortraitLists m_portraits;
    IAppUi* m_pUi = nullptr;
    CGameCommThread* m_pCommThread = nullptr;
    bool m_bInClose = false;
    bool m_bSocketClassRegistered = false;
    // Sign queries stay allocated until exit, so a late answer finds them.
    std::mutex m_signLock;
    std::vector<HallSignQuery*> m_signQueries;
};

// The application object, as the game's class sees it.
inline CGameApp* GetGameApp() { return dynamic_cast<CGameApp*>(AfxGetApp()); }
