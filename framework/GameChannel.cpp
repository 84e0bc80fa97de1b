// The game channel: connection, requests, answer texts.
#include "GameChannel.h"

#include "GameApp.h"
#include "MachineId.h"
#include "WaitCursor.h"
#include "ZflKeys.h"

#include <cstring>

namespace {

const DWORD kGreetingWaitMs = 10000;
const int kConnectTimeoutSeconds = 10;
const int kAttachTimeoutSeconds = 5;
// The greeting is compared as a whole C string: 20 characters plus the closing zero make 21 bytes.
const UINT kGreetingLength = sizeof("Hello! Game Channel."); // with its zero

} // namespace

// The proxy defaults (port 1080, Sock 3, Need 0) match the fallbacks in ReadProxySettings, so a
// channel that never read an ini file connects directly.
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
      m_nClientMinor(0),
      m_szMachineId()
{
}

CGameChannel::~CGameChannel()
{
    // A virtual call inside a destructor stops at this class, so an override of CloseConnection in
    // a derived class does not run here. Such a class has to release its own part in its own
    // destructor.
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

// Closes the old connection, then takes one of two ways to a greeted engine: a proxy tunnel whose
// socket is handed over, or a direct connect. Both end in the same greeting check and the same
// bookkeeping. It blocks the calling thread for the duration of the time-outs.
BOOL CGameChannel::ConnectServer(LPCTSTR pszServerName, LPCTSTR pszHost, int nPort,
                                 BOOL& bProxyFailed)
{
    CWaitCursor wait;
    bProxyFailed = FALSE;
    // The earlier connection is given up before the new one is tried, so a failed attempt leaves
    // the channel disconnected rather than on the old server.
    CloseZfl();
    BOOL bOk;
    if (m_nProxyNeed != 0) {
        if (!m_proxy.ProxyConnectAndWait(pszHost, nPort, m_nProxySock, m_szProxyHost, m_nProxyPort,
                                         m_szProxyUser, m_szProxyPwd, kConnectTimeoutSeconds)) {
            // Set only when the tunnel itself fails. If the tunnel opens but the greeting behind
            // it does not arrive, the result is FALSE with bProxyFailed still FALSE.
            bProxyFailed = TRUE;
            return FALSE;
        }
        // One owner: the engine closes the socket from now on.
        SOCKET s = m_proxy.Detach();
        // The tunnel has already reached the host, so the engine only adopts the socket. The
        // attach therefore gets 5 seconds where a direct connect gets 10; the greeting wait is
        // 10000 ms in both cases.
        bOk = AttachZfl(s, nullptr, m_dwNotifyThread, FALSE, ZFL_GREETING, kGreetingLength,
                        kGreetingWaitMs, nullptr, 0, kAttachTimeoutSeconds);
    } else {
        bOk = ConnectZfl(pszHost, nPort, kConnectTimeoutSeconds, nullptr, m_dwNotifyThread, FALSE,
                         ZFL_GREETING, kGreetingLength, kGreetingWaitMs);
    }
    if (bOk) {
        // Server name, host and port are replaced only after success, so after a failed attempt
        // they still describe the last server that was reached.
        m_nServerPort = nPort;
        // Zeroing the whole array and copying at most 31 of its 32 bytes keeps the name terminated
        // even when a longer one is cut.
        memset(m_szServerName, 0, sizeof(m_szServerName));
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

// ConnectServer passes this id to the engine, so it has to be set before connecting. The
// assignment alone does not tell an open connection about a new thread.
void CGameChannel::SetNotifyThread(DWORD dwThreadId)
{
    m_dwNotifyThread = dwThreadId;
}

// The values take effect at the next ConnectServer. A missing key gives the default named in its
// line, and host, user and password are cut to 31 characters plus the zero.
void CGameChannel::ReadProxySettings(LPCTSTR pszIniPath)
{
    m_nProxyNeed = static_cast<int>(GetPrivateProfileIntA("PROXY", "Need", 0, pszIniPath));
    m_nProxyPort = static_cast<int>(GetPrivateProfileIntA("PROXY", "Port", 1080, pszIniPath));
    m_nProxySock = static_cast<int>(GetPrivateProfileIntA("PROXY", "Sock", 3, pszIniPath));
    GetPrivateProfileStringA("PROXY", "Host", "", m_szProxyHost, sizeof(m_szProxyHost), pszIniPath);
    GetPrivateProfileStringA("PROXY", "User", "", m_szProxyUser, sizeof(m_szProxyUser), pszIniPath);
    GetPrivateProfileStringA("PROXY", "pwd", "", m_szProxyPwd, sizeof(m_szProxyPwd), pszIniPath);
}

// The one path by which requests of this class leave. nLength goes in as the body's length and
// comes out as the answer's, and pAnswer is non-null only after an answered, waited request, so
// callers may return on FALSE without freeing anything. TRUE means an answer came (or, unwaited,
// that the send succeeded), not that the server agreed: that is for the caller to read from nCode.
BOOL CGameChannel::SendRequest(CString& strText, int nRequestId, int& nLength, void* pBody,
                               int& nCode, void*& pAnswer, BOOL bWait)
{
    CWaitCursor wait;
    pAnswer = nullptr;
    // Cleared first, so a failed send never hands out an earlier answer's code.
    nCode = 0;
    // Saved before nLength is reset, because the same variable carries the answer's length back,
    // and that has to read 0 on each failure path.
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
    // GetRequestTimeout answers in seconds and the engine waits in milliseconds, so 15 becomes
    // 15000.
    DWORD dwTimeout = static_cast<DWORD>(GetRequestTimeout(nRequestId)) * 1000;
    DWORD dwStart = GetTickCount();

    ZflMessage reply = {};
    BOOL bTimedOut = FALSE;
    if (!ZflRequest(target, request, &reply, &bTimedOut, dwTimeout, 0, 0, TRUE, nullptr, 0)) {
        // The reply is released here because the caller gets no pointer to it: pAnswer is still
        // null.
        FreeZflMessageBody(&reply);
        if (bTimedOut) {
            nCode = GA_TIMEOUT;
            strText = "请求处理超时。";
        } else {
            // nCode stays 0 on this path, which lets a caller tell a failed send from GA_TIMEOUT
            // and GA_DISCONNECTED.
            strText = "请求发送失败。";
        }
        return FALSE;
    }
    // Without a wait there is no reply to read and no reply time to count; nCode, nLength and
    // pAnswer keep their cleared values.
    if (!bWait)
        return TRUE;

    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
    // gives 0x200, or 512 ms. Waits of 120, 80 and 300 ms leave total 500, count 3 and maximum 300
    // for SendKeepAlive to report.
    DWORD dwElapsed = GetTickCount() - dwStart;
    m_dwReplyTotal += dwElapsed;
    ++m_dwReplyCount;
    if (dwElapsed > m_dwReplyMax)
        m_dwReplyMax = dwElapsed;

    nCode = reply.header.nCode;
    // A server text takes the place of the answer, so it is copied into strText and its body freed
    // here. The caller sees FALSE with a null pAnswer, yet nCode still names the reason.
    if (nCode == GN_SYSTEM_TEXT) {
        strText = ReadServerText(reply.pBody, reply.nBodyLength);
        FreeZflMessageBody(&reply);
        return FALSE;
    }
    // From here the caller owns the body and has to free it, which the methods below do with
    // FreeAnswer.
    nLength = reply.nBodyLength;
    pAnswer = reply.pBody;
    // Runs for success codes too, so strText may already be changed when a caller's own reader
    // looks at the answer.
    GetErrorText(strText, nCode);
    return TRUE;
}

// In seconds. SendRequest asks through this virtual, so a derived class can give its own request
// ids their own time-outs and pass the rest on to this one.
int CGameChannel::GetRequestTimeout(int nRequestId)
{
    return GetFrameworkRequestTimeout(nRequestId);
}

// SendRequest calls this for each answered code, which makes it the place for a derived class to
// add texts.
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
    // The leading :: picks the global function; without it the method would call itself without
    // end.
    return ::GetGameApp();
}

// Fills the sender's part that the body builders need. The application object is asked afresh on
// each call, so a change of table or chair shows in the next request; m_identity counts only while
// there is no such object.
void CGameChannel::GetRequestIdentity(RequestIdentity& me)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr) {
        me = m_identity;
        return;
    }
    me.nUserId = pApp->GetUserId();
    me.nRoomId = pApp->GetRoomId();
    me.nTable = pApp->GetTableNo();
    me.nChair = pApp->GetChairNo();
    me.nGameId = pApp->GetGameId();
    me.bWatcher = pApp->IsWatcher();
    // Fetched on first use and kept for the channel's life. An empty first character means not
    // fetched yet.
    if (m_szMachineId[0] == '\0')
        GetMachineId(m_szMachineId);
    memcpy(me.szMachineId, m_szMachineId, sizeof(me.szMachineId));
}

// CheckClientVersion uses these numbers only when there is no application object to ask.
void CGameChannel::SetClientVersion(int nMajor, int nMinor)
{
    m_nClientMajor = nMajor;
    m_nClientMinor = nMinor;
}

BOOL CGameChannel::SendWaited(CString& strText, int nRequestId, void* pBody, int nLength, int& nCode,
                              void*& pAnswer, int& nAnswerLength)
{
    // SendRequest reads and writes one length variable, so the body's length is placed in the
    // answer's slot first: 40 goes in, and 12 comes out for a 12-byte answer, or 0 on failure.
    nAnswerLength = nLength;
    return SendRequest(strText, nRequestId, nAnswerLength, pBody, nCode, pAnswer, TRUE);
}

namespace {

// Wraps the bare pointer in a message so that the body goes back through the engine's own release
// function, then clears the caller's pointer so it cannot be used afterwards.
void FreeAnswer(void*& pAnswer)
{
    ZflMessage m = {};
    m.pBody = static_cast<BYTE*>(pAnswer);
    FreeZflMessageBody(&m);
    pAnswer = nullptr;
}

} // namespace

// Returns what ReadVersionAnswer makes of the answer and the client's own version. The two
// required numbers are handed to that reader alone, so they mean nothing when the request itself
// failed.
BOOL CGameChannel::CheckClientVersion(CString& strText, int& nRequiredMajor, int& nRequiredMinor)
{
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_CHECK_VERSION, nullptr, 0, nCode, pAnswer, nLength)) {
        // Replaces whatever SendRequest wrote, so a time-out, a lost connection and a server text
        // look the same to the user here.
        strText = "服务器繁忙，请稍候再试。";
        return FALSE;
    }
    CGameApp* pApp = GetGameApp();
    int nMajor = pApp ? pApp->GetClientVersionMajor() : m_nClientMajor;
    int nMinor = pApp ? pApp->GetClientVersionMinor() : m_nClientMinor;
    BOOL bOk = ReadVersionAnswer(pAnswer, nLength, nMajor, nMinor, strText, nRequiredMajor,
                                 nRequiredMinor);
    FreeAnswer(pAnswer);
    return bOk;
}

// FALSE also covers a request that got no answer, so it does not prove that no game is running.
BOOL CGameChannel::QueryGameRunning(BOOL& bHasOptions, int& nRoomOptions)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, me);
    CString strText;
    int nCode, nLength;
    void* pAnswer;
    // Cleared before the send, so an early return cannot leave the caller believing that
    // nRoomOptions was filled.
    bHasOptions = FALSE;
    if (!SendWaited(strText, GR_QUERY_GAME_RUNNING, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    BOOL bRunning = ReadGameRunningAnswer(nCode, pAnswer, nLength, bHasOptions, nRoomOptions);
    FreeAnswer(pAnswer);
    CGameApp* pApp = GetGameApp();
    if (bHasOptions && pApp != nullptr)
        pApp->SetRoomOptions(nRoomOptions);
    return bRunning;
}

// Sent without waiting: TRUE says only that the request went out. LeaveGame is the form that hears
// the server's decision.
BOOL CGameChannel::LeaveTable(int nTargetUser, int nTargetChair)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    LeaveBody body;
    BuildLeaveBody(body, me, nTargetUser, nTargetChair);
    return SendUnwaited(GR_LEAVE_TABLE, &body, sizeof(body));
}

// The result reads the other way round from its neighbours: TRUE means stay. FALSE covers both
// permission to leave and a request that failed, so an unreachable server does not hold the player
// at the table.
BOOL CGameChannel::LeaveGame(CString& strText, int nTargetUser, int nTargetChair)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    LeaveBody body;
    BuildLeaveBody(body, me, nTargetUser, nTargetChair);
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_LEAVE_GAME, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    BOOL bStay = ReadLeaveGameAnswer(nCode, pAnswer, nLength, strText);
    FreeAnswer(pAnswer);
    return bStay;
}

// Fire and forget; StartGameChecked waits and reports a refusal.
BOOL CGameChannel::StartGame()
{
    RequestIdentity me;
    GetRequestIdentity(me);
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, me);
    return SendUnwaited(GR_START_GAME, &body, sizeof(body));
}

BOOL CGameChannel::Chat(int nRequestId, LPCTSTR pszText)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    ChatBody body;
    BuildChatBody(body, me, pszText);
    return SendUnwaited(nRequestId, &body, sizeof(body));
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
    RequestIdentity me;
    GetRequestIdentity(me);
    CGameApp* pApp = GetGameApp();
    CallPlayerBody body;
    // The chair is looked up at the moment of sending. Without an application object the body
    // carries -1, the mark for no chair.
    BuildCallPlayerBody(body, me, nTargetUser, pApp ? pApp->GetPlayerChair(nTargetUser) : -1);
    return SendUnwaited(GR_CALL_PLAYER, &body, sizeof(body));
}

BOOL CGameChannel::SendTableValue(int nValue)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    TableValueBody body;
    BuildTableValueBody(body, me, nValue);
    return SendUnwaited(GR_SET_TABLE_VALUE, &body, sizeof(body));
}

BOOL CGameChannel::SendKeepAlive()
{
    RequestIdentity me;
    GetRequestIdentity(me);
    KeepAliveBody body;
    BuildKeepAliveBody(body, me.nUserId, m_dwReplyTotal, m_dwReplyCount, m_dwReplyMax);
    // Cleared once they are copied into the body, whether or not the send succeeds, so each report
    // covers only the waits since the one before. The keep-alive itself is unwaited and adds
    // nothing to them.
    m_dwReplyTotal = m_dwReplyCount = m_dwReplyMax = 0;
    return SendUnwaited(GR_KEEP_ALIVE, &body, sizeof(body));
}

BOOL CGameChannel::OpenSafeBox(CString& strText, BYTE out[32])
{
    RequestIdentity me;
    GetRequestIdentity(me);
    // A watcher is turned away before strText is touched, so the caller gets FALSE without a new
    // text.
    if (me.bWatcher)
        return FALSE;
    strText = "保险箱打开失败。";
    SafeBoxOpenBody body;
    BuildSafeBoxOpenBody(body, me);
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_SAFEBOX_OPEN, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    BOOL bOk = ReadSafeBoxOpenAnswer(nCode, pAnswer, nLength, out, strText);
    FreeAnswer(pAnswer);
    return bOk;
}

// Sends the same kind of body as OpenSafeBox under another request id. nCode is handed out so the
// caller can tell a refusal from the send failures that SendRequest marks with 0, GA_TIMEOUT or
// GA_DISCONNECTED.
BOOL CGameChannel::QuerySafeBoxChallenge(CString& strText, BYTE out[24], int& nCode)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    SafeBoxOpenBody body;
    BuildSafeBoxOpenBody(body, me);
    int nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_SAFEBOX_CHALLENGE, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    BOOL bOk = ReadSafeBoxChallengeAnswer(nCode, pAnswer, nLength, out, strText);
    FreeAnswer(pAnswer);
    return bOk;
}

// Drops text and code, so callers learn only whether the send worked. Nothing needs freeing, since
// an unwaited SendRequest leaves pAnswer null; nLength is a local copy that it may overwrite.
BOOL CGameChannel::SendUnwaited(int nRequestId, void* pBody, int nLength)
{
    CString strText;
    int nCode;
    void* pAnswer;
    return SendRequest(strText, nRequestId, nLength, pBody, nCode, pAnswer, FALSE);
}

BOOL CGameChannel::FillPlayerInfo(EnterPlayerInfo& info)
{
    memset(&info, 0, sizeof(info));
    RequestIdentity me;
    GetRequestIdentity(me);
    CGameApp* pApp = GetGameApp();
    const PlayerRecord* pMine = pApp ? pApp->FindPlayer(me.nUserId) : nullptr;
    // A found record also proves that pApp is not null, which the calls below rely on.
    if (pMine == nullptr)
        return FALSE;
    BuildEnterPlayerInfo(info, me, pMine->nFlags, pApp->GetPlayerInfoExtra(),
                         pApp->GetRoomBlock().nEnterValue);
    return TRUE;
}

BOOL CGameChannel::ExportMyPlayer(WirePlayer& wire)
{
    memset(&wire, 0, sizeof(wire));
    CGameApp* pApp = GetGameApp();
    const PlayerRecord* pMine = pApp ? pApp->FindPlayer(pApp->GetUserId()) : nullptr;
    if (pMine == nullptr)
        return FALSE;
    pApp->ExportPlayer(*pMine, wire);
    return TRUE;
}

// Copies the smaller of the two sizes: 5000 bytes into a 4096-byte buffer stores 4096. A missing
// buffer, null data or a length of 0 or less changes nothing, and the caller is not told.
void CGameChannel::StoreGameData(const void* pData, int nLength)
{
    CGameApp* pApp = GetGameApp();
    BYTE* pBuffer = pApp ? pApp->GetGameBuffer() : nullptr;
    if (pBuffer == nullptr || pData == nullptr || nLength <= 0)
        return;
    memcpy(pBuffer, pData, std::min(nLength, pApp->GetGameBufferSize()));
}

// Joins the game in three steps: describe the player, send and wait, then let the kind of answer
// decide what changes in the application object.
BOOL CGameChannel::EnterGame(CString& strText)
{
    struct {
        EnterPlayerInfo info;
        WirePlayer me;
    } body;
    // The two structures go out as one block, so padding between them or a changed field would
    // shift what the server reads. The check stops the build instead.
    static_assert(sizeof(body) == 244, "EnterPlayerInfo and WirePlayer");
    // Success here also guarantees an application object, so pApp is used below without a null
    // check.
    if (!FillPlayerInfo(body.info)) {
        strText = "对象不存在。";
        return FALSE;
    }
    CGameApp* pApp = GetGameApp();
    // The short form is sent by default. In a random-seat room the player's own record follows
    // directly behind it, and only then does the length cover the whole 244 bytes.
    int nLength = sizeof(body.info);
    if (pApp->IsRandomSeatRoom()) {
        ExportMyPlayer(body.me);
        nLength = sizeof(body);
    }
    int nCode, nAnswer;
    void* pAnswer;
    if (!SendWaited(strText, GR_ENTER_GAME, &body, nLength, nCode, pAnswer, nAnswer))
        return FALSE;
    BOOL bOk = TRUE;
    switch (ReadEnterAnswer(nCode, pAnswer, nAnswer, strText)) {
    case ENTER_WITH_DATA:
        // The answer holds the game's data. The player counts as joined unless he only watches,
        // whereas the ENTER_SEATED case clears that mark and stores nothing.
        pApp->SetJoinedAsPlayer(!pApp->IsWatcher());
        StoreGameData(pAnswer, nAnswer);
        break;
    case ENTER_SEATED:
        pApp->SetJoinedAsPlayer(FALSE);
        break;
    case ENTER_WITH_PLAYERS:
        // The player list is read by the application object, which may reject it; the entry then
        // fails with the text for a short answer.
        if (!pApp->UpdatePlayersFromServer(static_cast<const BYTE*>(pAnswer), nAnswer)) {
            strText = kShortAnswerText;
            bOk = FALSE;
        }
        break;
    default:
        bOk = FALSE;
        break;
    }
    FreeAnswer(pAnswer);
    return bOk;
}

BOOL CGameChannel::GetGameData()
{
    RequestIdentity me;
    GetRequestIdentity(me);
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, me);
    CString strText;
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_GET_GAME_DATA, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    // A success code with an empty body counts as failure, and the game buffer keeps its earlier
    // contents.
    BOOL bOk = nCode == GA_SUCCESS && pAnswer != nullptr && nLength > 0;
    if (bOk)
        StoreGameData(pAnswer, nLength);
    FreeAnswer(pAnswer);
    return bOk;
}

// Shared by both checked starts. Silver below the minimum or above the maximum is still a failed
// start, but the application first offers a withdrawal or a deposit, working from limits in the
// answer body, so that body is freed only afterwards.
BOOL CGameChannel::StartRequest(CString& strText, int nRequestId)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, me);
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, nRequestId, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    CGameApp* pApp = GetGameApp();
    StartOutcome outcome = ReadStartAnswer(nCode);
    if (pApp != nullptr && outcome == START_SILVER_BELOW_MIN)
        pApp->OfferWithdrawForMinSilver(static_cast<const BYTE*>(pAnswer), nLength);
    else if (pApp != nullptr && outcome == START_SILVER_ABOVE_MAX)
        pApp->OfferDepositForMaxSilver(static_cast<const BYTE*>(pAnswer), nLength);
    FreeAnswer(pAnswer);
    return outcome == START_OK;
}

BOOL CGameChannel::StartGameChecked(CString& strText)
{
    return StartRequest(strText, GR_START_GAME_CHECKED);
}

BOOL CGameChannel::StartGameEx(CString& strText)
{
    CGameApp* pApp = GetGameApp();
    // All conditions are tested locally, and a failed one returns FALSE without sending anything
    // or setting strText.
    if (pApp == nullptr || pApp->IsWatcher() || !pApp->TestRoomFlagBit1() || !pApp->TestRoomFlagBit7())
        return FALSE;
    return StartRequest(strText, GR_START_GAME_EX);
}

BOOL CGameChannel::ChangeTable(CString& strText)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    if (me.bWatcher)
        return FALSE;
    HeadOnlyBody body;
    BuildHeadOnlyBody(body, me);
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_CHANGE_TABLE, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    // Can be freed before the result is read, because ReadChangeTableAnswer works from the code
    // alone.
    FreeAnswer(pAnswer);
    BOOL bOk = ReadChangeTableAnswer(nCode, strText);
    CGameApp* pApp = GetGameApp();
    // This one refusal is also written to the chat, in the text ReadChangeTableAnswer has just
    // prepared, so the order of the two matters.
    if (nCode == GA_CHANGE_TABLE_TOO_OFTEN && pApp != nullptr && pApp->GetAppUi() != nullptr)
        pApp->GetAppUi()->AppendChatText(strText);
    return bOk;
}

BOOL CGameChannel::ClaimSilverReward(CString& strText, int nValue)
{
    if (nValue < 0)
        return FALSE;
    RequestIdentity me;
    GetRequestIdentity(me);
    SilverRewardBody body;
    BuildSilverRewardBody(body, me, nValue);
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_CLAIM_SILVER_REWARD, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    CGameApp* pApp = GetGameApp();
    CString strTitle = pApp ? pApp->GetWindowTitle() : CString();
    BOOL bOk = ReadSilverRewardAnswer(nCode, pAnswer, nLength, strTitle, strText);
    FreeAnswer(pAnswer);
    return bOk;
}

BOOL CGameChannel::GetWelfareConfig(CString& strText, int nValue, BYTE out[124])
{
    RequestIdentity me;
    GetRequestIdentity(me);
    WelfareConfigBody body;
    BuildWelfareConfigBody(body, me, nValue);
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, GR_GET_WELFARE_CONFIG, &body, sizeof(body), nCode, pAnswer, nLength))
        return FALSE;
    // out has to hold kWelfareConfigAnswerSize bytes, the count passed to the copy.
    BOOL bOk = CopyAnswerPrefix(nCode, pAnswer, nLength, out, kWelfareConfigAnswerSize, strText);
    FreeAnswer(pAnswer);
    return bOk;
}

// Serves both welfare requests, which differ only in body layout. Watchers and targets other than
// 0 or 1 are refused before nResult is cleared or anything is sent.
BOOL CGameChannel::Welfare(CString& strText, int nRequestId, int nValue, int nTarget, int& nResult)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    if (me.bWatcher || (nTarget != 0 && nTarget != 1))
        return FALSE;
    nResult = 0;
    CGameApp* pApp = GetGameApp();
    CString strName = pApp ? pApp->GetUserName(me.nUserId) : CString();
    WelfareBody body;
    WelfareExBody bodyEx;
    // Both bodies live until the wait is over; the pointer and length are switched together so
    // that they describe the same one.
    void* pBody = &body;
    int nBodyLength = sizeof(body);
    if (nRequestId == GR_CLAIM_WELFARE_EX) {
        BuildWelfareExBody(bodyEx, me, strName, nValue, nTarget);
        pBody = &bodyEx;
        nBodyLength = sizeof(bodyEx);
    } else {
        BuildWelfareBody(body, me, strName, nValue, nTarget);
    }
    int nCode, nLength;
    void* pAnswer;
    if (!SendWaited(strText, nRequestId, pBody, nBodyLength, nCode, pAnswer, nLength))
        return FALSE;
    BOOL bOk = ReadWelfareAnswer(nCode, pAnswer, nLength, strText, nResult);
    FreeAnswer(pAnswer);
    return bOk;
}

BOOL CGameChannel::ClaimWelfare(CString& strText, int nValue, int nTarget, int& nResult)
{
    return Welfare(strText, GR_CLAIM_WELFARE, nValue, nTarget, nResult);
}

BOOL CGameChannel::ClaimWelfareEx(CString& strText, int nValue, int nTarget, int& nResult)
{
    return Welfare(strText, GR_CLAIM_WELFARE_EX, nValue, nTarget, nResult);
}

// Unwaited, so the outcome of the draw is not known on return.
BOOL CGameChannel::Lottery(int nRequestId)
{
    RequestIdentity me;
    GetRequestIdentity(me);
    CGameApp* pApp = GetGameApp();
    CString strName = pApp ? pApp->GetUserName(me.nUserId) : CString();
    LotteryBody body;
    BuildLotteryBody(body, me, strName);
    return SendUnwaited(nRequestId, &body, sizeof(body));
}

BOOL CGameChannel::SendLotteryDraw()
{
    return Lottery(GR_LOTTERY_DRAW);
}

BOOL CGameChannel::SendLotteryDrawEx()
{
    return Lottery(GR_LOTTERY_DRAW_EX);
}

// nKind 1 deposits and any other value withdraws; it selects both the request id and the reader,
// which have to agree. nAmount is handed by reference to the deposit reader only, so only a
// deposit can change the caller's amount.
BOOL CGameChannel::Transfer(CString& strText, int nKind, int& nAmount, int nPasswordResult, int& nCode)
{
    CGameApp* pApp = GetGameApp();
    if (pApp == nullptr || !pApp->CanUseSafeBox())
        return FALSE;
    RequestIdentity me;
    GetRequestIdentity(me);
    // The body also states the silver held at my seat, or 0 when the chair has no record.
    const PlayerRecord* pSeat = pApp->GetSeatRecord(me.nChair);
    SafeBoxTransfer body;
    BuildSafeBoxTransfer(body, me, nAmount, nPasswordResult, pSeat ? pSeat->nSilver : 0, nKind);
    int nLength;
    void* pAnswer;
    if (!SendWaited(strText, nKind == 1 ? GR_SAFEBOX_DEPOSIT : GR_SAFEBOX_WITHDRAW, &body, sizeof(body),
                    nCode, pAnswer, nLength))
        return FALSE;
    CString strTitle = pApp->GetWindowTitle();
    BOOL bOk = nKind == 1 ? ReadDepositAnswer(nCode, pAnswer, nLength, strTitle, strText, nAmount)
                          : ReadWithdrawAnswer(nCode, pAnswer, nLength, strTitle, strText);
    FreeAnswer(pAnswer);
    return bOk;
}

BOOL CGameChannel::DepositSilver(CString& strText, int& nAmount, int& nCode)
{
    return Transfer(strText, 1, nAmount, 0, nCode);
}

// nAmount is a copy and nCode a local, so the caller learns the outcome only from the result and
// strText.
BOOL CGameChannel::WithdrawSilver(CString& strText, int nAmount, int nPasswordResult)
{
    int nCode = 0;
    return Transfer(strText, 2, nAmount, nPasswordResult, nCode);
}
