// CGameChannel: the framework's connection to the game server. A
// CZflNetEngine that connects directly or through the hall's proxy, greets
// the server, enciphers every message with the message key, sends requests
// with their time-outs and turns answer codes into texts. The framework
// requests are built and read by FrameworkRequests.h.
//
// Threads: every call is made on the user-interface thread (requests block
// it, with the wait cursor, up to their time-out). Pushed messages and the
// connection events reach the notify thread as WM_GAME_PACKET.
#pragma once

#include "FrameworkRequests.h"
#include "HallRecords.h"
#include "ZflNetEngine.h"
#include "ProxySocket.h"
#include "RequestPort.h"

class CGameApp;
class CGameState;
class IGameTablePane;

class CGameChannel : public CZflNetEngine, public IRequestPort {
public:
    CGameChannel();
    ~CGameChannel() override;

    // --- Connection ---
    virtual void SetChannelCipher();
    // Closes the proxy socket (when it still holds one) and the engine.
    virtual void CloseConnection();
    // Connects to host:port, through the proxy when [PROXY] Need is set;
    // bProxyFailed tells a failed tunnel from a failed connection.
    virtual BOOL ConnectServer(LPCTSTR pszServerName, LPCTSTR pszHost, int nPort,
                               BOOL& bProxyFailed);
    virtual CString GetProxyHost();
    virtual void SetNotifyThread(DWORD dwThreadId);
    // The six [PROXY] keys of the hall's ZedoVida.ini.
    virtual void ReadProxySettings(LPCTSTR pszIniPath);

    // --- Requests ---
    // Sends a request; with bWait blocks for the answer up to the request's
    // time-out. FALSE: not connected (1031), timed out (1030), not sent
    // (code 0), or a server text (60031, in strText). TRUE: the answer code,
    // body and length are handed out (the caller frees the body with
    // delete[]) and strText holds the code's text when the table has one.
    BOOL SendRequest(CString& strText, int nRequestId, int& nLength, void* pBody, int& nCode,
                     void*& pAnswer, BOOL bWait) override;
    virtual int GetRequestTimeout(int nRequestId);
    virtual void GetErrorText(CString& strText, int nCode);
    virtual void GetSafeBoxErrorText(CString& strText, int nCode);
    virtual void GetServiceErrorText(CString& strText, int nCode);

    // The application object (null before there is one).
    virtual CGameApp* GetGameApp();
    // The state the requests read: what SetGameState gave, else the
    // application object (null before there is one).
    virtual CGameState* GetGameState();
    void SetGameState(CGameState* pState) { m_pState = pState; }
    // Who "I" am in the request bodies: the state's identity (zero without one).
    void GetRequestIdentity(RequestIdentity& me) override;
    void SetClientVersion(int nMajor, int nMinor);

    // --- Framework requests (the builders need only the identity) ---
    virtual BOOL CheckClientVersion(CString& strText, int& nRequiredMajor, int& nRequiredMinor);
    // TRUE exactly when a game runs at my table; a returned options word,
    // whatever the code, replaces the application's room options and is
    // handed out through bHasOptions / nRoomOptions.
    virtual BOOL QueryGameRunning(BOOL& bHasOptions, int& nRoomOptions);
    virtual BOOL LeaveTable(int nTargetUser, int nTargetChair);
    // TRUE when leaving is refused (strText says why).
    virtual BOOL LeaveGame(CString& strText, int nTargetUser, int nTargetChair);
    virtual BOOL StartGame();
    virtual BOOL SendChat(LPCTSTR pszText);
    virtual BOOL SendChatEx(LPCTSTR pszText);
    // The body names the target's chair as the application knows it (-1: none).
    virtual BOOL CallPlayer(int nTargetUser);
    virtual BOOL SendTableValue(int nValue);
    virtual BOOL SendKeepAlive();
    virtual BOOL OpenSafeBox(CString& strText, BYTE out[32]);
    virtual BOOL QuerySafeBoxChallenge(CString& strText, BYTE out[24], int& nCode);

    // --- Requests that read or change the application state ---
    // FALSE (block zero) when my user id has no PlayerRecord.
    virtual BOOL FillPlayerInfo(EnterPlayerInfo& info);
    virtual BOOL ExportMyPlayer(WirePlayer& wire);
    // Copies into the game buffer, never beyond its size.
    virtual void StoreGameData(const void* pData, int nLength);
    virtual BOOL EnterGame(CString& strText);
    virtual BOOL GetGameData();
    virtual BOOL StartGameChecked(CString& strText);
    virtual BOOL StartGameEx(CString& strText);
    virtual BOOL ChangeTable(CString& strText);
    virtual BOOL ClaimSilverReward(CString& strText, int nValue);
    virtual BOOL GetWelfareConfig(CString& strText, int nValue, BYTE out[124]);
    virtual BOOL ClaimWelfare(CString& strText, int nValue, int nTarget, int& nResult);
    virtual BOOL ClaimWelfareEx(CString& strText, int nValue, int nTarget, int& nResult);
    virtual BOOL SendLotteryDraw();
    virtual BOOL SendLotteryDrawEx();
    virtual BOOL DepositSilver(CString& strText, int& nAmount, int& nCode);
    virtual BOOL WithdrawSilver(CString& strText, int nAmount, int nPasswordResult);

    // Reply-time statistics of waited requests.
    DWORD GetReplyTimeTotal() const { return m_dwReplyTotal; }
    DWORD GetReplyTimeCount() const { return m_dwReplyCount; }
    DWORD GetReplyTimeMax() const { return m_dwReplyMax; }

protected:
    // The table pane of the application's main frame, or null.
    IGameTablePane* GetTablePane();
    BOOL Chat(int nRequestId, LPCTSTR pszText);
    BOOL StartRequest(CString& strText, int nRequestId);
    BOOL Welfare(CString& strText, int nRequestId, int nValue, int nTarget, int& nResult);
    BOOL Lottery(int nRequestId);
    BOOL Transfer(CString& strText, int nKind, int& nAmount, int nPasswordResult, int& nCode);

    int m_nServerPort;
    char m_szServerName[32];
    CString m_strServerHost;
    int m_nProxyNeed;
    int m_nProxyPort;
    int m_nProxySock;
    char m_szProxyHost[32];
    char m_szProxyUser[32];
    char m_szProxyPwd[32];
    DWORD m_dwNotifyThread;
    CBlockingProxySocket m_proxy;
    DWORD m_dwReplyTotal;
    DWORD m_dwReplyCount;
    DWORD m_dwReplyMax;
    CGameState* m_pState = nullptr;
    int m_nClientMajor;
    int m_nClientMinor;
};
