// The test server's safe boxes and prop purchases.
#include "TestSafeBox.h"

#include "TestPushes.h"
#include "TestServer.h"
#include "ZflWire.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace {

// The answers are zeroed to these sizes and then hold one figure each: the challenge at 0, the
// box's silver at 4.
const int kChallengeAnswerSize = 24;
const int kOpenAnswerSize = 32;
const int kTransferSize = 112;  // 0 user, 12 table, 16 chair, 20 amount, 24 response
const int kPropBuySize = 324;   // 4 user, 12 table, 16 chair, 20 watcher, 24 kind, 28 password
// With the text at 44 and the level text at 304, these sizes end at 300 and 320, where the score
// and the level id begin. The buy-prop row in TestPushes.cpp has the same offsets, so both must
// change together.
const int kBuyTextSize = 256;
const int kLevelTextSize = 16;

// Stricter than ParseInt in TestPushes.cpp: 4294967295 is refused here, not folded to -1. It also
// takes 0x and octal forms.
bool ToInt(const std::string& s, int& n)
{
    char* end = nullptr;
    errno = 0;
    long long v = strtoll(s.c_str(), &end, 0);
    if (s.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX)
        return false;
    n = static_cast<int>(v);
    return true;
}

// Any 64-bit value passes; the caller decides how much of it is used.
bool ToInt64(const std::string& s, int64_t& n)
{
    char* end = nullptr;
    errno = 0;
    long long v = strtoll(s.c_str(), &end, 0);
    if (s.empty() || *end != '\0' || errno != 0)
        return false;
    n = v;
    return true;
}

// The limit of 16 matches the four groups of four digits that ExpectedResponse adds up.
bool AllDigits(const std::string& s)
{
    if (s.empty() || s.size() > 16)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A field that doesn't fit whole into the body reads as 0, so callers that must tell 0 from absent
// check the length first.
int32_t IntAt(const uint8_t* p, int nLength, int nOffset)
{
    return nOffset + 4 <= nLength ? ZflGetI32(p + nOffset) : 0;
}

// Doesn't grow the body: it must already hold nOffset + 4 bytes.
void PutInt(std::vector<uint8_t>& body, size_t nOffset, int32_t v)
{
    ZflPutU32(body.data() + nOffset, static_cast<DWORD>(v));
}

// Members pay 80 percent: 18000 becomes 14400 and 38000 becomes 30400. A kind without a price
// gives -1, which BuyProp takes as unknown.
int Price(int nKind, bool bMember)
{
    if (nKind == 1)
        return bMember ? 14400 : 18000;
    if (nKind == 2)
        return bMember ? 30400 : 38000;
    return -1;
}

} // namespace

CTestSafeBox::CTestSafeBox()
{
    // Held by a shared pointer so that copies of the function draw from one sequence instead of
    // each repeating it. The range leaves -1 free to mean that no challenge is open.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    m_challenges = [engine] { return static_cast<int>(std::uniform_int_distribution<int>(0, 99999999)(*engine)); };
}

// Held results are dropped, not delivered. The challenge source is kept, so its sequence runs on.
void CTestSafeBox::Reset()
{
    m_accounts.clear();
    m_cues.clear();
    m_bAnonymous = false;
    m_bHoldResult = false;
    m_held.clear();
    m_pushes.clear();
    m_log.clear();
}

// Adds the password's groups of four digits and the two halves of the challenge. For "123456" and
// 50001234 that is 1234 + 56 + 5000 + 1234 = 7524. A short last group counts as the number it
// spells. The largest sum is 6 * 9999 = 59994, so an int holds it.
int CTestSafeBox::ExpectedResponse(const std::string& strDigits, int nChallenge)
{
    int nSum = 0;
    for (size_t i = 0; i < strDigits.size() && i < 16; i += 4)
        nSum += atoi(strDigits.substr(i, 4).c_str());
    return nSum + nChallenge / 10000 + nChallenge % 10000;
}

std::string CTestSafeBox::MaskedBodyHex(int nId, const uint8_t* pBody, int nLength)
{
    std::string hex = ToHex(pBody, nLength > 0 ? static_cast<size_t>(nLength) : 0);
    // Offsets of the response in a withdrawal and of the password in a purchase. A byte is two hex
    // digits, so offset 24 is character 48 and the four bytes are eight characters.
    const int nOffset = nId == 200041 ? 24 : nId == 401404 ? 28 : -1;
    if (nOffset >= 0 && nLength >= nOffset + 4)
        hex.replace(static_cast<size_t>(nOffset) * 2, 8, "********");
    return hex;
}

std::string CTestSafeBox::MaskedControlLine(const std::string& strLine)
{
    std::string out = strLine;
    // The search goes on one character after each hit, so every password in the line is masked. A
    // value gets four stars whatever its length and an empty one stays empty.
    for (size_t at = out.find("password="); at != std::string::npos; at = out.find("password=", at + 1)) {
        size_t from = at + 9, to = out.find_first_of(" \t", from);
        if (to == std::string::npos)
            to = out.size();
        out.replace(from, to - from, to > from ? "****" : "");
    }
    return out;
}

// The pointer leads into m_accounts, so changes through it are kept; it must not be held across
// Reset.
CTestSafeBox::Account* CTestSafeBox::Find(int nUserId)
{
    auto it = m_accounts.find(nUserId);
    return it == m_accounts.end() ? nullptr : &it->second;
}

// The sender's own id wins over the one in the body, which counts only while the sender's is 0.
int CTestSafeBox::UserOf(const Sender& sender, const uint8_t* pBody, int nLength, int nOffset) const
{
    return sender.nUserId != 0 ? sender.nUserId : IntAt(pBody, nLength, nOffset);
}

// A challenge is good for one try: it is cleared before the comparison, so a wrong response uses
// it up too and the next try needs a new 200043. Without a password any response passes.
bool CTestSafeBox::TakeResponse(Account& a, int nResponse)
{
    if (a.strPassword.empty())
        return true;
    const int nChallenge = a.nChallenge;
    a.nChallenge = -1;
    return nChallenge >= 0 && nResponse == ExpectedResponse(a.strPassword, nChallenge);
}

// False means the request isn't handled here: another id or a user without an account. True means
// reply is filled, except for a purchase, whose outcome comes as a push.
bool CTestSafeBox::Request(const Sender& sender, int nId, const uint8_t* pBody, int nLength, Reply& reply)
{
    reply = Reply();
    if (nId == 401404)
        return BuyProp(sender, pBody, nLength);
    if (nId != 200040 && nId != 200041 && nId != 200042 && nId != 200043)
        return false;
    const int nUser = UserOf(sender, pBody, nLength, 0);
    Account* a = Find(nUser);
    if (a == nullptr)
        return false;
    // A cue answers in place of the real handling, so no silver moves and no challenge is spent.
    // It is looked up after the account, so a user without one doesn't use it up.
    auto cue = m_cues.find(nId);
    if (cue != m_cues.end()) {
        reply.nCode = cue->second.nCode;
        // 60095 carries two 64-bit figures; every other code 32-bit ints.
        for (int64_t v : cue->second.values) {
            const size_t nAt = reply.body.size();
            // Values are appended one after another: two of them make 16 bytes for 60095 and 8 for
            // another code, where each is cut to its low 32 bits.
            reply.body.resize(nAt + (reply.nCode == 60095 ? 8 : 4));
            if (reply.nCode == 60095)
                memcpy(reply.body.data() + nAt, &v, 8);
            else
                PutInt(reply.body, nAt, static_cast<int32_t>(v));
        }
        // A cue serves one request. The log line below reads the code from reply because the cue
        // is gone by then.
        m_cues.erase(cue);
        m_log.push_back("safebox user=" + std::to_string(nUser) + " id=" + std::to_string(nId) +
                        " cued code=" + std::to_string(reply.nCode));
        return true;
    }
    switch (nId) {
    case 200043:
        if (a->strPassword.empty()) {
            reply.nCode = 60000;
        } else {
            // A challenge set by the control command is used once, then random ones follow. Asking
            // again replaces the open challenge, so a response to the earlier one no longer fits.
            a->nChallenge = a->nNextChallenge >= 0 ? a->nNextChallenge : m_challenges();
            a->nNextChallenge = -1;
            reply.body.assign(kChallengeAnswerSize, 0);
            PutInt(reply.body, 0, a->nChallenge);
        }
        m_log.push_back("safebox user=" + std::to_string(nUser) + " challenge " +
                        (a->strPassword.empty() ? "none" : "handed out"));
        return true;
    case 200040:
        reply.body.assign(kOpenAnswerSize, 0);
        PutInt(reply.body, 4, a->nBox);
        return true;
    // Only 200041 and 200042 are left here.
    default:
        return Transfer(sender, nId, pBody, nLength, reply);
    }
}

bool CTestSafeBox::Transfer(const Sender& sender, int nId, const uint8_t* pBody, int nLength, Reply& reply)
{
    const int nUser = UserOf(sender, pBody, nLength, 0);
    // Request has already found this account with the same sender, body and offset, so Find can't
    // return null. Another caller would have to check first.
    Account& a = *Find(nUser);
    const bool bDeposit = nId == 200042;
    const char* pszWhat = bDeposit ? "deposit" : "withdraw";
    std::string strLine = "safebox user=" + std::to_string(nUser) + " " + pszWhat;
    if (nLength < kTransferSize) {
        reply.nCode = 60005;
        m_log.push_back(strLine + " short body");
        return true;
    }
    const int nAmount = IntAt(pBody, nLength, 20);
    // Only withdrawals need a response. It is checked before the amount, so a withdrawal refused
    // for its amount has still spent the challenge.
    if (!bDeposit && !TakeResponse(a, IntAt(pBody, nLength, 24))) {
        reply.nCode = 1011;
        m_log.push_back(strLine + " amount=" + std::to_string(nAmount) + " wrong response");
        return true;
    }
    const int nFrom = bDeposit ? a.nSilver : a.nBox;
    // The whole balance may be moved, but not zero or a negative amount, which would turn the
    // transfer round.
    if (nAmount <= 0 || nAmount > nFrom) {
        reply.nCode = 60005;
        m_log.push_back(strLine + " amount=" + std::to_string(nAmount) + " refused");
        return true;
    }
    if (bDeposit) {
        a.nSilver -= nAmount;
        a.nBox += nAmount;
    } else {
        a.nBox -= nAmount;
        a.nSilver += nAmount;
    }
    m_log.push_back(strLine + " amount=" + std::to_string(nAmount) + " moved");
    // 211420: 0 user, 4 chair, 8 kind (1 withdraw, 2 deposit), 12 amount, 16 silver now.
    Push push;
    push.nConnection = sender.nConnection;
    push.bTable = sender.nTable >= 0;
    push.nTable = sender.nTable;
    push.nId = 211420;
    push.body.assign(28, 0);
    PutInt(push.body, 0, nUser);
    // The chair is the one the client wrote into its request.
    PutInt(push.body, 4, IntAt(pBody, nLength, 16));
    PutInt(push.body, 8, bDeposit ? 2 : 1);
    PutInt(push.body, 12, nAmount);
    // Read after the move, so this is the new balance. Bytes 20 to 27 stay zero.
    PutInt(push.body, 16, a.nSilver);
    m_pushes.push_back(std::move(push));
    return true;
}

bool CTestSafeBox::BuyProp(const Sender& sender, const uint8_t* pBody, int nLength)
{
    const int nUser = UserOf(sender, pBody, nLength, 4);
    Account* a = Find(nUser);
    // From here on the body has all its 324 bytes; PushBuyResult relies on that when it reads with
    // the full size as length.
    if (a == nullptr || nLength < kPropBuySize)
        return false;
    const int nKind = IntAt(pBody, nLength, 24);
    std::string strLine = "safebox user=" + std::to_string(nUser) + " buy kind=" + std::to_string(nKind);
    const bool bWatcher = sender.bWatcher || IntAt(pBody, nLength, 20) != 0;
    const char* pszRefusal = nullptr;
    // The order decides what a refusal costs. A watcher or an unknown kind is turned away before
    // the password is looked at, so an open challenge survives; too little silver is noticed after
    // it, when the challenge is spent.
    if (bWatcher) {
        pszRefusal = "旁观无法购买道具。";
    } else if (Price(nKind, a->bMember) < 0) {
        pszRefusal = "道具不存在。";
    } else if (!a->strPassword.empty()) {
        const int nPassword = IntAt(pBody, nLength, 28);
        // -1 is how a missing password arrives. TakeResponse isn't called for it, so the challenge
        // is cleared here.
        if (nPassword == -1) {
            a->nChallenge = -1;
            pszRefusal = "保护密码不能为空！";
        } else if (!TakeResponse(*a, nPassword)) {
            pszRefusal = "保护密码与登记的不匹配";
        }
    }
    if (pszRefusal == nullptr && a->nBox < Price(nKind, a->bMember))
        pszRefusal = "银子不够。";
    // erase returns how many entries it removed, so this both tests the cue and uses it up. The &&
    // keeps the cue for a later purchase when this one was refused already.
    if (pszRefusal == nullptr && m_cues.erase(401404))
        pszRefusal = "扣除支付金额失败，请重试！";
    if (pszRefusal != nullptr) {
        m_log.push_back(strLine + " refused");
        PushBuyResult(sender, pBody, false, pszRefusal, a->nScore, false);
        return true;
    }
    // The price comes out of the box, not the silver in hand: a member with 20000 in the box who
    // buys kind 1 keeps 5600.
    a->nBox -= Price(nKind, a->bMember);
    a->nScore = nKind == 1 ? 0 : 30;
    m_log.push_back(strLine + " bought box=" + std::to_string(a->nBox) + " score=" + std::to_string(a->nScore));
    // A success is marked for the whole table unless anonymous is on; a refusal goes without the
    // table mark.
    PushBuyResult(sender, pBody, true, "购买成功。", a->nScore, !m_bAnonymous);
    return true;
}

void CTestSafeBox::PushBuyResult(const Sender& sender, const uint8_t* pBody, bool bSuccess, const char* pszText,
                                 int nScore, bool bTable)
{
    Push push;
    push.nConnection = sender.nConnection;
    push.bTable = bTable && sender.nTable >= 0;
    push.nTable = sender.nTable;
    push.nId = 401404;
    push.body.assign(kPropBuySize, 0);
    // These four fields are copied back from the request as they came.
    PutInt(push.body, 4, IntAt(pBody, kPropBuySize, 4));
    PutInt(push.body, 16, IntAt(pBody, kPropBuySize, 16));
    PutInt(push.body, 24, IntAt(pBody, kPropBuySize, 24));
    PutInt(push.body, 36, IntAt(pBody, kPropBuySize, 36));
    PutInt(push.body, 40, bSuccess ? 1 : 0);
    // The body is zeroed and one byte is left out of the copy, so even a text that is too long
    // ends with a zero.
    strncpy(reinterpret_cast<char*>(push.body.data() + 44), pszText, kBuyTextSize - 1);
    PutInt(push.body, 300, nScore);
    // The account is the one the body names at 4; without one the level text and id stay zero.
    if (const Account* a = Find(IntAt(pBody, kPropBuySize, 4))) {
        strncpy(reinterpret_cast<char*>(push.body.data() + 304), a->strLevel.c_str(), kLevelTextSize - 1);
        PutInt(push.body, 320, a->nLevelId);
    }
    // Holds back one result, refusals included, then switches itself off. The purchase itself has
    // already taken effect; only its news waits for the release command.
    if (m_bHoldResult) {
        m_bHoldResult = false;
        m_log.push_back("safebox user=" + std::to_string(IntAt(pBody, kPropBuySize, 4)) + " result held");
        m_held.push_back(std::move(push));
        return;
    }
    m_pushes.push_back(std::move(push));
}

std::string CTestSafeBox::Describe(int nUserId, const Account& a) const
{
    return "ok user=" + std::to_string(nUserId) + " box=" + std::to_string(a.nBox) +
           " silver=" + std::to_string(a.nSilver) + " score=" + std::to_string(a.nScore) +
           " member=" + std::to_string(a.bMember ? 1 : 0) + " password=" + (a.strPassword.empty() ? "none" : "set");
}

// safebox USER [box=N] [silver=N] [score=N] [member=0|1] [password=DIGITS|-] [challenge=N]
// safebox cue 200041|200042|200043|200040 CODE [VALUE...]
// safebox cue 401404 deduct
// safebox anonymous on|off
std::string CTestSafeBox::Command(const std::vector<std::string>& w)
{
    int a, b;
    // With fewer than three words, cue falls through to the user branch, where it isn't a number
    // and gives the usage error.
    if (w.size() >= 3 && w[0] == "cue" && ToInt(w[1], a)) {
        if (a == 401404 && w.size() == 3 && w[2] == "deduct") {
            // Only the cue's presence counts for a purchase; its code and values aren't read.
            m_cues[a] = Cue();
            return "ok";
        }
        if (a == 401404 && w.size() == 3 && w[2] == "hold") {
            m_bHoldResult = true;
            return "ok";
        }
        if ((a == 200040 || a == 200041 || a == 200042 || a == 200043) && ToInt(w[2], b)) {
            Cue cue;
            cue.nCode = b;
            for (size_t i = 3; i < w.size(); ++i) {
                int64_t v;
                // All values are read before the cue is stored, so a bad one leaves an earlier cue
                // for this id in place.
                if (!ToInt64(w[i], v))
                    return "error bad value " + w[i];
                cue.values.push_back(v);
            }
            m_cues[a] = cue;
            return "ok";
        }
        return "error safebox cue ID CODE [VALUE...] | cue 401404 deduct|hold";
    }
    if (w.size() == 1 && w[0] == "release") {
        const size_t n = m_held.size();
        // Released results go behind pushes already waiting and keep their own order.
        for (Push& p : m_held)
            m_pushes.push_back(std::move(p));
        m_held.clear();
        return "ok released " + std::to_string(n);
    }
    if (w.size() == 2 && w[0] == "anonymous" && (w[1] == "on" || w[1] == "off")) {
        m_bAnonymous = w[1] == "on";
        return "ok";
    }
    // User 0 is refused because UserOf takes 0 as no user.
    if (w.empty() || !ToInt(w[0], a) || a == 0)
        return "error safebox USER [box=N] [silver=N] [score=N] [member=0|1] [password=DIGITS|-] [challenge=N]";
    if (w.size() == 1) {
        const Account* p = Find(a);
        return p ? Describe(a, *p) : "error no safe box for " + w[0];
    }
    // The fields are changed on a copy that is stored only after the last word, so an error in any
    // word leaves the account untouched and creates none.
    Account next = m_accounts.count(a) ? m_accounts[a] : Account();
    for (size_t i = 1; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        // Without an equals sign the whole word is the key and the value is empty, which fails for
        // password and the number fields.
        const std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
        int n = 0;
        if (key == "level") {
            // Level is a text, so it is handled before the number parsing below. Fifteen bytes and
            // a zero fill the 16-byte field.
            if (!UnescapeText(value, next.strLevel) || next.strLevel.size() >= kLevelTextSize)
                return "error the level is a text of at most 15 bytes";
            continue;
        }
        if (key == "password" && (value == "-" || AllDigits(value))) {
            next.strPassword = value == "-" ? "" : value;
            // A response worked out for the old password must not count for the new one.
            next.nChallenge = -1;
        } else if (key == "password") {
            // Reached only when the test above refused the value.
            return "error the password is 1 to 16 digits, or -";
        } else if (!ToInt(value, n)) {
            // The parse is itself a condition: it fills n for the branches below. An unknown key
            // with a value that isn't a number is therefore reported as a bad value, not a bad
            // field.
            return "error bad value for " + key;
        } else if (key == "box" && n >= 0) {
            next.nBox = n;
        } else if (key == "silver" && n >= 0) {
            next.nSilver = n;
        } else if (key == "score") {
            next.nScore = n;
        } else if (key == "member" && (n == 0 || n == 1)) {
            next.bMember = n == 1;
        } else if (key == "levelid") {
            next.nLevelId = n;
        } else if (key == "challenge" && n >= 0 && n <= 99999999) {
            next.nNextChallenge = n;
        } else {
            return "error bad field " + w[i];
        }
    }
    m_accounts[a] = next;
    return Describe(a, next);
}

// Hands over the queue and leaves it empty, so each push is given out once. Held results aren't
// included until they are released.
std::vector<CTestSafeBox::Push> CTestSafeBox::TakePushes()
{
    std::vector<Push> out;
    out.swap(m_pushes);
    return out;
}

std::vector<std::string> CTestSafeBox::TakeLog()
{
    std::vector<std::string> out;
    out.swap(m_log);
    return out;
}
