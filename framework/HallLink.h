// The link between the client and the game hall's main window: the private
// messages both ways, the WM_COPYDATA kinds and the layout of every block,
// the block cipher (AES-128 ECB under the hall-link key) and the checks a
// received block must pass before a handler reads it. Portable; the
// application object (GameAppHall.cpp) sends and receives.
#pragma once

#include "AfxTypes.h"

#include <cstddef>
#include <vector>

// Client -> hall (WM_APP + n).
enum : UINT {
    WM_GAME_HALL_MAIN_WINDOW = 0x9105,
    WM_GAME_HALL_RELAY = 0x9107,
    WM_GAME_HALL_USER_INFO = 0x9108,
    WM_GAME_HALL_SIGN_QUERY = 0x910C,
    WM_GAME_HALL_CHANGE_CLOTHING = 0x86EF,
    WM_GAME_HALL_BECOME_MEMBER = 0x86F0,
};

// WM_COPYDATA kinds (dwData).
enum : DWORD {
    WM_GAME_CD_ENTER_DATA = 1,
    WM_GAME_CD_STATUS = 2,
    WM_GAME_CD_WATCHER_JOIN = 4,
    WM_GAME_CD_STATUS_DISCONNECTED = 5,
    WM_GAME_CD_REMOVE_USER = 6,
    WM_GAME_CD_PLAYER_INFO = 7,
    WM_GAME_CD_OPEN_URL = 11,
    WM_GAME_CD_HALL_DATA = 13,
    WM_GAME_CD_SIGN_ANSWER = 14,
    WM_GAME_CD_SWITCH_ROOM = 15,
};

extern const char HALL_FRAME_CLASS[]; // "ZedoVidaFrame"
const DWORD HALL_SEND_TIMEOUT_MS = 5000;
const DWORD HALL_SIGN_WAIT_MS = 6000;

// The client-state report, plain.
struct HallStatusReport {
    int nWParam; // the main window, 0 after a failed start-up
    int nUserId;
    int nTableNo;
    int nChairNo;
    int nRequiredMajor;
    int nWatcher;
    int nDisconnected;
    int nGameId;
    int nRequiredMinor;
    int nRoomId;
    int anReserved[37];
};
static_assert(sizeof(HallStatusReport) == 188, "HallStatusReport");
static_assert(offsetof(HallStatusReport, nRequiredMinor) == 32, "HallStatusReport minor");

struct HallOpenUrlRequest {
    int nMainWnd;
    int nUserId;
    int nGameId;
    int nRoomId;
    int nValue;
    char szUrl[256];
    BYTE reserved[544 - 276];
};
static_assert(sizeof(HallOpenUrlRequest) == 544, "HallOpenUrlRequest");
static_assert(offsetof(HallOpenUrlRequest, szUrl) == 20, "HallOpenUrlRequest address");

struct HallSwitchRoomRequest {
    int nRoomKind;
    int nUserId;
    int nGameId;
    int nRoomId;
    int nTableNo;
    int nChairNo;
    int nTargetRoom;
    BYTE reserved[160 - 28];
};
static_assert(sizeof(HallSwitchRoomRequest) == 160, "HallSwitchRoomRequest");

// Allocated by the client; its address travels to the hall and back.
struct HallSignQuery {
    int nUserId;
    int hEvent; // manual-reset event, 0 once closed
    char szSign[256];
    BYTE reserved[280 - 264];
};
static_assert(sizeof(HallSignQuery) == 280, "HallSignQuery");
static_assert(offsetof(HallSignQuery, szSign) == 8, "HallSignQuery sign");

struct HallSignAnswer {
    int nUserId;
    int nReserved;
    char szSign[256];
    int nReserved2;
    int nQuery; // the HallSignQuery's address as the query carried it
};
static_assert(sizeof(HallSignAnswer) == 272, "HallSignAnswer");
static_assert(offsetof(HallSignAnswer, nQuery) == 268, "HallSignAnswer query");

struct HallRemoveUser {
    int nHallWnd;
    int nUserId;
    int nTableNo;
    int nChairNo;
};
static_assert(sizeof(HallRemoveUser) == 16, "HallRemoveUser");

// The fewest bytes a block of the kind must carry before its handler reads
// it (kind 1's full length depends on its counts and is checked when it is
// applied); 0 for kinds the client does not take.
UINT HallBlockMinLength(DWORD dwKind);

// Enciphers nLength bytes (zero-padded to whole cipher blocks) into out,
// which gets the transform's length (a multiple of 16, at least nLength).
BOOL EncryptHallData(const BYTE* pKey, const void* pPlain, UINT nLength, std::vector<BYTE>& out);
// Deciphers a received block. Refused: a length that is not a whole number
// of cipher blocks, or shorter than the kind needs.
BOOL DecryptHallBlock(const BYTE* pKey, DWORD dwKind, const void* pCipher, UINT nLength,
                      std::vector<BYTE>& plain);

// Where a sign answer may write: the pending query whose address it names,
// and only when the user ids agree. Answers the query to fill (null for an
// address that is not pending) and whether the sign is taken.
struct HallSignMatch {
    HallSignQuery* pQuery;
    bool bTakeSign;
};
HallSignMatch MatchSignAnswer(const HallSignAnswer& answer, const std::vector<HallSignQuery*>& pending);
