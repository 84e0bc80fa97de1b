/*
 * Turns a notification's name and a list of name=value words into the bytes of its body.
 * FindPushLayout picks a row from the table that MakeLayouts builds once; BuildPushBody starts
 * with a zeroed body of that row's size and applies the words in the order given. A word ends up
 * in PutField, or directly in Put for raw hex, and Put lengthens the body when a write runs past
 * its end. The functions share no state but the constant table. After a failure strError holds the
 * reason and the body may be half written, so it must not be used.
 */
#include "TestPushes.h"

#include "WirePlayer.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

using F = PushField;

// Offsets below depend on this count of ints. In game-start, own begins at 48 and takes 27 * 4 =
// 108 bytes, so partner begins at 156; in cards-shown the ids run from 12 to 120, which is the
// body's size.
const int kHand = 27;

// A WirePlayer's fields by their offsets.
std::vector<PushField> WireFields()
{
    // Written by hand, so these must be kept equal to the struct's real layout: user-enter-table
    // sets the fields one by one through them, while the PLAYERS case of PutField copies whole
    // WirePlayer structs. The texts leave no gap: name takes 36 to 68, nickname 68 to 84, where
    // silver begins.
    return {{"user", 0, F::INT, 0},      {"flags", 4, F::INT, 0},      {"state", 8, F::INT, 0},
            {"table", 12, F::INT, 0},    {"chair", 16, F::INT, 0},     {"sex", 20, F::INT, 0},
            {"portrait", 24, F::INT, 0}, {"speed", 28, F::INT, 0},     {"clothing", 32, F::INT, 0},
            {"name", 36, F::TEXT, 32},   {"nickname", 68, F::TEXT, 16}, {"silver", 84, F::INT, 0},
            {"level", 88, F::INT, 0},    {"score", 92, F::INT, 0}};
}

// Open texts (size -1) and player lists begin exactly at their row's size, so what they append
// can't cover a fixed field. In system-text the body starts with 16 bytes, and text=abc adds three
// letters and a zero to make 20. Names must be unique, as the lookup takes the first match.
std::vector<PushLayout> MakeLayouts()
{
    // Nothing ties a count field to the list it belongs to: players=7/0,8/1 leaves count at zero
    // unless count=2 is given as well. A row without fields, such as table-reset, accepts only len
    // and the @ forms.
    return {
        {"system-text", 60031, 16, {{"text", 16, F::TEXT, -1}}},
        {"call-player", 201200, 40,
         {{"caller", 0, F::INT, 0}, {"room", 4, F::INT, 0}, {"table", 8, F::INT, 0}, {"chair", 12, F::INT, 0},
          {"called", 16, F::INT, 0}, {"called-chair", 20, F::INT, 0}}},
        {"player-ready", 201160, 32,
         {{"user", 0, F::INT, 0}, {"room", 4, F::INT, 0}, {"table", 8, F::INT, 0}, {"chair", 12, F::INT, 0}}},
        {"chat", 201210, 128,
         {{"sender", 0, F::INT, 0}, {"room", 4, F::INT, 0}, {"table", 8, F::INT, 0}, {"chair", 12, F::INT, 0},
          {"text", 48, F::TEXT, 80}}},
        {"game-aborted", 211000, 28,
         {{"chair", 4, F::INT, 0}, {"forced", 8, F::INT, 0}, {"score", 20, F::INT, 0}, {"silver", 24, F::INT, 0}}},
        {"user-leave-table", 211010, 32, {{"user", 0, F::INT, 0}, {"chair", 4, F::INT, 0}, {"table", 28, F::INT, 0}}},
        {"user-enter-table", 211011, (int)sizeof(WirePlayer), WireFields()},
        {"watcher-leave", 211020, 4, {{"user", 0, F::INT, 0}}},
        {"hall-relay", 211025, 4, {{"value", 0, F::INT, 0}}},
        {"random-table-assigned", 211028, 64,
         {{"table", 4, F::INT, 0}, {"count", 8, F::INT, 0}, {"users", 12, F::INTS, 8}, {"players", 64, F::PLAYERS, 8}}},
        {"scores-update", 211030, 20, {{"count", 0, F::INT, 0}}},
        {"game-start", 211040, 336,
         {{"games", 0, F::INT, 0},        {"deposit", 4, F::INT, 0},    {"base", 8, F::INT, 0},
          {"turn", 12, F::INT, 0},        {"deal-start", 16, F::INT, 0}, {"first", 20, F::INT, 0},
          {"banker", 24, F::INT, 0},      {"first-time", 28, F::INT, 0}, {"throw-time", 32, F::INT, 0},
          {"flag", 44, F::INT, 0},        {"own", 48, F::INTS, kHand},  {"partner", 156, F::INTS, kHand},
          {"marker", 300, F::INT, 0}}},
        {"game-result", 211080, 1152,
         {{"flags", 0, F::INT, 0}, {"chairs", 8, F::INT, 0}, {"first-out", 580, F::INT, 0},
          {"last-holder", 584, F::INT, 0}, {"fee-rule", 1104, F::INT, 0},
          {"scores", 160, F::INTS, 4}, {"fee-notice", 1112, F::INTS, 6}}},
        {"end-silver-short", 211110, 4, {{"user", 0, F::INT, 0}}},
        {"end-score-short", 211130, 4, {{"user", 0, F::INT, 0}}},
        {"end-score-over", 211132, 4, {{"user", 0, F::INT, 0}}},
        {"end-user-bout-limit", 211134, 16, {{"user", 0, F::INT, 0}, {"limit", 12, F::INT, 0}}},
        {"end-table-bout-limit", 211136, 12, {{"limit", 8, F::INT, 0}}},
        {"end-out-of-hours", 211137, 92,
         {{"count", 8, F::INT, 0}, {"starts", 28, F::INTS, 8}, {"ends", 60, F::INTS, 8}}},
        {"end-server-text", 211138, 8, {{"text", 8, F::TEXT, -1}}},
        {"chat-message", 211200, 36,
         {{"sender", 0, F::INT, 0}, {"kind", 8, F::INT, 0}, {"text", 36, F::TEXT, -1}}},
        {"table-reset", 211300, 0, {}},
        {"advert-url", 211400, 32, {{"url", 32, F::TEXT, -1}}},
        {"result-link-notice", 211410, 32, {{"text", 32, F::TEXT, -1}}},
        {"safebox-transfer", 211420, 28,
         {{"user", 0, F::INT, 0}, {"chair", 4, F::INT, 0}, {"kind", 8, F::INT, 0}, {"amount", 12, F::INT, 0},
          {"silver", 16, F::INT, 0}, {"base", 20, F::INT, 0}, {"target", 24, F::INT, 0}}},
        {"clothing-changed", 211430, 12, {{"user", 0, F::INT, 0}, {"chair", 4, F::INT, 0}, {"clothing", 8, F::INT, 0}}},
        {"member-changed", 211440, 12, {{"user", 0, F::INT, 0}, {"chair", 4, F::INT, 0}, {"member", 8, F::INT, 0}}},
        {"table-changed", 211700, 68,
         {{"table", 8, F::INT, 0}, {"chair", 12, F::INT, 0}, {"count", 16, F::INT, 0}, {"players", 68, F::PLAYERS, 8}}},
        {"member-amulet", 211900, 68, {{"flags", 0, F::INT, 0}, {"users", 4, F::INTS, 8}, {"points", 36, F::INTS, 8}}},
        {"player-names", 211910, 416, {}},
        {"phone-qr-code", 211920, 32, {{"flag", 0, F::INT, 0}, {"text", 32, F::TEXT, -1}}},
        {"lottery-status", 214100, 40,
         {{"id", 0, F::INT, 0}, {"remaining", 4, F::INT, 0}, {"played", 8, F::INT, 0}, {"per-draw", 12, F::INT, 0},
          {"max", 16, F::INT, 0}, {"used", 20, F::INT, 0}, {"text", 40, F::TEXT, -1}}},
        {"lottery-status-ex", 214101, 24,
         {{"id", 0, F::INT, 0}, {"max", 4, F::INT, 0}, {"per-draw", 8, F::INT, 0}, {"remaining", 12, F::INT, 0},
          {"played", 16, F::INT, 0}, {"used", 20, F::INT, 0}, {"text", 24, F::TEXT, -1}}},
        {"lottery-draw", 214102, 64,
         {{"kind", 4, F::INT, 0}, {"amount", 8, F::INT, 0}, {"remaining", 12, F::INT, 0}, {"used", 16, F::INT, 0},
          {"played", 20, F::INT, 0}, {"per-draw", 24, F::INT, 0}, {"max", 28, F::INT, 0},
          {"prize", 32, F::TEXT, 16}, {"code", 48, F::TEXT, 16}}},
        {"lottery-broadcast", 214103, 52,
         {{"show", 16, F::INT, 0}, {"sender", 20, F::TEXT, 32}, {"message", 52, F::TEXT, -1}}},
        {"ask-see-cards", 221050, 32, {{"user", 0, F::INT, 0}}},
        {"see-cards-changed", 221160, 24, {{"user", 0, F::INT, 0}, {"watcher", 16, F::INT, 0}, {"allow", 20, F::INT, 0}}},
        {"cards-thrown", 221170, 340,
         {{"chair", 4, F::INT, 0}, {"next", 8, F::INT, 0}, {"next-leads", 12, F::INT, 0}, {"left", 20, F::INT, 0},
          {"type", 56, F::INT, 0}, {"lead", 60, F::INT, 0}, {"count", 80, F::INT, 0}, {"ids", 84, F::INTS, kHand}}},
        {"seat-cards-revealed", 221175, 340,
         {{"chair", 4, F::INT, 0}, {"count", 80, F::INT, 0}, {"ids", 84, F::INTS, kHand}}},
        {"cards-shown", 221200, 120, {{"chair", 4, F::INT, 0}, {"count", 8, F::INT, 0}, {"ids", 12, F::INTS, kHand}}},
        {"passed", 223100, 40, {{"chair", 4, F::INT, 0}, {"next", 8, F::INT, 0}, {"next-leads", 12, F::INT, 0}}},
        {"seat-flags", 400010, 36, {{"flags", 20, F::INTS, 4}}},
        {"seat-states", 400030, 36, {{"gains", 20, F::INTS, 4}}},
        {"ask-quit", 401006, 80, {{"user", 0, F::INT, 0}, {"reason", 16, F::TEXT, 64}}},
        {"quit-reply", 401007, 40, {{"user", 0, F::INT, 0}, {"requester", 16, F::INT, 0}, {"agree", 20, F::INT, 0}}},
        {"hand-opened", 401011, 112, {{"chair", 0, F::INT, 0}, {"hand", 4, F::INTS, kHand}}},
        {"report-online", 401030, 20, {{"chair", 12, F::INT, 0}, {"offline", 16, F::INT, 0}}},
        {"member-skill-used", 401401, 12, {{"kind", 4, F::INT, 0}, {"points", 8, F::INT, 0}, {"name", 12, F::TEXT, -1}}},
        {"unhandled-401402", 401402, 0, {}},
        {"buy-prop", 401404, 324,
         {{"buyer", 4, F::INT, 0}, {"chair", 16, F::INT, 0}, {"kind", 24, F::INT, 0}, {"offer", 36, F::INT, 0},
          {"success", 40, F::INT, 0}, {"text", 44, F::TEXT, 256}, {"score", 300, F::INT, 0},
          {"level-text", 304, F::TEXT, 16}, {"level", 320, F::INT, 0}}},
        {"show-activity-entry", 402000, 20, {{"activity", 16, F::INT, 0}}},
        {"exchange-tickets", 402001, 20, {{"user", 0, F::INT, 0}, {"tickets", 16, F::INT, 0}}},
        {"recharge", 230000, 116,
         {{"user", 0, F::INT, 0}, {"target", 4, F::INT, 0}, {"kind", 8, F::INT, 0}, {"game", 12, F::INT, 0},
          {"value", 24, F::INT, 0}, {"amount", 28, F::INT, 0}, {"amount2", 32, F::INT, 0}, {"flags", 40, F::INT, 0},
          {"chair", 112, F::INT, 0}}},
        {"wealth-set", 230001, 156,
         {{"user", 0, F::INT, 0}, {"target", 4, F::INT, 0}, {"kind", 8, F::INT, 0}, {"game", 12, F::INT, 0},
          {"value", 24, F::INT, 0}, {"chair", 152, F::INT, 0}}},
        {"game-score", 230002, 16,
         {{"user", 0, F::INT, 0}, {"table", 4, F::INT, 0}, {"chair", 8, F::INT, 0}, {"score", 12, F::INT, 0}}},
    };
}

// Accepts the signed and the unsigned 32-bit range, so -1 and 4294967295 give the same four bytes.
// Base 0 also takes 0x10 as 16 and 010 as octal 8. On failure n is left untouched.
bool ParseInt(const std::string& s, int32_t& n)
{
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise fail a good number.
    errno = 0;
    long long v = strtoll(s.c_str(), &end, 0);
    // The empty string needs its own test: strtoll would return 0 with end on the terminating
    // zero, which looks like a complete number.
    if (s.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > UINT32_MAX)
        return false;
    // Going through uint32_t folds the upper half of the range onto the negative ints: 4294967295
    // becomes -1.
    n = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

// An empty string gives no parts and a separator at the end adds none, so "1,2," counts as two. An
// empty part in the middle is kept, and "1,,2" then fails in ParseInt.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// Grows the body when needed and never shrinks it. The gap is filled with zeros: 4 bytes written
// at 40 into a 16-byte body make it 44 long, with 16 to 39 zero.
void Put(std::vector<uint8_t>& body, size_t nOffset, const void* p, size_t n)
{
    if (body.size() < nOffset + n)
        body.resize(nOffset + n);
    memcpy(body.data() + nOffset, p, n);
}

// Writes the lowest byte first whatever the host's own byte order.
void PutInt(std::vector<uint8_t>& body, size_t nOffset, int32_t v)
{
    uint8_t le[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                     static_cast<uint8_t>(v >> 24)};
    Put(body, nOffset, le, 4);
}

// Writes one value in the form its field's kind asks for. The failing returns use the comma
// operator: the reason is stored first, then false is returned.
bool PutField(const PushField& f, const std::string& value, std::vector<uint8_t>& body, std::string& strError)
{
    switch (f.kind) {
    case F::INT: {
        int32_t v;
        if (!ParseInt(value, v))
            return strError = std::string("bad int for ") + f.pszName, false;
        PutInt(body, f.nOffset, v);
        return true;
    }
    case F::INTS: {
        // An empty value gives no parts, so it succeeds and leaves the array as it was. A shorter
        // list sets only the leading ints and the rest keep what they had.
        std::vector<std::string> parts = Split(value, ',');
        if ((int)parts.size() > f.nSize)
            return strError = std::string("too many ints for ") + f.pszName, false;
        for (size_t i = 0; i < parts.size(); ++i) {
            int32_t v;
            if (!ParseInt(parts[i], v))
                return strError = std::string("bad int for ") + f.pszName, false;
            PutInt(body, f.nOffset + 4 * i, v);
        }
        return true;
    }
    case F::TEXT: {
        std::string text;
        if (!UnescapeText(value, text))
            return strError = std::string("bad escape in ") + f.pszName, false;
        // The size is measured after unescaping, so %41 counts as one byte. In a 16-byte field 15
        // bytes still get their zero, 16 fill it without one and 17 are refused.
        if (f.nSize >= 0 && (int)text.size() > f.nSize)
            return strError = std::string("text too long for ") + f.pszName, false;
        // A text that fills its field has no zero; an open text ends with one.
        if (f.nSize < 0 || (int)text.size() < f.nSize)
            text += '\0';
        // Only the text and its zero are written; when a shorter text follows a longer one in the
        // same field, the tail of the first stays behind the zero.
        Put(body, f.nOffset, text.data(), text.size());
        return true;
    }
    case F::PLAYERS: {
        std::vector<std::string> entries = Split(value, ',');
        if ((int)entries.size() > f.nSize)
            return strError = std::string("too many players for ") + f.pszName, false;
        for (size_t i = 0; i < entries.size(); ++i) {
            std::vector<std::string> p = Split(entries[i], '/');
            // Zeroed first, so the fields the word doesn't set go out as zero and a cut name still
            // ends with one.
            WirePlayer w = {};
            if (p.size() < 2 || !ParseInt(p[0], w.nUserId) || !ParseInt(p[1], w.nChairNo))
                return strError = "a player is user/chair[/name]", false;
            // The name is taken as it stands, without %XX escapes, and is cut to fit instead of
            // being refused. It can't hold a comma or a slash, as both are separators here.
            if (p.size() > 2)
                strncpy(w.szName, p[2].c_str(), sizeof w.szName - 1);
            // Each entry is a whole struct copied from memory, so entry i lies at the field's
            // offset plus i * sizeof(WirePlayer), and each one lengthens a body that ends where
            // the list begins.
            Put(body, f.nOffset + i * sizeof w, &w, sizeof w);
        }
        return true;
    }
    }
    // Every case above returns, so only a kind outside the enum gets here, and it leaves strError
    // unset.
    return false;
}

} // namespace

// Works byte by byte, so %00 puts a zero byte into the text and a literal percent sign must be
// written %25. On failure out holds the part decoded so far.
bool UnescapeText(const std::string& s, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two characters must follow the percent sign. In "%41" the last index is 2 and passes;
        // "%4" has only index 1 and is refused.
        if (i + 2 >= s.size())
            return false;
        std::string hex = s.substr(i + 1, 2);
        char* end = nullptr;
        long v = strtol(hex.c_str(), &end, 16);
        // Both characters are tested because strtol alone would also accept a leading space or
        // sign, such as "+4".
        if (!isxdigit((unsigned char)hex[0]) || !isxdigit((unsigned char)hex[1]) || *end != '\0')
            return false;
        out += static_cast<char>(v);
        // Skips the two digits; the loop's own step then moves past the percent sign.
        i += 2;
    }
    return true;
}

// Built on the first call and kept until the program ends, so pointers into it, such as those
// FindPushLayout returns, stay valid.
const std::vector<PushLayout>& PushLayouts()
{
    static const std::vector<PushLayout> layouts = MakeLayouts();
    return layouts;
}

const PushLayout* FindPushLayout(const std::string& strName)
{
    for (const PushLayout& l : PushLayouts())
        if (strName == l.pszName)
            return &l;
    return nullptr;
}

bool BuildPushBody(const PushLayout& layout, const std::vector<std::string>& assignments,
                   std::vector<uint8_t>& body, std::string& strError)
{
    // Drops whatever the caller's vector held, so a body can be reused between calls.
    body.assign(layout.nSize, 0);
    // -1 stands for no len word; len=0 is a real request for an empty body.
    int nLength = -1;
    for (const std::string& a : assignments) {
        // Splits at the first equals sign, so a value such as a URL may contain more of them.
        size_t eq = a.find('=');
        if (eq == std::string::npos || eq == 0)
            return strError = "expected name=value: " + a, false;
        const std::string name = a.substr(0, eq), value = a.substr(eq + 1);
        int32_t n;
        if (name == "len") {
            // The shift binds tighter than the comparison: the limit is 1048576 bytes, itself
            // allowed. The same bound holds for offsets below, so a mistyped number can't ask for
            // a huge body.
            if (!ParseInt(value, n) || n < 0 || n > 1 << 20)
                return strError = "bad len", false;
            nLength = n;
            continue;
        }
        // A name with an @ bypasses the layout's fields, and the offset goes through ParseInt, so
        // int@0x10=5 writes at 16.
        size_t at = name.find('@');
        if (at != std::string::npos) {
            int32_t nOffset;
            if (!ParseInt(name.substr(at + 1), nOffset) || nOffset < 0 || nOffset > 1 << 20)
                return strError = "bad offset: " + name, false;
            const std::string kind = name.substr(0, at);
            PushField f = {"", nOffset, F::INT, 0};
            if (kind == "hex") {
                if (value.size() % 2 != 0)
                    return strError = "bad hex", false;
                for (size_t i = 0; i < value.size(); i += 2) {
                    char* end = nullptr;
                    std::string pair = value.substr(i, 2);
                    long v = strtol(pair.c_str(), &end, 16);
                    // Checking the first character keeps out the space or sign strtol would skip;
                    // a bad second one leaves end short of the zero. So "4g" and "+4" both fail.
                    if (*end != '\0' || !isxdigit((unsigned char)pair[0]))
                        return strError = "bad hex", false;
                    uint8_t b = static_cast<uint8_t>(v);
                    // Byte i / 2 of the value goes to the offset plus i / 2: hex@40=0a0b on a
                    // 40-byte body makes it 42 long. Pairs before a bad one are already written.
                    Put(body, nOffset + i / 2, &b, 1);
                }
                continue;
            }
            // text@ makes an open text: no length limit, and a zero is always added behind it.
            if (kind == "text")
                f.kind = F::TEXT, f.nSize = -1;
            else if (kind != "int")
                return strError = "unknown field: " + name, false;
            if (!PutField(f, value, body, strError))
                return false;
            continue;
        }
        const PushField* pField = nullptr;
        for (const PushField& f : layout.fields)
            if (name == f.pszName)
                pField = &f;
        if (pField == nullptr)
            return strError = "unknown field: " + name, false;
        if (!PutField(*pField, value, body, strError))
            return false;
    }
    // Applied after all other words wherever len stood among them, so it has the last say: with
    // system-text, text=abc len=18 cuts the 20 bytes to 18.
    if (nLength >= 0)
        body.resize(nLength, 0);
    return true;
}
