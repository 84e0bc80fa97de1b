// The card game's requests: their bodies byte by byte (sizes and offsets
// asserted), one pure builder per body and one pure reader per answer, and
// CTeskRequests, which sends them through a request port with their wait
// flags and applies the answers to the application state, the table state
// and the table pane. CTeskChannel hands its slots to it; tests give a
// recording port. Answer readers never read past the received length.
#pragma once

#include "FrameworkRequests.h"
#include "RequestPort.h"
#include "RulesTypes.h"
#include "TeskIds.h"

#include <cstddef>
#include <cstdint>

class ITeskHost;

const int kHandCards = HAND_SIZE;

#pragma pack(push, 4)

// 221052 and 401007: RequestHeader, a user id, an answer (1 or 0), 16 zeros.
struct UserAnswerBody {
    RequestHeader head;
    int32_t nUserId;
    int32_t nAnswer;
    BYTE reserved[16];
};
static_assert(sizeof(UserAnswerBody) == 40, "UserAnswerBody");
static_assert(offsetof(UserAnswerBody, nAnswer) == 20, "UserAnswerBody answer");

// 221080: the throw, sent as 104 + 4 bytes per card.
struct ThrowBody {
    ActionRequestHead head;
    BYTE reserved1[16];
    int32_t nPlayType;
    BYTE reserved2[16];
    int32_t nCardCount;
    int32_t anCards[kHandCards];
};
static_assert(offsetof(ThrowBody, nPlayType) == 80, "ThrowBody type");
static_assert(offsetof(ThrowBody, nCardCount) == 100, "ThrowBody count");
static_assert(offsetof(ThrowBody, anCards) == 104, "ThrowBody cards");
const int kThrowHeadSize = (int)offsetof(ThrowBody, anCards);

// 223000: ActionRequestHead and 32 zeros, the leave requests' layout.
using PassBody = LeaveBody;

// 401006: RequestHeader and the reason.
struct QuitRequestBody {
    RequestHeader head;
    char szReason[64];
};
static_assert(sizeof(QuitRequestBody) == 80, "QuitRequestBody");

// 401030: RequestHeader and 0.
struct ReportOnlineBody {
    RequestHeader head;
    int32_t nReserved;
};
static_assert(sizeof(ReportOnlineBody) == 20, "ReportOnlineBody");

// 401400 and 402002: RequestHeader and a name.
struct NameBody {
    RequestHeader head;
    char szName[32];
};
static_assert(sizeof(NameBody) == 48, "NameBody");

// The answer to 223000 and 221080 with code 10.
struct TurnAnswer {
    int32_t nNextChair;
    int32_t bFreeLead;
    int32_t anPair[2];
    int32_t reserved[2];
};
static_assert(sizeof(TurnAnswer) == 24, "TurnAnswer");

#pragma pack(pop)

// The corrected play of a 221100 answer: the count at 16, ids from 20.
const int kCorrectedCountAt = 16;
const int kCorrectedIdsAt = 20;
// The seat flags of a 210200 answer: one word per chair from 20.
const int kSeatFlagsAt = 20;
const int kSeatReadyBit = 0x2;

// --- Builders (the body is zeroed first) ------------------------------------------------
void BuildUserAnswerBody(UserAnswerBody& body, const RequestIdentity& me, int nUserId, int nAnswer);
// The throw's length: 104 + 4 per card (the valid ids among the 27 given).
int BuildThrowBody(ThrowBody& body, const RequestIdentity& me, const int anCards[kHandCards], int nPlayType);
// The server acts for a chair: flag 1, no cards (104 bytes).
void BuildAutoThrowBody(ThrowBody& body, const RequestIdentity& me, int nChairUser, int nChair);
void BuildPassBody(PassBody& body, const RequestIdentity& me, int nActingUser, int nActingChair, int nFlag);
void BuildQuitRequestBody(QuitRequestBody& body, const RequestIdentity& me, LPCTSTR pszReason);
void BuildReportOnlineBody(ReportOnlineBody& body, const RequestIdentity& me);
// The name is cut to 31 bytes at a character boundary.
void BuildNameBody(NameBody& body, const RequestIdentity& me, LPCTSTR pszName);

// --- Readers ---------------------------------------------------------------------------
// Code 10 with a whole TurnAnswer: its values go out; TRUE.
BOOL ReadTurnAnswer(int nCode, const void* pBody, int nLength, int& nNextChair, int& bFreeLead,
                    int anPair[2]);
// Code 221100: the corrected ids go into anCorrected (the rest -1), at most
// 27 and only those the body holds; answers how many.
int ReadCorrectedPlay(int nCode, const void* pBody, int nLength, int anCorrected[kHandCards]);
// The flag words of a 210200 answer, per chair; a word the body does not
// hold is 0.
void ReadSeatFlags(const void* pBody, int nLength, int anFlags[4]);

class CTeskRequests {
public:
    // The port and the host outlive the object.
    CTeskRequests(IRequestPort& port, ITeskHost& host) : m_port(port), m_host(host) {}
    CTeskRequests(const CTeskRequests&) = delete;
    CTeskRequests& operator=(const CTeskRequests&) = delete;

    // 200110 (the channel's slot 60): 244 bytes in random-seat rooms, else
    // 108; then the member marks, the idle limit and the answer's data.
    BOOL EnterGame(CString& strText);
    // 201140: a whole 2232-byte table record into the table state.
    BOOL SendGetGameData();
    // 201160, unwaited: the caller's 32 bytes.
    BOOL SendStartGame(CString& strText, const HeadOnlyBody& body);
    BOOL SendSeeCardsAsk();
    BOOL SendSeeCardsPermit(int nWatcher, BOOL bAllow);
    // 221080, waited. TRUE with the turn's values; FALSE otherwise, and with
    // a corrected play its ids in anCorrected (-1 padded; all -1 without).
    BOOL SendThrow(const int anCards[kHandCards], int anCorrected[kHandCards], int& nNextChair,
                   int& bFreeLead, int anPair[2]);
    BOOL SendAutoThrow(int nChair);
    // 223000, waited: TRUE with the turn's values.
    BOOL SendPass(int& nNextChair, int& bFreeLead, int anPair[2]);
    BOOL SendAutoPass(int nChair);
    // 400010, only by a seated player.
    BOOL SendQuerySeatFlags();
    BOOL SendQuitRequest(LPCTSTR pszReason);
    BOOL SendQuitReply(int nRequester, BOOL bAgree);
    BOOL SendWatcherGetHand();
    BOOL SendReportOnline();
    BOOL SendSeatName();
    // 402002 (the channel's slot 87).
    BOOL SendPlayerInfo();

private:
    // Code 10 answers TRUE; an unwaited request never gets it.
    BOOL SendActingForChair(int nRequestId, int nChair);
    void ShowMemberMarks();
    void MarkReadySeats(const CRequestAnswer& answer);

    IRequestPort& m_port;
    ITeskHost& m_host;
};
