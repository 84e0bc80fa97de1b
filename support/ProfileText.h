// CProfileText: a profile (ini) file read once and looked up in memory, with
// the answers of the system's profile calls (ZflGetProfileString and
// ZflGetProfileInt). The rules are those measured under Wine: lines end at
// any run of CR and LF; blanks (tab to CR, space, 0x1A) are trimmed; "["
// opens a section whose name runs to the line's last "]"; keys before the
// first section belong to an unnamed one; a repeated section is not merged
// and only the first of equal names is searched; a key line without "=" is
// a key without a value, which answers the default; names compare without
// case in ASCII, double-byte (GBK) characters exactly.
#pragma once

#include "AfxTypes.h"

#include <memory>
#include <string>
#include <vector>

class CProfileText {
public:
    CProfileText();
    // Reads the file once (ZflReadProfileText). A file the system decodes
    // otherwise (a byte-order mark) or that cannot be read whole is left to
    // the system's calls, one per lookup; a missing file answers defaults.
    // The text of a file last written more than two seconds ago is kept
    // with the file's size and times (ZflGetFileStamp, which opens nothing);
    // while they stay the same, the next reader takes the kept text.
    explicit CProfileText(LPCSTR lpFile);
    // Parses text as read from a file (a UTF-8 byte-order mark is skipped).
    CProfileText(const char* pText, size_t nLength);

    UINT GetInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault) const;
    // As ZflGetProfileString with a section and a key: the value or the
    // default (less its trailing spaces), cut to nSize - 1 bytes.
    DWORD GetString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault, LPSTR lpBuffer,
                    DWORD nSize) const;
    // Section names (unnamed ones left out), or the keys with a value of the
    // first section of that name, comments (";") left out.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(LPCSTR lpSection) const;

    // One line's reading, shared with the writer of the host build.
    static bool ParseSectionLine(const std::string& line, std::string* pName);
    static bool ParseKeyLine(const std::string& line, std::string* pKey, std::string* pValue);
    static bool SameName(const std::string& a, const std::string& b);
    // The integer of a value as the system reads it: its first 29
    // characters, an optional sign and "0b", "0o" or "0x" base prefix, up to
    // the first character that is no digit of the base, wrapping.
    static UINT ParseInt(const std::string& value);

private:
    struct Key {
        std::string strName;
        std::string strValue;
        bool bHasValue;
    };
    struct Section {
        std::string strName;
        std::vector<Key> keys;
    };
    typedef std::vector<Section> Sections;
    static std::shared_ptr<const Sections> Parse(const char* pText, size_t nLength);
    const Section* FindSection(LPCSTR lpSection) const;
    // The value's text; false for a missing key or one without a value.
    bool Lookup(LPCSTR lpSection, LPCSTR lpKey, std::string* pValue) const;

    struct KeptText;
    static std::vector<KeptText>& Kept();

    std::shared_ptr<const Sections> m_pSections; // shared with the kept copy
    std::string m_strSystemFile; // set when the system answers every lookup
};
