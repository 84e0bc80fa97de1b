// The framework's requests to the game server: ids, answer codes, the
// fixed-layout bodies, one pure builder per body and one pure reader per
// answer. The game channel glues them to SendRequest; everything here is
// portable so the byte layouts and answer rules run under the sanitizers.
// Answer readers never read past the received length: a body shorter than a
// reader needs gives kShortAnswerText and a failure.
#pragma once

#include "AfxTypes.h"
#include "AfxString.h"
#include "WirePlayer.h"

#include <cstddef>
#include <cstdint>

// Request ids.
enum {
    GR_SAFEBOX_OPEN = 200040,
    GR_SAFEBOX_WITHDRAW = 200041,
    GR_SAFEBOX_DEPOSIT = 200042,
    GR_SAFEBOX_CHALLENGE = 200043,
    GR_ENTER_GAME = 200110,
    GR_CHECK_VERSION = 201001,
    GR_KEEP_ALIVE = 201020,
    GR_LEAVE_TABLE = 201120,
    GR_LEAVE_GAME = 201125,
    GR_QUERY_GAME_RUNNING = 201130,
    GR_GET_GAME_DATA = 201140,
    GR_START_GAME = 201160,
    GR_START_GAME_CHECKED = 201161,
    GR_SET_TABLE_VALUE = 201180,
    GR_CALL_PLAYER = 201200,
    GR_CHAT = 201210,
    GR_CHAT_EX = 201211,
    GR_CHANGE_TABLE = 201300,
    GR_START_GAME_EX = 201302,
    GR_CLAIM_SILVER_REWARD = 201303,
    GR_CLAIM_WELFARE = 214000,
    GR_CLAIM_WELFARE_EX = 214001,
    GR_GET_WELFARE_CONFIG = 214010,
    GR_LOTTERY_DRAW = 214102,
    GR_LOTTERY_DRAW_EX = 214104,
};

// Answer codes that callers test.
enum {
    GA_SUCCESS = 10,
    GA_TIMEOUT = 1030,
    GA_DISCONNECTED = 1031,
    GA_ENTERED = 200500,
    GA_ENTERED_EX = 200510,
    GA_GAME_RUNNING = 210030,
    GA_LEAVE_WAIT_RANDOM_SEAT = 210085,
    GA_LEAVE_REFUSED_PLAYING = 210086,
    GA_WAIT_RESULT_SUBMIT = 210087,
    GA_SILVER_BELOW_ROOM_MIN = 210090,
    GA_SILVER_ABOVE_ROOM_MAX = 210091,
    GA_CHANGE_TABLE_TOO_OFTEN = 210092,
    GA_TRANSFER_WHEN_READY = 211421,
    GA_TRANSFER_WHEN_PLAYING = 211422,
    GA_SILVER_UNDER_ROOM_LIMIT = 211424,
    GA_SILVER_OVER_ROOM_LIMIT = 211425,
    GN_SYSTEM_TEXT = 60031,
};

// The safe box answers "no protection password set" with this code.
enum { GA_SAFEBOX_NO_PASSWORD = 60000 };

const int kMachineIdSize = 32;
// The card game's game buffer (a TableInfoRecord image).
const int kGameDataSize = 2232;
// Chat texts are cut to this many bytes, at a character boundary.
const int kChatTextMax = 61;

// Shown when an answer body is shorter than the fields its reader needs.
extern const char kShortAnswerText[];

// Who "I" am in every request: copied from the application object.
struct RequestIdentity {
    int nUserId = 0;
    int nRoomId = 0;
    int nTable = 0;
    int nChair = 0;
    int nGameId = 0;
    BOOL bWatcher = FALSE;
    char szMachineId[kMachineIdSize] = {};
};

#pragma pack(push, 4)

struct RequestHeader {
    int32_t nUserId;
    int32_t nRoomId;
    int32_t nTable;
    int32_t nChair;
};
static_assert(sizeof(RequestHeader) == 16, "RequestHeader");

struct ActionRequestHead {
    int32_t nActingUser;
    int32_t nRoomId;
    int32_t nTable;
    int32_t nActingChair;
    int32_t nFlag;
    int32_t nTable2;
    int32_t nMyChair;
    int32_t nMyUser;
    char szMachineId[kMachineIdSize];
};
static_assert(sizeof(ActionRequestHead) == 64, "ActionRequestHead");
static_assert(offsetof(ActionRequestHead, nFlag) == 16, "ActionRequestHead flag");
static_assert(offsetof(ActionRequestHead, nMyUser) == 28, "ActionRequestHead my user");
static_assert(offsetof(ActionRequestHead, szMachineId) == 32, "ActionRequestHead machine id");

struct EnterPlayerInfo {
    int32_t nUserId;
    int32_t nPlayerFlags;
    int32_t nGameId;
    int32_t nRoomId;
    int32_t nTable;
    int32_t nChair;
    char szMachineId[kMachineIdSize];
    int32_t nWatcher;
    BYTE reserved1[12];
    int32_t nExtraInfo;
    BYTE reserved2[12];
    int32_t nRoomValue;
    BYTE reserved3[16];
};
static_assert(sizeof(EnterPlayerInfo) == 108, "EnterPlayerInfo");
static_assert(offsetof(EnterPlayerInfo, szMachineId) == 24, "EnterPlayerInfo machine id");
static_assert(offsetof(EnterPlayerInfo, nWatcher) == 56, "EnterPlayerInfo watcher");
static_assert(offsetof(EnterPlayerInfo, nExtraInfo) == 72, "EnterPlayerInfo extra");
static_assert(offsetof(EnterPlayerInfo, nRoomValue) == 88, "EnterPlayerInfo room value");

// 200110: EnterPlayerInfo, and my WirePlayer in random-seat rooms.
struct EnterGameBody {
    EnterPlayerInfo info;
    WirePlayer me;
};
static_assert(sizeof(EnterGameBody) == 244, "EnterGameBody");
static_assert(offsetof(EnterGameBody, me) == 108, "EnterGameBody player");

// RequestHeader and 16 zero bytes: 201130, 201140, 201160, 201161, 201300, 201302.
struct HeadOnlyBody {
    RequestHeader head;
    BYTE reserved[16];
};
static_assert(sizeof(HeadOnlyBody) == 32, "HeadOnlyBody");

// 201120 and 201125.
struct LeaveBody {
    ActionRequestHead head;
    BYTE reserved[32];
};
static_assert(sizeof(LeaveBody) == 96, "LeaveBody");

struct KeepAliveBody {
    int32_t nUserId;
    int32_t nMeanReplyMs;
    int32_t nMaxReplyMs;
    int32_t nReserved;
};
static_assert(sizeof(KeepAliveBody) == 16, "KeepAliveBody");

struct TableValueBody {
    RequestHeader head;
    int32_t nValue;
    BYTE reserved[16];
};
static_assert(sizeof(TableValueBody) == 36, "TableValueBody");

struct CallPlayerBody {
    RequestHeader head;
    int32_t nTargetUser;
    int32_t nTargetChair;
    BYTE reserved[16];
};
static_assert(sizeof(CallPlayerBody) == 40, "CallPlayerBody");

// 201210 and 201211.
struct ChatBody {
    RequestHeader head;
    char szMachineId[kMachineIdSize];
    char szText[80];
};
static_assert(sizeof(ChatBody) == 128, "ChatBody");
static_assert(offsetof(ChatBody, szText) == 48, "ChatBody text");

// 200040 and 200043.
struct SafeBoxOpenBody {
    int32_t nUserId;
    int32_t nGameId;
    int32_t nReserved;
    char szMachineId[kMachineIdSize];
    BYTE reserved[32];
};
static_assert(sizeof(SafeBoxOpenBody) == 76, "SafeBoxOpenBody");
static_assert(offsetof(SafeBoxOpenBody, szMachineId) == 12, "SafeBoxOpenBody machine id");

// 200041 and 200042.
struct SafeBoxTransfer {
    int32_t nUserId;
    int32_t nGameId;
    int32_t nRoomId;
    int32_t nTable;
    int32_t nChair;
    int32_t nAmount;
    int32_t nPasswordResult;
    BYTE reserved1[20];
    char szMachineId[kMachineIdSize];
    int32_t nSeatSilver;
    int32_t nKind;
    BYTE reserved2[24];
};
static_assert(sizeof(SafeBoxTransfer) == 112, "SafeBoxTransfer");
static_assert(offsetof(SafeBoxTransfer, nAmount) == 20, "SafeBoxTransfer amount");
static_assert(offsetof(SafeBoxTransfer, nPasswordResult) == 24, "SafeBoxTransfer password");
static_assert(offsetof(SafeBoxTransfer, szMachineId) == 48, "SafeBoxTransfer machine id");
static_assert(offsetof(SafeBoxTransfer, nSeatSilver) == 80, "SafeBoxTransfer silver");
static_assert(offsetof(SafeBoxTransfer, nKind) == 84, "SafeBoxTransfer kind");

struct SilverRewardBody {
    int32_t nUserId;
    int32_t nGameId;
    int32_t nRoomId;
    int32_t nTable;
    int32_t nChair;
    int32_t nValue;
    int32_t nReserved;
    char szMachineId[kMachineIdSize];
    BYTE reserved[132];
};
static_assert(sizeof(SilverRewardBody) == 192, "SilverRewardBody");
static_assert(offsetof(SilverRewardBody, szMachineId) == 28, "SilverRewardBody machine id");

struct WelfareBody {
    RequestHeader head;
    char szName[36];
    int32_t nValue;
    int32_t nTarget;
    BYTE reserved[44];
};
static_assert(sizeof(WelfareBody) == 104, "WelfareBody");
static_assert(offsetof(WelfareBody, nValue) == 52, "WelfareBody value");
static_assert(offsetof(WelfareBody, nTarget) == 56, "WelfareBody target");

struct WelfareExBody {
    RequestHeader head;
    char szName[36];
    int32_t nValue;
    int32_t nTarget;
    BYTE reserved1[12];
    char szMachineId[kMachineIdSize];
    BYTE reserved2[32];
};
static_assert(sizeof(WelfareExBody) == 136, "WelfareExBody");
static_assert(offsetof(WelfareExBody, szMachineId) == 72, "WelfareExBody machine id");

struct WelfareConfigBody {
    RequestHeader head;
    int32_t nReserved;
    int32_t nValue;
    BYTE reserved[296];
};
static_assert(sizeof(WelfareConfigBody) == 320, "WelfareConfigBody");

struct LotteryBody {
    RequestHeader head;
    BYTE reserved1[12];
    char szName[32];
    char szMachineId[kMachineIdSize];
    BYTE reserved2[336];
};
static_assert(sizeof(LotteryBody) == 428, "LotteryBody");
static_assert(offsetof(LotteryBody, szName) == 28, "LotteryBody name");
static_assert(offsetof(LotteryBody, szMachineId) == 60, "LotteryBody machine id");

// Answer of 201001.
struct VersionAnswer {
    int32_t nMajor;
    int32_t nMinor;
    int32_t reserved[5];
};
static_assert(sizeof(VersionAnswer) == 28, "VersionAnswer");

#pragma pack(pop)

// Sizes of the answers that are copied out whole.
const int kSafeBoxOpenAnswerSize = 32;
const int kSafeBoxChallengeAnswerSize = 24;
const int kWelfareConfigAnswerSize = 124;
// The challenge number's place in the 24-byte challenge answer (the server
// and the password dialogs agree on it).
const int kChallengeNumberOffset = 0;
const int kMaxChallenge = 99999999;

// Request time-outs in seconds.
int GetFrameworkRequestTimeout(int nRequestId);

// The three answer-code tables. Each sets the text only for its own codes
// and answers whether it did (the safe-box table always sets one).
BOOL LookupGeneralErrorText(CString& strText, int nCode);
BOOL LookupSafeBoxErrorText(CString& strText, int nCode);
BOOL LookupServiceErrorText(CString& strText, int nCode);

// A server text of nLength bytes: copied up to its first zero or the end of
// the body, never further.
CString ReadServerText(const void* pBody, int nLength);

// Reads the int32 at nOffset when the body holds it.
BOOL ReadAnswerInt(const void* pBody, int nLength, int nOffset, int& nValue);

// GbkFitLength for a zero-terminated text (null: 0 bytes): what fits in
// nMaxBytes, never ending in a lead byte without its trail.
int CutGbkText(const char* pszText, int nMaxBytes);

// Body builders (the body is zeroed first).
void FillRequestHeader(RequestHeader& head, const RequestIdentity& me);
void FillActionHead(ActionRequestHead& head, const RequestIdentity& me, int nTargetUser,
                    int nTargetChair, int nFlag);
// The leave requests: the flag is 1 when the target is not me.
void BuildLeaveBody(LeaveBody& body, const RequestIdentity& me, int nTargetUser, int nTargetChair);
void BuildHeadOnlyBody(HeadOnlyBody& body, const RequestIdentity& me);
void BuildKeepAliveBody(KeepAliveBody& body, int nUserId, DWORD dwTotalMs, DWORD dwCount,
                        DWORD dwMaxMs);
void BuildTableValueBody(TableValueBody& body, const RequestIdentity& me, int nValue);
void BuildCallPlayerBody(CallPlayerBody& body, const RequestIdentity& me, int nTargetUser,
                         int nTargetChair);
void BuildChatBody(ChatBody& body, const RequestIdentity& me, const char* pszText);
void BuildSafeBoxOpenBody(SafeBoxOpenBody& body, const RequestIdentity& me);
// nKind 1 deposit, 2 withdraw; the password result goes only into a withdraw.
void BuildSafeBoxTransfer(SafeBoxTransfer& body, const RequestIdentity& me, int nAmount,
                          int nPasswordResult, int nSeatSilver, int nKind);
void BuildSilverRewardBody(SilverRewardBody& body, const RequestIdentity& me, int nValue);
void BuildWelfareBody(WelfareBody& body, const RequestIdentity& me, const char* pszName,
                      int nValue, int nTarget);
void BuildWelfareExBody(WelfareExBody& body, const RequestIdentity& me, const char* pszName,
                        int nValue, int nTarget);
void BuildWelfareConfigBody(WelfareConfigBody& body, const RequestIdentity& me, int nValue);
void BuildLotteryBody(LotteryBody& body, const RequestIdentity& me, const char* pszName);
// Player flags and room value come from my PlayerRecord and the hall's room block.
void BuildEnterPlayerInfo(EnterPlayerInfo& info, const RequestIdentity& me, int nPlayerFlags,
                          int nExtraInfo, int nRoomValue);

// Answer readers. Each takes the answer code and body as SendRequest handed
// them out and fills the builder's text.

// 201001: equal versions answer TRUE; otherwise the text and, when the
// client is older, the required major or minor version.
BOOL ReadVersionAnswer(const void* pBody, int nLength, int nClientMajor, int nClientMinor,
                       CString& strText, int& nRequiredMajor, int& nRequiredMinor);

// 200110.
enum EnterOutcome {
    ENTER_FAILED,
    ENTER_SEATED,      // GA_ENTERED without game data
    ENTER_WITH_DATA,   // GA_ENTERED with game data
    ENTER_WITH_PLAYERS // GA_ENTERED_EX: players and game data follow
};
EnterOutcome ReadEnterAnswer(int nCode, const void* pBody, int nLength, CString& strText);

// 201130: TRUE exactly when a game runs; the first int of the answer, when
// present, replaces the room options.
BOOL ReadGameRunningAnswer(int nCode, const void* pBody, int nLength, BOOL& bHasOptions,
                           int& nRoomOptions);

// 201125: TRUE when leaving is refused (the window stays open).
BOOL ReadLeaveGameAnswer(int nCode, const void* pBody, int nLength, CString& strText);

// 201300.
BOOL ReadChangeTableAnswer(int nCode, CString& strText);

// 201303; strTitle is the window title (launch field 10).
BOOL ReadSilverRewardAnswer(int nCode, const void* pBody, int nLength, LPCTSTR pszTitle,
                            CString& strText);

// 214000 and 214001: the answer's first int is the result.
BOOL ReadWelfareAnswer(int nCode, const void* pBody, int nLength, CString& strText,
                       int& nResult);

// Copies nSize bytes out of a code-10 answer: 214010 (124), 200040 (32), 200043 (24).
BOOL CopyAnswerPrefix(int nCode, const void* pBody, int nLength, void* pOut, int nSize,
                      CString& strText);

// 200040: text "保险箱打开失败。" first, then the safe-box table.
BOOL ReadSafeBoxOpenAnswer(int nCode, const void* pBody, int nLength, BYTE out[32],
                           CString& strText);
// 200043.
BOOL ReadSafeBoxChallengeAnswer(int nCode, const void* pBody, int nLength, BYTE out[24],
                                CString& strText);
// The challenge number of a copied challenge answer: FALSE (and the text
// "保险箱打开失败。") when it is not 0..99999999, the 8 digits the password
// dialogs show.
BOOL ReadChallengeNumber(const BYTE answer[24], int& nChallenge, CString& strText);

// 200042 and 200041. nAmount may be lowered by a 60092 answer.
BOOL ReadDepositAnswer(int nCode, const void* pBody, int nLength, LPCTSTR pszTitle,
                       CString& strText, int& nAmount);
BOOL ReadWithdrawAnswer(int nCode, const void* pBody, int nLength, LPCTSTR pszTitle,
                        CString& strText);

// 201161 and 201302.
enum StartOutcome {
    START_FAILED,
    START_ACCEPTED,
    START_SILVER_BELOW_MIN, // offer a withdraw: the answer goes to the application
    START_SILVER_ABOVE_MAX  // offer a deposit
};
StartOutcome ReadStartAnswer(int nCode);

// The keep-alive figures: mean and maximum reply time, each capped at 60000.
void KeepAliveFigures(DWORD dwTotalMs, DWORD dwCount, DWORD dwMaxMs, int& nMean, int& nMax);
