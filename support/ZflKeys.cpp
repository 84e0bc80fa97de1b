/*
 * Fills the three keys from an ini file, falling back to the built-in default for each key
 * separately. LoadOne reads the text of one value and ZflParseHexKey converts it. ZflGetKeys does
 * this on its first call and keeps the result, so a later change to the ini file has no effect
 * until the process restarts.
 */
#include "ZflKeys.h"

#include "ZflSystem.h"

#include <cstring>
#include <string>

const ZflKeys ZFL_DEFAULT_KEYS = {
    {0x5A, 0x46, 0x4C, 0x2D, 0x6D, 0x73, 0x67, 0x2D, 0x9C, 0x31, 0xE4, 0x07, 0xB2, 0x58, 0xD6, 0x13},
    {0x5A, 0x46, 0x4C, 0x2D, 0x68, 0x61, 0x6C, 0x6C, 0x47, 0xA9, 0x0E, 0x6B, 0x25, 0xF3, 0x81, 0xCD},
    {0x5A, 0x46, 0x4C, 0x2D, 0x68, 0x6F, 0x73, 0x74, 0xE1, 0x62, 0x3B, 0x98, 0x0A, 0x74, 0x5F, 0xC6},
};

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void LoadOne(LPCSTR lpIni, LPCSTR lpName, const BYTE* pDefault, BYTE* pKey)
{
    char text[128] = {};
    ZflGetProfileString("KEYS", lpName, "", text, sizeof(text), lpIni);
    if (!ZflParseHexKey(text, pKey))
        std::memcpy(pKey, pDefault, ZFL_KEY_BYTES);
}

} // namespace

BOOL ZflParseHexKey(LPCSTR lpText, BYTE* pKey)
{
    if (lpText == nullptr)
        return FALSE;
    while (*lpText == ' ' || *lpText == '\t')
        lpText++;
    // Digits collect in a local array, so a failure halfway leaves pKey untouched.
    BYTE key[ZFL_KEY_BYTES];
    for (UINT i = 0; i < ZFL_KEY_BYTES; i++) {
        int hi = HexDigit(lpText[2 * i]);
        // The second digit is read only after a valid first one, so a short text is not read past
        // its end.
        int lo = hi < 0 ? -1 : HexDigit(lpText[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return FALSE;
        key[i] = static_cast<BYTE>(hi * 16 + lo);
    }
    // Only blanks and line ends may follow; a 33rd digit fails instead of being cut off.
    for (LPCSTR p = lpText + 2 * ZFL_KEY_BYTES; *p; p++) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return FALSE;
    }
    std::memcpy(pKey, key, ZFL_KEY_BYTES);
    return TRUE;
}

void ZflLoadKeys(LPCSTR lpIniPath, ZflKeys* pKeys)
{
    LoadOne(lpIniPath, "Message", ZFL_DEFAULT_KEYS.message, pKeys->message);
    LoadOne(lpIniPath, "HallLink", ZFL_DEFAULT_KEYS.hallLink, pKeys->hallLink);
    LoadOne(lpIniPath, "HostList", ZFL_DEFAULT_KEYS.hostList, pKeys->hostList);
}

const ZflKeys& ZflGetKeys()
{
    static const ZflKeys keys = [] {
        ZflKeys k;
        std::string path = std::string(ZflGetProgramFolder()) + "keys.ini";
        ZflLoadKeys(path.c_str(), &k);
        return k;
    }();
    return keys;
}
