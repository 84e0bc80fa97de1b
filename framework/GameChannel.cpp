// The game channel: connection, requests, answer texts.
#include "GameChannel.h"

#include "GameApp.h"
#include "GamePanes.h"
#include "SafeBoxRequests.h"
#include "SafeBoxValues.h"
#include "WaitCursor.h"
#include "ZflKeys.h"

#include <cstring>

namespace {

const DWORD kGreetingWaitMs = 10000;
const int kConnectTimeoutSeconds = 10;
const int kAttachTimeoutSeconds = 5;
// Twenty characters and the zero make 21. It is passed along with ZFL_GREETING, so the two must
// change together.
const UINT kGreetingLength = sizeof("Hello! Game Channel."); // with its zero

} // namespace

// The proxy defaults equal those in ReadProxySettings, so a channel that never read an ini file
// connects directly, just as with an ini file that lacks the keys.
CGameChannel::CGameChannel()
    : CZflNetEngine(nullptr, 0, 0, 0, TRUE, ZFL_MAX_PIECE_SIZE),
      m_nServerPort(0),
      m_szServerName(),
      m_nProxyNeed(0),
      m_nProxyPort(1080),
      m_nProxySock(3),
      m_szProxyHost(),
      m_szProxyUser(),
      m_szProxyPwd(),
      m_dwNotifyThread(0),
      m_dwReplyTotal(0),
      m_dwReplyCount(0),
      m_dwReplyMax(0),
      m_nClientMajor(0),
      m_nClientMinor(0)
{
}

CGameChannel::~CGameChannel()
{
    // A virtual call in a destructor runs this class's version. An override in a derived class is
    // not reached from here.
    CloseConnection();
}

void CGameChannel::SetChannelCipher()
{
    SetEngineCodec(ZflGetMessageKey(), 128, 0x100, 0);
}

void CGameChannel::CloseConnection()
{
    // After a tunnel the engine owns the socket (the proxy detached it), so
    // this closes only a tunnel still under way.
    m_proxy.Close();
    CloseZfl();
}

// Drops the engine's earlier connection first, then connects directly or through the proxy.
// bProxyFailed becomes TRUE only when the tunnel cannot be built; if the tunnel stands but
// attaching to the engine fails, the result is FALSE with bProxyFailed FALSE, and the caller
// blames the game server.
BOOL CGameChannel::ConnectServer(LPCTSTR pszServerName, LPCTSTR pszHost, int nPort,
                                 BOOL& bProxyFailed)
{
    CWaitCursor wait;
    bProxyFailed = FALSE;
    CloseZfl();
    BOOL bOk;
    if (m_nProxyNeed != 0) {
        if (!m_proxy.ProxyConnectAndWait(pszHost, nPort, m_nProxySock, m_szProxyHost, m_nProxyPort,
                                         m_szProxyUser, m_szProxyPwd, kConnectTimeoutSeconds)) {
            bProxyFailed = TRUE;
            return FALSE;
        }
        // One owner: the engine closes the socket from now on.
        SOCKET s = m_proxy.Detach();
        // The tunnel leads to pszHost:nPort, so the engine exchanges the same greeting over it as
        // on a direct connection.
        bOk = AttachZfl(s, nullptr, m_dwNotifyThread, FALSE, ZFL_GREETING, kGreetingLength,
                        kGreetingWaitMs, nullptr, 0, kAttachTimeoutSeconds);
    } else {
        bOk = ConnectZfl(pszHost, nPort, kConnectTimeoutSeconds, nullptr, m_dwNotifyThread, FALSE,
                         ZFL_GREETING, kGreetingLength, kGreetingWaitMs);
    }
    if (bOk) {
        // Server name, host and port are recorded on success only. After a failed attempt they
        // still describe the last connection that worked.
        m_nServerPort = nPort;
        memset(m_szServerName, 0, sizeof(m_szServerName));
        // The buffer was zeroed and its last byte is never written, so the name always ends in a
        // zero: a name of 40 characters is cut to 31.
        if (pszServerName)
            strncpy(m_szServerName, pszServerName, sizeof(m_szServerName) - 1);
        m_strServerHost = pszHost ? pszHost : "";
    }
    return bOk;
}

CString CGameChannel::GetProxyHost()
{
    return CString(m_szProxyHost);
}

void CGameChannel::SetNotifyThread(DWORD dwThreadId)
{
    // Only stored here. The engine receives it in ConnectServer, so a change takes effect with the
    // next connection.
    m_dwNotifyThread = dwThreadId;
}

void CGameChannel::ReadProxySettings(LPCTSTR pszIniPath)
{
    // A missing key yields the default given here. The strings below are cut to their 32-byte
    // buffers, 31 characters and the zero.
    m_nProxyNeed = static_cast<int>(GetPrivateProfileIntA("PROXY", "Need", 0, pszIniPath));
    m_nProxyPort = static_cast<int>(GetPrivateProfileIntA("PROXY", "Port", 1080, pszIniPath));
    m_nProxySock = static_cast<int>(GetPrivateProfileIntA("PROXY", "Sock", 3, pszIniPath));
    GetPrivateProfileStringA("PROXY", "Host", "", m_szProxyHost, sizeof(m_szProxyHost), pszIniPath);
    GetPrivateProfileStringA("PROXY", "User", "", m_szProxyUser, sizeof(m_szProxyUser), pszIniPath);
    GetPrivateProfileStringA("PROXY", "pwd", "", m_szProxyPwd, sizeof(m_szProxyPwd), pszIniPath);
}

// The one path by which this class sends a request and sorts out its result. Failures are told
// apart by nCode, and in each of them pAnswer is null and nLength is 0, so the caller has nothing
// to free.
BOOL CGameChannel::SendRequest(CString& strText, int nRequestId, int& nLength, void* pBody,
                               int& nCode, void*& pAnswer, BOOL bWait)
{
    CWaitCursor wait;
    pAnswer = nullptr;
    // Cleared first, so a failed send never hands out an earlier answer's code.
    nCode = 0;
    // nLength carries the body's length in and the answer's length out. It is saved and zeroed
    // here so that no failure path returns the request's own length as if it were an answer's.
    int nBodyLength = nLength;
    nLength = 0;
    if (!IsConnected()) {
        nCode = GA_DISCONNECTED;
        strText = "与服务器连接断开。";
        return FALSE;
    }
    ZflMessage request = {};
    request.header.nCode = nRequestId;
    request.nBodyLength = nBodyLength;
    request.pBody = static_cast<BYTE*>(pBody);
    ZflOrigin target = {};
    target.dwSocket = static_cast<DWORD>(GetSocket());
    target.bReplyWanted = bWait ? 1 : 0;
    // GetRequestTimeout counts in seconds: 10 becomes 10000 ms. It is virtual, so a derived
    // channel can give its own requests other limits.
    DWORD dwTimeout = static_cast<DWORD>(GetRequestTimeout(nRequestId)) * 1000;
    DWORD dwStart = GetTickCount();

    ZflMessage reply = {};
    BOOL bTimedOut = FALSE;
    // The causes are tested in order: a time-out first, then a connection that has meanwhile gone,
    // and otherwise a plain send failure, which leaves nCode at 0.
    if (!ZflRequest(target, request, &reply, &bTimedOut, dwTimeout, 0, 0, TRUE, nullptr, 0)) {
        FreeZflMessageBody(&reply);
        if (bTimedOut) {
            nCode = GA_TIMEOUT;
            strText = "请求处理超时。";
        } else if (!IsConnected()) {
            // Lost while the request went out or waited: told at once.
            nCode = GA_DISCONNECTED;
            strText = "与服务器连接断开。";
        } else {
            strText = "请求发送失败。";
        }
        return FALSE;
    }
    // Without a wait, TRUE says only that the request went out. nCode is 0 and there is no answer
    // body.
    if (!bWait)
        return TRUE;

    // Only answered requests are counted; time-outs and failed sends have already returned.
    // Replies of 120 and 80 ms give a total of 200, a count of 2 and a maximum of 120, which
    // SendKeepAlive reports and resets.
    DWORD dwElapsed = GetTickCount() - dwStart;
    m_dwReplyTotal += dwElapsed;
    ++m_dwReplyCount;
    if (dwElapsed > m_dwReplyMax)
        m_dwReplyMax = dwElapsed;

    nCode = reply.header.nCode;
    // The server sent a text in place of an answer. The body is turned into strText and freed
    // here, while nCode keeps GN_SYSTEM_TEXT so the caller can tell this from a lost connection.
    if (nCode == GN_SYSTEM_TEXT) {
        strText = ReadServerText(reply.pBody, reply.nBodyLength);
        FreeZflMessageBody(&reply);
        return FALSE;
    }
    nLength = reply.nBodyLength;
    // Ownership of the body passes to the caller, so unlike the paths above this one must not free
    // it.
    pAnswer = reply.pBody;
    GetErrorText(strText, nCode);
    return TRUE;
}

int CGameChannel::GetRequestTimeout(int nRequestId)
{
    return GetFrameworkRequestTimeout(nRequestId);
}

void CGameChannel::GetErrorText(CString& strText, int nCode)
{
    LookupGeneralErrorText(strText, nCode);
}

void CGameChannel::GetSafeBoxErrorText(CString& strText, int nCode)
{
    LookupSafeBoxErrorText(strText, nCode);
}

void CGameChannel::GetServiceErrorText(CString& strText, int nCode)
{
    LookupServiceErrorText(strText, nCode);
}

CGameApp* CGameChannel::GetGameApp()
{
    // The leading :: picks the global function. Without it this method would call itself without
    // end.
    return ::GetGameApp();
}

CGameState* CGameChannel::GetGameState()
{
    // A state set through SetGameState wins over the application object. Both can be missing, so
    // callers test the result for null.
    return m_pState ? m_pState : GetGameApp();
}

void CGameChannel::GetRequestIdentity(RequestIdentity& me)
{
    // Reset first, so that without a state the caller gets an empty identity and not whatever the
    // structure held before.
    me = RequestIdentity();
    if (CGameState* pState = GetGameState())
        pState->GetRequestIdentity(me);
}

void CGameChannel::SetClientVersion(int nMajor, int nMinor)
{
    // A fallback: CheckClientVersion uses these two numbers only when there is no game state to
    // ask.
    m_nClientMajor = nMajor;
    m_nClientMinor = nMinor;
}

IGameTablePane* CGameChannel::GetTablePane()
{
    // The application, its frame and the pane can each be missing, for example during start-up, so
    // every step is tested.
    CGameApp* pApp = GetGameApp();
    IGameFrame* pFrame = pApp ? pApp->GetFrame() : nullptr;
    return pFrame ? pFrame->GetTablePane() : nullptr;
}

// TRUE lets the connection stand. The comparison is made in ReadVersionAnswer, which also gets the
// two output numbers.
BOOL CGameChannel::CheckClientVersion(CString& strText, int& nRequiredMajor, int& nRequiredMinor)
{
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, GR_CHECK_VERSION, nullptr, 0, TRUE, answer)) {
        // A connection that went away says so; anything else is a busy server.
        if (answer.Code() != GA_DISCONNECTED)
            strText = "服务器繁忙，请稍候再试。";
        // The required version is not written on this path, so the zeros set by ConnectGameServer
        // survive and it records no version.
        return FALSE;
    }
    CGameState* pState = GetGameState();
    int nMajor = pState ? pState->GetClientVersionMajor() : m_nClientMajor;
    int nMinor = pState ? pState->GetClientVersionMinor() : m_nClientMinor;
    return ReadVersionAnswer(answer.Body(), answer.Length(), nMajor, nMinor, strText, nRequiredMajor,
                             nRequiredMinor);
}

// FALSE stands both for "no game running" and for a request that failed. nRoomOptions means
// something only when bHasOptions comes back TRUE.
BOOL CGameChannel::QueryGameRunning(BOOL& bHasOptions, int& nRoomOptions)
{
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, GetIdentity(*this));
    // Cleared before the request, so a failure cannot leave the caller's old value standing.
    bHasOptions = FALSE;
    CString strText;
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, GR_QUERY_GAME_RUNNING, body, TRUE, answer))
        return FALSE;
    BOOL bRunning = ReadGameRunningAnswer(answer.Code(), answer.Body(), answer.Length(), bHasOptions, nRoomOptions);
    CGameState* pState = GetGameState();
    if (bHasOptions && pState != nullptr)
        pState->SetRoomOptions(nRoomOptions);
    return bRunning;
}

// No answer is read here, so the result cannot tell whether the server agreed. LeaveGame is the
// variant that asks and waits.
BOOL CGameChannel::LeaveTable(int nTargetUser, int nTargetChair)
{
    LeaveBody body;
    BuildLeaveBody(body, GetIdentity(*this), nTargetUser, nTargetChair);
    return PostRequest(*this, GR_LEAVE_TABLE, body);
}

BOOL CGameChannel::LeaveGame(CString& strText, int nTargetUser, int nTargetChair)
{
    LeaveBody body;
    BuildLeaveBody(body, GetIdentity(*this), nTargetUser, nTargetChair);
    CRequestAnswer answer;
    // A request that failed counts as "not refused", so a dead connection cannot keep the player
    // in the game.
    if (!CallRequest(*this, strText, GR_LEAVE_GAME, body, TRUE, answer))
        return FALSE;
    return ReadLeaveGameAnswer(answer.Code(), answer.Body(), answer.Length(), strText);
}

BOOL CGameChannel::StartGame()
{
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, GetIdentity(*this));
    return PostRequest(*this, GR_START_GAME, body);
}

// Shared by SendChat and SendChatEx, which differ only in the request id.
BOOL CGameChannel::Chat(int nRequestId, LPCTSTR pszText)
{
    ChatBody body;
    BuildChatBody(body, GetIdentity(*this), pszText);
    return PostRequest(*this, nRequestId, body);
}

BOOL CGameChannel::SendChat(LPCTSTR pszText)
{
    return Chat(GR_CHAT, pszText);
}

BOOL CGameChannel::SendChatEx(LPCTSTR pszText)
{
    return Chat(GR_CHAT_EX, pszText);
}

BOOL CGameChannel::CallPlayer(int nTargetUser)
{
    CGameState* pState = GetGameState();
    CallPlayerBody body;
    BuildCallPlayerBody(body, GetIdentity(*this), nTargetUser, pState ? pState->GetPlayerChair(nTargetUser) : -1);
    return PostRequest(*this, GR_CALL_PLAYER, body);
}

BOOL CGameChannel::SendTableValue(int nValue)
{
    TableValueBody body;
    BuildTableValueBody(body, GetIdentity(*this), nValue);
    return PostRequest(*this, GR_SET_TABLE_VALUE, body);
}

BOOL CGameChannel::SendKeepAlive()
{
    KeepAliveBody body;
    // The body takes the figures before the next line clears them, so each keep-alive covers the
    // replies since the one before: 200, 2 and 120, then zeros if nothing was answered in between.
    BuildKeepAliveBody(body, GetIdentity(*this).nUserId, m_dwReplyTotal, m_dwReplyCount, m_dwReplyMax);
    m_dwReplyTotal = m_dwReplyCount = m_dwReplyMax = 0;
    return PostRequest(*this, GR_KEEP_ALIVE, body);
}

BOOL CGameChannel::OpenSafeBox(CString& strText, BYTE out[32])
{
    return RequestSafeBoxOpen(*this, strText, out);
}

BOOL CGameChannel::QuerySafeBoxChallenge(CString& strText, BYTE out[24], int& nCode)
{
    return RequestSafeBoxChallenge(*this, strText, out, nCode);
}

// Takes the player block out of the body that EnterGame would send, so both describe the player
// alike. Nothing is sent.
BOOL CGameChannel::FillPlayerInfo(EnterPlayerInfo& info)
{
    EnterGameBody body;
    CGameState* pState = GetGameState();
    BOOL bOk = pState != nullptr && pState->BuildEnterGameBody(body) > 0;
    info = bOk ? body.info : EnterPlayerInfo();
    return bOk;
}

BOOL CGameChannel::ExportMyPlayer(WirePlayer& wire)
{
    // Zeroed before the search, so a FALSE return leaves an empty record and no stray bytes.
    std::memset(&wire, 0, sizeof wire);
    CGameState* pState = GetGameState();
    const PlayerRecord* pMine = pState ? pState->FindPlayer(pState->GetUserId()) : nullptr;
    if (pMine == nullptr)
        return FALSE;
    // pState needs no test of its own: pMine can be non-null only if there was a state to search.
    pState->ExportPlayer(*pMine, wire);
    return TRUE;
}

void CGameChannel::StoreGameData(const void* pData, int nLength)
{
    if (CGameState* pState = GetGameState())
        pState->StoreGameData(pData, nLength);
}

// Builds the body from the state, sends it, and lets ReadEnterAnswer sort the answer into an
// outcome that decides what is stored. The state is changed only after the server has answered.
BOOL CGameChannel::EnterGame(CString& strText)
{
    CGameState* pState = GetGameState();
    EnterGameBody body;
    // The state decides how much of the body is used, and only nLength bytes are sent. A missing
    // state also gives 0 and returns below, so the later uses of pState need no null test.
    int nLength = pState ? pState->BuildEnterGameBody(body) : 0;
    if (nLength == 0) {
        strText = "对象不存在。";
        return FALSE;
    }
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, GR_ENTER_GAME, &body, nLength, TRUE, answer))
        return FALSE;
    EnterOutcome outcome = ReadEnterAnswer(answer.Code(), answer.Body(), answer.Length(), strText);
    // The idle limit is set up for these two outcomes only; ENTER_WITH_PLAYERS leaves it alone.
    if (outcome == ENTER_WITH_DATA || outcome == ENTER_SEATED) {
        if (IGameTablePane* pTable = GetTablePane())
            pTable->SetupIdleLimit();
    }
    switch (outcome) {
    case ENTER_WITH_DATA:
        // A watcher receives the game data too, but is not marked as having joined as a player.
        pState->SetJoinedAsPlayer(!pState->IsWatcher());
        StoreGameData(answer.Body(), answer.Length());
        return TRUE;
    case ENTER_SEATED:
        pState->SetJoinedAsPlayer(FALSE);
        return TRUE;
    case ENTER_WITH_PLAYERS:
        // This answer holds the player list and no game data, so StoreGameData is not called. If
        // the list cannot be taken over, entering fails even though the server had accepted it.
        if (!pState->UpdatePlayersFromServer(answer.Body(), answer.Length())) {
            strText = kShortAnswerText;
            return FALSE;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CGameChannel::GetGameData()
{
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, GetIdentity(*this));
    CString strText;
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, GR_GET_GAME_DATA, body, TRUE, answer))
        return FALSE;
    // The stored game data is replaced only by a successful answer with a body; in every other
    // case it stays as it was.
    if (answer.Code() != GA_SUCCESS || !answer.HasBody())
        return FALSE;
    StoreGameData(answer.Body(), answer.Length());
    return TRUE;
}

// Common part of StartGameChecked and StartGameEx. When the player's silver is below the minimum
// or above the maximum, the application offers a withdrawal or a deposit, but the result is still
// FALSE and the start request is not repeated here.
BOOL CGameChannel::StartRequest(CString& strText, int nRequestId)
{
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, GetIdentity(*this));
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, nRequestId, body, TRUE, answer))
        return FALSE;
    CGameApp* pApp = GetGameApp();
    StartOutcome outcome = ReadStartAnswer(answer.Code());
    if (pApp != nullptr && outcome == START_SILVER_BELOW_MIN)
        pApp->OfferWithdrawForMinSilver(answer.Body(), answer.Length());
    else if (pApp != nullptr && outcome == START_SILVER_ABOVE_MAX)
        pApp->OfferDepositForMaxSilver(answer.Body(), answer.Length());
    if (outcome != START_ACCEPTED)
        return FALSE;
    // Stopped only once the start is accepted, so after a refusal the idle timer is left as it is.
    if (IGameTablePane* pTable = GetTablePane())
        pTable->StopIdleTimer();
    return TRUE;
}

BOOL CGameChannel::StartGameChecked(CString& strText)
{
    return StartRequest(strText, GR_START_GAME_CHECKED);
}

BOOL CGameChannel::StartGameEx(CString& strText)
{
    CGameState* pState = GetGameState();
    // Nothing is sent unless the user is a player and both room flag bits are set. strText is left
    // untouched then, so callers cannot count on a reason.
    if (pState == nullptr || pState->IsWatcher() || !pState->TestRoomFlagBit1() || !pState->TestRoomFlagBit7())
        return FALSE;
    return StartRequest(strText, GR_START_GAME_EX);
}

BOOL CGameChannel::ChangeTable(CString& strText)
{
    // One copy of the identity serves both the watcher test and the body, so the two cannot
    // disagree.
    RequestIdentity me = GetIdentity(*this);
    if (me.bWatcher)
        return FALSE;
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, me);
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, GR_CHANGE_TABLE, body, TRUE, answer))
        return FALSE;
    BOOL bOk = ReadChangeTableAnswer(answer.Code(), strText);
    CGameApp* pApp = GetGameApp();
    // This one refusal is also written to the chat display, in addition to the text and result
    // handed to the caller.
    if (answer.Code() == GA_CHANGE_TABLE_TOO_OFTEN && pApp != nullptr && pApp->GetAppUi() != nullptr)
        pApp->GetAppUi()->AppendChatText(strText);
    return bOk;
}

BOOL CGameChannel::ClaimSilverReward(CString& strText, int nValue)
{
    // Zero is allowed and is sent; only negative values stop here, without a text.
    if (nValue < 0)
        return FALSE;
    SilverRewardBody body;
    BuildSilverRewardBody(body, GetIdentity(*this), nValue);
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, GR_CLAIM_SILVER_REWARD, body, TRUE, answer))
        return FALSE;
    CGameState* pState = GetGameState();
    CString strTitle = pState ? pState->GetWindowTitle() : CString();
    return ReadSilverRewardAnswer(answer.Code(), answer.Body(), answer.Length(), strTitle, strText);
}

BOOL CGameChannel::GetWelfareConfig(CString& strText, int nValue, BYTE out[124])
{
    WelfareConfigBody body;
    BuildWelfareConfigBody(body, GetIdentity(*this), nValue);
    CRequestAnswer answer;
    if (!CallRequest(*this, strText, GR_GET_WELFARE_CONFIG, body, TRUE, answer))
        return FALSE;
    // out must have room for kWelfareConfigAnswerSize bytes. An array parameter is just a pointer,
    // so the compiler does not check the 124 in the signature against the caller's buffer.
    return CopyAnswerPrefix(answer.Code(), answer.Body(), answer.Length(), out, kWelfareConfigAnswerSize, strText);
}

// Serves both welfare claims. Watchers and targets other than 0 or 1 are turned away before
// anything is sent, with no text in strText.
BOOL CGameChannel::Welfare(CString& strText, int nRequestId, int nValue, int nTarget, int& nResult)
{
    RequestIdentity me = GetIdentity(*this);
    if (me.bWatcher || (nTarget != 0 && nTarget != 1))
        return FALSE;
    nResult = 0;
    CGameState* pState = GetGameState();
    CString strName = pState ? pState->GetUserName(me.nUserId) : CString();
    CRequestAnswer answer;
    BOOL bSent;
    // The two requests have different body layouts, so each branch builds its own. From the answer
    // onwards they are treated alike.
    if (nRequestId == GR_CLAIM_WELFARE_EX) {
        WelfareExBody body;
        BuildWelfareExBody(body, me, strName, nValue, nTarget);
        bSent = CallRequest(*this, strText, nRequestId, body, TRUE, answer);
    } else {
        WelfareBody body;
        BuildWelfareBody(body, me, strName, nValue, nTarget);
        bSent = CallRequest(*this, strText, nRequestId, body, TRUE, answer);
    }
    if (!bSent)
        return FALSE;
    return ReadWelfareAnswer(answer.Code(), answer.Body(), answer.Length(), strText, nResult);
}

BOOL CGameChannel::ClaimWelfare(CString& strText, int nValue, int nTarget, int& nResult)
{
    return Welfare(strText, GR_CLAIM_WELFARE, nValue, nTarget, nResult);
}

BOOL CGameChannel::ClaimWelfareEx(CString& strText, int nValue, int nTarget, int& nResult)
{
    return Welfare(strText, GR_CLAIM_WELFARE_EX, nValue, nTarget, nResult);
}

// Sends the draw and returns; no answer is read here, so the result says nothing about a prize.
BOOL CGameChannel::Lottery(int nRequestId)
{
    RequestIdentity me = GetIdentity(*this);
    CGameState* pState = GetGameState();
    CString strName = pState ? pState->GetUserName(me.nUserId) : CString();
    LotteryBody body;
    BuildLotteryBody(body, me, strName);
    return PostRequest(*this, nRequestId, body);
}

BOOL CGameChannel::SendLotteryDraw()
{
    return Lottery(GR_LOTTERY_DRAW);
}

BOOL CGameChannel::SendLotteryDrawEx()
{
    return Lottery(GR_LOTTERY_DRAW_EX);
}

// Moves silver into the safe box when nKind is 1 and out of it otherwise. nAmount is a reference
// because ReadDepositAnswer receives it and may hand back another figure; a withdrawal's answer
// does not get it.
BOOL CGameChannel::Transfer(CString& strText, int nKind, int& nAmount, int nPasswordResult, int& nCode)
{
    CGameState* pState = GetGameState();
    if (pState == nullptr || !pState->CanUseSafeBox())
        return FALSE;
    RequestIdentity me = GetIdentity(*this);
    const PlayerRecord* pSeat = pState->GetSeatRecord(me.nChair);
    SafeBoxTransfer body;
    // The silver at the player's own seat goes along with the request, or 0 when that seat has no
    // record.
    BuildSafeBoxTransfer(body, me, nAmount, nPasswordResult, pSeat ? pSeat->nSilver : 0, nKind);
    CRequestAnswer answer;
    BOOL bSent = CallRequest(*this, strText, nKind == 1 ? GR_SAFEBOX_DEPOSIT : GR_SAFEBOX_WITHDRAW, body, TRUE, answer);
    // The body held the challenge's response.
    WipeSecret(&body, sizeof body);
    // This is the method's own copy of the parameter. It is wiped before the first return after
    // the request, so failed transfers are covered too; the caller's copy is not reached from
    // here.
    WipeSecret(&nPasswordResult, sizeof nPasswordResult);
    // Taken before the test of bSent, so the caller also learns the code of a failure, such as a
    // time-out.
    nCode = answer.Code();
    if (!bSent)
        return FALSE;
    CString strTitle = pState->GetWindowTitle();
    return nKind == 1 ? ReadDepositAnswer(nCode, answer.Body(), answer.Length(), strTitle, strText, nAmount)
                      : ReadWithdrawAnswer(nCode, answer.Body(), answer.Length(), strTitle, strText);
}

BOOL CGameChannel::DepositSilver(CString& strText, int& nAmount, int& nCode)
{
    // A deposit carries no password result, hence the 0.
    return Transfer(strText, 1, nAmount, 0, nCode);
}

BOOL CGameChannel::WithdrawSilver(CString& strText, int nAmount, int nPasswordResult)
{
    // The code is needed only to satisfy Transfer and is dropped here, so callers have just the
    // result and strText to go by.
    int nCode = 0;
    return Transfer(strText, 2, nAmount, nPasswordResult, nCode);
}
