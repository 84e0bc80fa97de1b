// CGameApp: the framework's application object. CWinApp gives it the
// program's life; CGameState holds what it knows about itself and the hall.
// The game derives its application class from it.
#pragma once

#include "AppUi.h"
#include "GameState.h"
#include "PortraitLists.h"
#include "WinApp.h"

class CGameNotifyBase;
class CGameSkin;
class CGameChannel;

class CGameApp : public CWinApp, public CGameState {
public:
    // Name (it names the settings file), default server port, client version.
    CGameApp(LPCTSTR pszAppName, int nDefaultPort, int nClientMajor, int nClientMinor);
    ~CGameApp() override;

    // --- Start-up -----------------------------------------------------------
    BOOL InitInstance() override;
    // 1 when the process command line is a hall line; otherwise asks whether
    // to start the hall (and starts it on Yes) and answers 0.
    int ParseHallCommandLine();
    // The line as the hall passed it (the whole process command line).
    virtual CString GetProcessCommandLine();

    // --- Operations the game overrides or other parts call -----------------
    virtual CGameNotifyBase* GetNotifyHandler() { return nullptr; }
    virtual CGameSkin* GetSkinManager() { return nullptr; }
    virtual CGameChannel* GetChannel() { return nullptr; }
    virtual int GetPlayerInfoExtra() { return 0; }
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

    void SetRelaunchOnExit(BOOL bRelaunch) { m_bRelaunchOnExit = bRelaunch; }
    BOOL IsRelaunchOnExit() const { return m_bRelaunchOnExit; }
    void SetAppUi(IAppUi* pUi) { m_pUi = pUi; }
    IAppUi* GetAppUi() const { return m_pUi; }

    // --- Paths --------------------------------------------------------------
    // "temp\" in the program folder, created when missing.
    CString GetTempDir() const;
    CString GetUserDataPath() const;
    CString GetHallIniPath() const;
    CString GetPortraitDir() const;
    CString GetSkinWebUrl() const;

    // --- Portraits ------------------------------------------------------------
    int LoadPortrait(int nPortrait);
    int GetPortraitImage(int nPortrait) const { return m_portraits.GetPortraitImage(nPortrait); }
    void LoadSeatPortraits() override;
    CImageList& GetLargePortraits() { return m_portraits.GetLargeList(); }
    CImageList& GetSmallPortraits() { return m_portraits.GetSmallList(); }

protected:
    // The table pane's reset after leaving the table (the main frame's
    // table pane fills it).
    virtual void ResetTablePane() {}
    // The process to start; the result of CreateProcess.
    virtual BOOL LaunchProcess(LPCTSTR pszApplication, LPCTSTR pszCommandLine, WORD wShowWindow);

private:
    void OfferSafeBoxForLimit(const BYTE* pAnswer, int nLength, LPCTSTR pszNotice, LPCTSTR pszQuestion,
                              BOOL bBelowMinimum);
    void ShowFailureChatLine(LPCTSTR pszText, LPCTSTR pszFallback);

    CPortraitLists m_portraits;
    IAppUi* m_pUi = nullptr;
};

// The application object, as the game's class sees it.
inline CGameApp* GetGameApp() { return dynamic_cast<CGameApp*>(AfxGetApp()); }
