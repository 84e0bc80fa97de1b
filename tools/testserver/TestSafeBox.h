// The test server's safe boxes: per user the silver in the box, the silver
// carried, the score, the member flag and the protection password's digits,
// set and read on the control socket. It answers the challenge (200043),
// the box's balance (200040), deposits (200042) and withdrawals (200041),
// and the prop purchase (401404) for the users it knows; the requests of
// other users keep the server's plain answers. No sockets: the server
// hands it requests and sends what it asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CTestSafeBox {
public:
    // Who sent a request: the user of its enter-game request (0 when none
    // came), its table (-1 when none) and watcher flag.
    struct Sender {
        int nConnection = 0;
        int nUserId = 0;
        int nTable = -1;
        bool bWatcher = false;
    };
    struct Reply {
        int nCode = 10;
        std::vector<uint8_t> body;
    };
    // A notification: to the sender's connection, and with bTable to every
    // connection at table nTable.
    struct Push {
        int nConnection = 0;
        bool bTable = false;
        int nTable = -1;
        int nId = 0;
        std::vector<uint8_t> body;
    };

    CTestSafeBox();

    // True when this request is the safe box's: reply holds its answer.
    bool Request(const Sender& sender, int nId, const uint8_t* pBody, int nLength, Reply& reply);
    // "safebox ..." control lines (the words after "safebox"); answers the
    // reply text.
    std::string Command(const std::vector<std::string>& words);
    void Reset();

    std::vector<Push> TakePushes();
    std::vector<std::string> TakeLog();

    // Challenges from a source of the tests' choosing (random by default).
    void SetChallengeSource(std::function<int()> source) { m_challenges = std::move(source); }

    // What the server logs of a request body: the password field of 200041
    // (24) and of 401404 (28) masked.
    static std::string MaskedBodyHex(int nId, const uint8_t* pBody, int nLength);
    // A control line as the server logs it: the password's digits masked.
    static std::string MaskedControlLine(const std::string& strLine);

    // The response the server expects: the digits in groups of four summed,
    // plus challenge / 10000 and challenge % 10000.
    static int ExpectedResponse(const std::string& strDigits, int nChallenge);

private:
    struct Account {
        int nBox = 0;
        int nSilver = 0;
        int nScore = 0;
        bool bMember = false;
        std::string strPassword; // digits; empty: no protection password
        std::string strLevel;    // the level text a purchase's result carries
        int nLevelId = 0;
        int nNextChallenge = -1; // the next challenge to hand out (-1: random)
        int nChallenge = -1;     // handed out, not yet used
    };
    // An answer given once instead of the rules.
    struct Cue {
        int nCode = 0;
        std::vector<int64_t> values;
    };

    Account* Find(int nUserId);
    // The user a request is about: the connection's, else the body's.
    int UserOf(const Sender& sender, const uint8_t* pBody, int nLength, int nOffset) const;
    // Uses up the user's challenge; true when the response answers it.
    bool TakeResponse(Account& a, int nResponse);
    bool Transfer(const Sender& sender, int nId, const uint8_t* pBody, int nLength, Reply& reply);
    bool BuyProp(const Sender& sender, const uint8_t* pBody, int nLength);
    void PushBuyResult(const Sender& sender, const uint8_t* pBody, bool bSuccess, const char* pszText,
                       int nScore, bool bTable);
    std::string Describe(int nUserId, const Account& a) const;

    std::map<int, Account> m_accounts;
    std::map<int, Cue> m_cues;
    bool m_bAnonymous = false;
    // The next purchase's result waits for "safebox release".
    bool m_bHoldResult = false;
    std::vector<Push> m_held;
    std::function<int()> m_challenges;
    std::vector<Push> m_pushes;
    std::vector<std::string> m_log;
};
