// The three 16-byte AES-128 keys of the client, read once from section KEYS
// of "keys.ini" in the program folder (values Message, HallLink and HostList,
// 32 hex digits each). A missing or malformed value gives the built-in
// default, which the test server and the test hall share.
#pragma once

#include "AfxTypes.h"

const UINT ZFL_KEY_BYTES = 16;

struct ZflKeys {
    BYTE message[ZFL_KEY_BYTES];  // game-server message cipher
    BYTE hallLink[ZFL_KEY_BYTES]; // blocks to and from the hall
    BYTE hostList[ZFL_KEY_BYTES]; // the hall's host list file
};

extern const ZflKeys ZFL_DEFAULT_KEYS;

// Reads the keys from an ini file (defaults for what is missing or bad).
void ZflLoadKeys(LPCSTR lpIniPath, ZflKeys* pKeys);
// 32 hex digits (either case, surrounding blanks allowed) to 16 bytes.
BOOL ZflParseHexKey(LPCSTR lpText, BYTE* pKey);

// The process's keys from the program folder's keys.ini, loaded on first use
// (thread-safe); the pointers stay valid for the whole process.
const ZflKeys& ZflGetKeys();
inline const BYTE* ZflGetMessageKey() { return ZflGetKeys().message; }
inline const BYTE* ZflGetHallLinkKey() { return ZflGetKeys().hallLink; }
inline const BYTE* ZflGetHostListKey() { return ZflGetKeys().hostList; }
