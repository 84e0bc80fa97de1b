// Framework request bodies and answer readers.
#include "FrameworkRequests.h"

#include "Util.h"

#include <algorithm>
#include <cstring>
#include <string>

// A const at namespace scope is private to its file by default; the extern declaration in the
// header is what lets other files link to it.
const char kShortAnswerText[] = "服务器应答数据不完整。";

namespace {

struct CodeText {
    int nCode;
    const char* pszText;
};

// A code that is not listed here leaves the caller's text as it was.
const CodeText kGeneralTexts[] = {
    {1000, "对象不存在。"},
    {1001, "对象已存在。"},
    {1010, "请求处理失败。"},
    {10000, "不支持的请求。"},
    {210008, "用户认证失败。"},
    {210010, "游戏还没有准备好,请稍候再旁观。"},
    {210020, "没有空余的旁观位置。"},
    {210060, "进入游戏失败，请重新开始。"},
    {210070, "进入游戏失败，请重新开始。"},
    {210078, "进入游戏失败，请重新开始。"},
};

// Codes with their own wording in the deposit and withdraw readers, such as 60005, are absent here
// because those readers handle them before they fall back to this table.
const CodeText kSafeBoxTexts[] = {
    {60017, "该功能暂不支持。"},
    {60019, "非常抱歉，系统正在维护中，请稍候再操作。"},
    {60023, "与服务器连接已经断开。"},
    {60027, "请求失败，请您重新登录大厅进行身份验证。"},
    {60038, "密码位数不正确。"},
    {60039, "请先登录游戏大厅。"},
    {60040, "对不起，此房间已关闭，请到别的房间。"},
    {60050, "该房间暂时关闭，请换一个房间。"},
    {60078, "房间未开放。"},
    {60087, "服务器繁忙！"},
    {60101, "帐户已被禁用，请与管理员联系。"},
};

// Repeats all the safe-box rows and the first four general ones with the same wording, so a
// changed text has to be changed in each table that holds it.
const CodeText kServiceTexts[] = {
    {1000, "对象不存在。"},
    {1001, "对象已存在。"},
    {1010, "请求处理失败。"},
    {1011, "无效的参数。"},
    {1020, "密码错误。"},
    {10000, "不支持的请求。"},
    {60017, "该功能暂不支持。"},
    {60019, "非常抱歉，系统正在维护中，请稍候再操作。"},
    {60021, "密码太简单，容易被盗号，请换一个密码。"},
    {60023, "与服务器连接已经断开。"},
    {60027, "请求失败，请您重新登录大厅进行身份验证。"},
    {60035, "没有许可！"},
    {60038, "密码位数不正确。"},
    {60039, "请先登录游戏大厅。"},
    {60040, "对不起，此房间已关闭，请到别的房间。"},
    {60043, "用户名位数不正确。"},
    {60050, "该房间暂时关闭，请换一个房间。"},
    {60060, "身份证号码无效，请准确输入您本人的身份证号码。"},
    {60061, "真实姓名无效，请准确输入您本人的真实姓名。"},
    {60078, "房间未开放。"},
    {60087, "服务器繁忙！"},
    {60101, "帐户已被禁用，请与管理员联系。"},
};

// Scans the table in order and takes the first match. N is deduced from the array, so rows can be
// added without keeping a count. A miss returns FALSE and does not touch strText.
template <size_t N>
BOOL LookupText(const CodeText (&table)[N], CString& strText, int nCode)
{
    for (const CodeText& entry : table) {
        if (entry.nCode == nCode) {
            strText = entry.pszText;
            return TRUE;
        }
    }
    return FALSE;
}

// Copies a text into a fixed field: at most nField - 1 bytes, terminated.
void CopyField(char* pField, int nField, const char* pszText)
{
    // A null text leaves the field alone; it reads as empty because the builders zero the body
    // before they call this.
    if (pszText == nullptr)
        return;
    // The cut counts bytes: a 40-byte name going into a 36-byte field keeps 35 bytes and the zero.
    size_t n = std::min(strlen(pszText), static_cast<size_t>(nField - 1));
    memcpy(pField, pszText, n);
    pField[n] = '\0';
}

// An answer text around the answer's first int; a short body gets kShortAnswerText.
void FormatAnswerInt(const void* pBody, int nLength, const char* pszFormat, CString& strText)
{
    // pszFormat must contain exactly one %d and no other conversion, since n is the only argument
    // passed.
    int n;
    if (ReadAnswerInt(pBody, nLength, 0, n))
        strText.Format(pszFormat, n);
    else
        strText = kShortAnswerText;
}

// Copies at most 31 bytes and adds the zero, so the source need not be terminated. Bytes after the
// zero are not written; they are zero only because the builders clear the body first.
void CopyMachineId(char (&field)[kMachineIdSize], const RequestIdentity& me)
{
    size_t n = strnlen(me.szMachineId, kMachineIdSize - 1);
    memcpy(field, me.szMachineId, n);
    field[n] = '\0';
}

} // namespace

// Ids without a case get 10 seconds, among them the safe-box requests and chat, so a new request
// that needs longer must be added here.
int GetFrameworkRequestTimeout(int nRequestId)
{
    switch (nRequestId) {
    case GR_ENTER_GAME:
    case GR_CLAIM_WELFARE:
    case GR_CLAIM_WELFARE_EX:
    case GR_GET_WELFARE_CONFIG:
        return 30;
    case GR_CHECK_VERSION:
        return 15;
    case GR_LEAVE_GAME:
    case GR_QUERY_GAME_RUNNING:
        return 5;
    default:
        return 10;
    }
}

BOOL LookupGeneralErrorText(CString& strText, int nCode)
{
    return LookupText(kGeneralTexts, strText, nCode);
}

BOOL LookupSafeBoxErrorText(CString& strText, int nCode)
{
    // Codes outside the table, such as 0 or 60092, get the general failure text, so a caller
    // always has something to show.
    if (!LookupText(kSafeBoxTexts, strText, nCode))
        strText = "操作失败！";
    return TRUE;
}

// On a miss the text is unchanged, so a caller that ignores the result shows whatever it put there
// beforehand.
BOOL LookupServiceErrorText(CString& strText, int nCode)
{
    return LookupText(kServiceTexts, strText, nCode);
}

CString ReadServerText(const void* pBody, int nLength)
{
    CString strText;
    if (pBody == nullptr || nLength <= 0)
        return strText;
    const char* p = static_cast<const char*>(pBody);
    size_t n = strnlen(p, static_cast<size_t>(nLength));
    // The body may have no terminating zero; the copy supplies the one that the assignment from a
    // C string needs.
    std::string copy(p, n);
    strText = copy.c_str();
    return strText;
}

BOOL ReadAnswerInt(const void* pBody, int nLength, int nOffset, int& nValue)
{
    // All four bytes must lie inside the body: offset 4 needs a length of at least 8. On failure
    // nValue is not written.
    if (pBody == nullptr || nOffset < 0 || nLength < nOffset + 4)
        return FALSE;
    int32_t v;
    // memcpy because the body pointer plus offset need not be aligned for an int32.
    memcpy(&v, static_cast<const BYTE*>(pBody) + nOffset, 4);
    nValue = v;
    return TRUE;
}

int CutGbkText(const char* pszText, int nMaxBytes)
{
    if (pszText == nullptr || nMaxBytes <= 0)
        return 0;
    return static_cast<int>(GbkFitLength(pszText, strlen(pszText), static_cast<size_t>(nMaxBytes)));
}

// Sets all four fields of the header and nothing else; the rest of a body is cleared by the
// builder that calls it.
void FillRequestHeader(RequestHeader& head, const RequestIdentity& me)
{
    head.nUserId = me.nUserId;
    head.nRoomId = me.nRoomId;
    head.nTable = me.nTable;
    head.nChair = me.nChair;
}

// The acting fields name the target and the "my" fields the sender. The table number is written
// twice, both times from the sender, so the target is taken to sit at the same table.
void FillActionHead(ActionRequestHead& head, const RequestIdentity& me, int nTargetUser,
                    int nTargetChair, int nFlag)
{
    // Cleared here as well, so the tail of the machine id is zero whoever calls this.
    memset(&head, 0, sizeof(head));
    head.nActingUser = nTargetUser;
    head.nRoomId = me.nRoomId;
    head.nTable = me.nTable;
    head.nActingChair = nTargetChair;
    head.nFlag = nFlag;
    head.nTable2 = me.nTable;
    head.nMyChair = me.nChair;
    head.nMyUser = me.nUserId;
    CopyMachineId(head.szMachineId, me);
}

void BuildLeaveBody(LeaveBody& body, const RequestIdentity& me, int nTargetUser, int nTargetChair)
{
    // FillActionHead clears only the head; this also zeroes the 32 reserved bytes behind it.
    memset(&body, 0, sizeof(body));
    FillActionHead(body.head, me, nTargetUser, nTargetChair, nTargetUser != me.nUserId ? 1 : 0);
}

void BuildHeadOnlyBody(HeadOnlyBody& body, const RequestIdentity& me)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
}

void KeepAliveFigures(DWORD dwTotalMs, DWORD dwCount, DWORD dwMaxMs, int& nMean, int& nMax)
{
    const DWORD kCap = 60000;
    // With no replies counted both figures are 0, which also avoids dividing by zero. A total of
    // 900 ms over 4 replies gives a mean of 225, and a maximum of 70000 is sent as 60000.
    DWORD mean = dwCount ? dwTotalMs / dwCount : 0;
    DWORD max = dwCount ? dwMaxMs : 0;
    // The cap comes before the cast, so a large DWORD cannot turn into a negative int.
    nMean = static_cast<int>(std::min(mean, kCap));
    nMax = static_cast<int>(std::min(max, kCap));
}

void BuildKeepAliveBody(KeepAliveBody& body, int nUserId, DWORD dwTotalMs, DWORD dwCount,
                        DWORD dwMaxMs)
{
    memset(&body, 0, sizeof(body));
    body.nUserId = nUserId;
    int nMean, nMax;
    // The figures go through int variables and are then stored in the packed body, so the capping
    // rule stays in one place.
    KeepAliveFigures(dwTotalMs, dwCount, dwMaxMs, nMean, nMax);
    body.nMeanReplyMs = nMean;
    body.nMaxReplyMs = nMax;
}

void BuildTableValueBody(TableValueBody& body, const RequestIdentity& me, int nValue)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
    body.nValue = nValue;
}

// The header identifies the sender; the player being called appears only in the two target fields.
void BuildCallPlayerBody(CallPlayerBody& body, const RequestIdentity& me, int nTargetUser,
                         int nTargetChair)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
    body.nTargetUser = nTargetUser;
    body.nTargetChair = nTargetChair;
}

void BuildChatBody(ChatBody& body, const RequestIdentity& me, const char* pszText)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
    CopyMachineId(body.szMachineId, me);
    // At most 61 bytes go into the 80-byte field, so the cleared bytes behind them end the text
    // without an explicit zero. The cut falls between characters, so no half character is sent.
    int n = CutGbkText(pszText, kChatTextMax);
    // A null or empty text gives 0 and skips the copy, which keeps a null pointer out of memcpy.
    if (n > 0)
        memcpy(body.szText, pszText, n);
}

void BuildSafeBoxOpenBody(SafeBoxOpenBody& body, const RequestIdentity& me)
{
    memset(&body, 0, sizeof(body));
    body.nUserId = me.nUserId;
    body.nGameId = me.nGameId;
    CopyMachineId(body.szMachineId, me);
}

// The game id stands between user and room in this layout, so the fields are set one by one
// instead of through FillRequestHeader.
void BuildSafeBoxTransfer(SafeBoxTransfer& body, const RequestIdentity& me, int nAmount,
                          int nPasswordResult, int nSeatSilver, int nKind)
{
    memset(&body, 0, sizeof(body));
    body.nUserId = me.nUserId;
    body.nGameId = me.nGameId;
    body.nRoomId = me.nRoomId;
    body.nTable = me.nTable;
    body.nChair = me.nChair;
    body.nAmount = nAmount;
    body.nPasswordResult = nKind == 2 ? nPasswordResult : 0;
    CopyMachineId(body.szMachineId, me);
    body.nSeatSilver = nSeatSilver;
    body.nKind = nKind;
}

// Starts with the same five fields as SafeBoxTransfer, but the machine id sits at offset 28 here
// and at 48 there, so the two bodies are not interchangeable.
void BuildSilverRewardBody(SilverRewardBody& body, const RequestIdentity& me, int nValue)
{
    memset(&body, 0, sizeof(body));
    body.nUserId = me.nUserId;
    body.nGameId = me.nGameId;
    body.nRoomId = me.nRoomId;
    body.nTable = me.nTable;
    body.nChair = me.nChair;
    body.nValue = nValue;
    CopyMachineId(body.szMachineId, me);
}

void BuildWelfareBody(WelfareBody& body, const RequestIdentity& me, const char* pszName,
                      int nValue, int nTarget)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
    CopyField(body.szName, sizeof(body.szName), pszName);
    body.nValue = nValue;
    body.nTarget = nTarget;
}

// The first 60 bytes are laid out as in WelfareBody; the machine id follows at offset 72, after 12
// reserved bytes.
void BuildWelfareExBody(WelfareExBody& body, const RequestIdentity& me, const char* pszName,
                        int nValue, int nTarget)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
    CopyField(body.szName, sizeof(body.szName), pszName);
    body.nValue = nValue;
    body.nTarget = nTarget;
    CopyMachineId(body.szMachineId, me);
}

// A reserved int comes before the value, which therefore lies at offset 20, not at 16 as in
// TableValueBody.
void BuildWelfareConfigBody(WelfareConfigBody& body, const RequestIdentity& me, int nValue)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
    body.nValue = nValue;
}

void BuildLotteryBody(LotteryBody& body, const RequestIdentity& me, const char* pszName)
{
    memset(&body, 0, sizeof(body));
    FillRequestHeader(body.head, me);
    // szName is 32 bytes here against 36 in the welfare bodies, so at most 31 bytes of the name
    // are sent; sizeof keeps the limit in step with the field.
    CopyField(body.szName, sizeof(body.szName), pszName);
    CopyMachineId(body.szMachineId, me);
}

void BuildEnterPlayerInfo(EnterPlayerInfo& info, const RequestIdentity& me, int nPlayerFlags,
                          int nExtraInfo, int nRoomValue)
{
    memset(&info, 0, sizeof(info));
    info.nUserId = me.nUserId;
    info.nPlayerFlags = nPlayerFlags;
    info.nGameId = me.nGameId;
    info.nRoomId = me.nRoomId;
    info.nTable = me.nTable;
    info.nChair = me.nChair;
    CopyMachineId(info.szMachineId, me);
    // A BOOL may hold any nonzero value; the body carries exactly 0 or 1.
    info.nWatcher = me.bWatcher ? 1 : 0;
    info.nExtraInfo = nExtraInfo;
    info.nRoomValue = nRoomValue;
}

// Major versions are compared first, minor ones only when the majors agree. For a client at 3.5, a
// server at 4.0 sets nRequiredMajor to 4, one at 3.7 sets nRequiredMinor to 7, and one at 3.4 or
// 2.9 sets neither. The outputs are written only in those two cases, so the caller must initialise
// them.
BOOL ReadVersionAnswer(const void* pBody, int nLength, int nClientMajor, int nClientMinor,
                       CString& strText, int& nRequiredMajor, int& nRequiredMinor)
{
    int nMajor, nMinor;
    // No body at all is reported as a busy server; a body of 1 to 7 bytes is reported as
    // incomplete.
    if (pBody == nullptr || nLength <= 0) {
        strText = "服务器繁忙，请稍候再试。";
        return FALSE;
    }
    if (!ReadAnswerInt(pBody, nLength, 0, nMajor) || !ReadAnswerInt(pBody, nLength, 4, nMinor)) {
        strText = kShortAnswerText;
        return FALSE;
    }
    if (nMajor == nClientMajor && nMinor == nClientMinor)
        return TRUE;
    if (nMajor > nClientMajor) {
        strText = "您的游戏程序太旧了,必须下载新的程序才能玩游戏。";
        nRequiredMajor = nMajor;
    } else if (nMajor < nClientMajor || nMinor < nClientMinor) {
        // The server is behind the client, so a download would not help and no required version is
        // set.
        strText = "服务正在更新中，请稍候再试。";
    } else {
        strText = "您的游戏程序需要更新。";
        nRequiredMinor = nMinor;
    }
    return FALSE;
}

EnterOutcome ReadEnterAnswer(int nCode, const void* pBody, int nLength, CString& strText)
{
    switch (nCode) {
    case GA_ENTERED:
        // The same code covers both outcomes; only the presence of a body tells them apart.
        return (pBody != nullptr && nLength > 0) ? ENTER_WITH_DATA : ENTER_SEATED;
    case GA_ENTERED_EX:
        // The body is not examined for this code, so its length still has to be checked before
        // players are read from it.
        return ENTER_WITH_PLAYERS;
    case GA_WAIT_RESULT_SUBMIT:
        strText = "进入游戏失败，请等待本局结果提交。";
        return ENTER_FAILED;
    default:
        // Other codes set no text, which leaves the caller free to look one up.
        return ENTER_FAILED;
    }
}

BOOL ReadGameRunningAnswer(int nCode, const void* pBody, int nLength, BOOL& bHasOptions,
                           int& nRoomOptions)
{
    // Read whatever the code is, so the options can arrive with an answer that says no game runs.
    // When the body is too short, bHasOptions is FALSE and nRoomOptions keeps its value.
    bHasOptions = ReadAnswerInt(pBody, nLength, 0, nRoomOptions);
    return nCode == GA_GAME_RUNNING;
}

BOOL ReadLeaveGameAnswer(int nCode, const void* pBody, int nLength, CString& strText)
{
    switch (nCode) {
    case GA_LEAVE_REFUSED_PLAYING:
        strText = "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)";
        return TRUE;
    case GA_LEAVE_WAIT_RANDOM_SEAT: {
        FormatAnswerInt(pBody, nLength, "系统已经为您分配了随机桌位，\r\n\r\n必须再等 %d 秒钟才能离开。", strText);
        return TRUE;
    }
    case GA_WAIT_RESULT_SUBMIT:
        strText = "离开游戏失败，请等待本局结果提交。";
        return TRUE;
    default:
        // Any other code, failures included, does not hold the player back, and the text is left
        // alone.
        return FALSE;
    }
}

BOOL ReadChangeTableAnswer(int nCode, CString& strText)
{
    // TRUE means the change was accepted, the reverse of ReadLeaveGameAnswer, where TRUE means
    // refused.
    if (nCode == GA_SUCCESS)
        return TRUE;
    if (nCode == GA_CHANGE_TABLE_TOO_OFTEN)
        strText = " <z=kv系统通知> <c=255>您的换桌操作过于频繁，请稍等片刻!\r\n";
    return FALSE;
}

BOOL ReadSilverRewardAnswer(int nCode, const void* pBody, int nLength, LPCTSTR pszTitle,
                            CString& strText)
{
    switch (nCode) {
    case GA_SUCCESS:
        return TRUE;
    // This code is not in the service table, so its text is set here.
    case 10100:
        strText = "请求处理失败。";
        break;
    case GA_SILVER_OVER_ROOM_LIMIT:
        FormatAnswerInt(pBody, nLength, "高于房间最高银子限制【%d两】。", strText);
        break;
    case 60042:
        // A null title becomes an empty name, because a null pointer must not reach %s.
        strText.Format("系统禁止在【%s】里存放银子。", pszTitle ? pszTitle : "");
        break;
    default:
        // An unlisted code leaves strText as the caller passed it, since the result of the lookup
        // is not used.
        LookupServiceErrorText(strText, nCode);
        break;
    }
    return FALSE;
}

BOOL ReadWelfareAnswer(int nCode, const void* pBody, int nLength, CString& strText,
                       int& nResult)
{
    // Cleared first so that every failure returns 0. A refusal by code sets no text, whereas a
    // short body does.
    nResult = 0;
    if (nCode != GA_SUCCESS)
        return FALSE;
    if (!ReadAnswerInt(pBody, nLength, 0, nResult)) {
        nResult = 0;
        strText = kShortAnswerText;
        return FALSE;
    }
    return TRUE;
}

BOOL CopyAnswerPrefix(int nCode, const void* pBody, int nLength, void* pOut, int nSize,
                      CString& strText)
{
    // A failing code or an empty body returns FALSE without a text; only a body that is present
    // but too short sets one.
    if (nCode != GA_SUCCESS || pBody == nullptr || nLength <= 0)
        return FALSE;
    if (nLength < nSize) {
        strText = kShortAnswerText;
        return FALSE;
    }
    // pOut must have room for nSize bytes. It is written only on success, and bytes beyond nSize
    // in a longer answer are ignored.
    memcpy(pOut, pBody, nSize);
    return TRUE;
}

BOOL ReadSafeBoxOpenAnswer(int nCode, const void* pBody, int nLength, BYTE out[32],
                           CString& strText)
{
    // This text is still in place after a successful copy, so callers must go by the return value
    // and not by whether strText is empty.
    strText = "保险箱打开失败。";
    if (nCode == GA_SUCCESS && pBody != nullptr && nLength > 0)
        return CopyAnswerPrefix(nCode, pBody, nLength, out, kSafeBoxOpenAnswerSize, strText);
    LookupSafeBoxErrorText(strText, nCode);
    return FALSE;
}

BOOL ReadSafeBoxChallengeAnswer(int nCode, const void* pBody, int nLength, BYTE out[24],
                                CString& strText)
{
    if (nCode == GA_SUCCESS && pBody != nullptr && nLength > 0)
        return CopyAnswerPrefix(nCode, pBody, nLength, out, kSafeBoxChallengeAnswerSize, strText);
    // A success code with an empty body also ends here; code 10 is not in the table, so the
    // general failure text is given.
    LookupSafeBoxErrorText(strText, nCode);
    return FALSE;
}

BOOL ReadChallengeNumber(const BYTE answer[24], int& nChallenge, CString& strText)
{
    int n;
    // Reads from a full 24-byte answer, so call it only after ReadSafeBoxChallengeAnswer has
    // returned TRUE.
    std::memcpy(&n, answer + kChallengeNumberOffset, sizeof n);
    // 99999999 passes and 100000000 is refused; nChallenge is written only for an accepted number.
    if (n < 0 || n > kMaxChallenge) {
        strText = "保险箱打开失败。";
        return FALSE;
    }
    nChallenge = n;
    return TRUE;
}

namespace {

// The 60092, 60086 and 60095 answers carry two values.
BOOL ReadTwoInts(const void* pBody, int nLength, int& a, int& b)
{
    // Needs 8 bytes. With 4 to 7 bytes a is already set when this returns FALSE, so neither value
    // may be used then.
    return ReadAnswerInt(pBody, nLength, 0, a) && ReadAnswerInt(pBody, nLength, 4, b);
}

BOOL ReadTwoInt64(const void* pBody, int nLength, long long& a, long long& b)
{
    if (pBody == nullptr || nLength < 16)
        return FALSE;
    int64_t v[2];
    memcpy(v, pBody, 16);
    a = v[0];
    b = v[1];
    return TRUE;
}

bool FitsInt(long long n)
{
    // Tests a difference computed in 64 bits before it is narrowed back to int.
    return n >= INT32_MIN && n <= INT32_MAX;
}

// Codes shared by deposit and withdraw.
BOOL CommonTransferText(int nCode, LPCTSTR pszTitle, CString& strText)
{
    switch (nCode) {
    case 60042:
        strText.Format("系统禁止在【%s】里存放银子。", pszTitle ? pszTitle : "");
        return TRUE;
    case GA_TRANSFER_WHEN_PLAYING:
        strText = "正在玩的游戏不能划帐。";
        return TRUE;
    case GA_TRANSFER_WHEN_READY:
        strText = "已经准备的游戏不能划帐。";
        return TRUE;
    default:
        // FALSE leaves the text unset and sends the caller on to its own switch.
        return FALSE;
    }
}

} // namespace

BOOL ReadDepositAnswer(int nCode, const void* pBody, int nLength, LPCTSTR pszTitle,
                       CString& strText, int& nAmount)
{
    int a, b;
    // Success sets no text; CDepositDlg shows its own message.
    if (nCode == GA_SUCCESS)
        return TRUE;
    if (CommonTransferText(nCode, pszTitle, strText))
        return FALSE;
    switch (nCode) {
    case 60005:
        strText = "您的划帐数额超过现在拥有的金额。";
        break;
    case GA_SILVER_UNDER_ROOM_LIMIT:
        FormatAnswerInt(pBody, nLength, "低于房间最低银子限制【%d两】。", strText);
        break;
    case 60070:
        FormatAnswerInt(pBody, nLength, "很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 %d 局才能转出。",
                        strText);
        break;
    case 60071:
        FormatAnswerInt(pBody, nLength, "很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 %d 分钟才能转出。",
                        strText);
        break;
    case 60092:
        // a is the total and b the part that must stay: 5000 and 2000 allow 3000 to be moved. The
        // difference is tested in 64 bits because a - b on two ints can overflow, for instance
        // with -2000000000 and 2000000000.
        if (!ReadTwoInts(pBody, nLength, a, b)) {
            strText = kShortAnswerText;
        } else if (!FitsInt(static_cast<long long>(a) - b)) {
            LookupSafeBoxErrorText(strText, nCode);
        } else {
            strText.Format("很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出%d两。(至少保留%d两)",
                           a - b, b);
            // The only place that changes nAmount; the other answers leave the caller's figure as
            // it was.
            nAmount = a - b;
        }
        break;
    default:
        LookupSafeBoxErrorText(strText, nCode);
        break;
    }
    return FALSE;
}

BOOL ReadWithdrawAnswer(int nCode, const void* pBody, int nLength, LPCTSTR pszTitle,
                        CString& strText)
{
    int a, b;
    long long u, m;
    const char* title = pszTitle ? pszTitle : "";
    if (nCode == GA_SUCCESS) {
        // Unlike the deposit reader, this one supplies the success text itself.
        strText = "银子已经成功划入您指定的游戏。";
        return TRUE;
    }
    if (CommonTransferText(nCode, pszTitle, strText))
        return FALSE;
    switch (nCode) {
    case 60005:
        strText = "您的保险箱里的银子不够。";
        break;
    // The service table has another wording for 1011; in a withdraw it refers to the protection
    // password.
    case 1011:
        strText = "保护密码计算结果错误。";
        break;
    case GA_SILVER_OVER_ROOM_LIMIT:
        FormatAnswerInt(pBody, nLength, "高于房间最高银子限制【%d两】。", strText);
        break;
    case 60029:
        strText = "由于您连续的保护密码计算结果错误,系统禁止您在这段时间内取银子。";
        break;
    case 60086:
        // a is what was moved today and b the daily limit: 30000 of 100000 leaves 70000. Equal
        // figures count as used up. b is widened before subtracting, as the difference may not fit
        // in an int.
        if (!ReadTwoInts(pBody, nLength, a, b))
            strText = kShortAnswerText;
        else if (b > a)
            strText.Format("系统限定每日划入【%s】不能超过%d两，\r\n今天您最多还可以划入%s两。", title, b,
                           std::to_string(static_cast<long long>(b) - a).c_str());
        else
            strText.Format("系统限定每日划入【%s】不能超过%d两，\r\n今天您已经超限，到明天才能划银。", title,
                           b);
        break;
    case 60095:
        // u is the month's total so far and m the limit. The strings from to_string live until the
        // Format call ends, so their c_str pointers stay valid while it runs.
        if (!ReadTwoInt64(pBody, nLength, u, m))
            strText = kShortAnswerText;
        else if (m > u)
            // 64-bit figures are formatted here: the host's printf has no %I64d.
            // The room left is unsigned: it may exceed the signed range.
            strText.Format("系统限定每月划入游戏总额不能超过%s两，\r\n本月您最多还可以划入%s两。",
                           std::to_string(m).c_str(),
                           std::to_string(static_cast<unsigned long long>(m) -
                                          static_cast<unsigned long long>(u))
                               .c_str());
        else
            strText.Format("系统限定每月划入游戏不能超过%s两，\r\n本月您已经超限，到下个月才能划银。",
                           std::to_string(m).c_str());
        break;
    default:
        LookupSafeBoxErrorText(strText, nCode);
        break;
    }
    return FALSE;
}

// Only the two silver codes get outcomes of their own, so the caller can offer a transfer; the
// rest, time-outs included, count as START_FAILED, and no text is produced.
StartOutcome ReadStartAnswer(int nCode)
{
    switch (nCode) {
    case GA_SUCCESS:
        return START_ACCEPTED;
    case GA_SILVER_BELOW_ROOM_MIN:
        return START_SILVER_BELOW_MIN;
    case GA_SILVER_ABOVE_ROOM_MAX:
        return START_SILVER_ABOVE_MAX;
    default:
        return START_FAILED;
    }
}
