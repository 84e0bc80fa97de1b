// Values of the safe-box dialogs, without windows: the response to the
// server's challenge, typed silver amounts and calculation results, and the
// recent amounts kept under [DEPOSIT] Save and Take.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <vector>

// The response to a challenge: the password's digits cut into groups of
// four from the left (at most four groups, the last may be shorter), the
// groups' sum, plus challenge / 10000 and challenge % 10000. Only the first
// 16 digits count; other characters are skipped. At most 59994 for an
// 8-digit challenge, so it always fits the request's int.
int ComputeChallengeResponse(const char* pszDigits, int nChallenge);

// Wipes memory that held password digits or a response.
void WipeSecret(void* p, size_t n);

// A typed or listed amount of silver: decimal digits (blanks around them
// allowed, at most 29 characters), 1 to 2147483647. FALSE otherwise.
BOOL ParseSilverAmount(const char* pszText, int& nAmount);

// The calculation result typed into the protection-password dialog: 1 to 9
// digits and nothing else. FALSE otherwise.
BOOL ParseProtectResult(const char* pszText, int& nResult);

// The recent amounts of one key, oldest first, at most 16, each positive.
// The stored form is every amount in decimal followed by '|'.
class CRecentAmounts {
public:
    enum { kMaxAmounts = 16, kMaxTextLength = 1023 };

    // Keeps the valid amounts of the text in order (its first 100 parts;
    // zero, negative, out-of-range and non-numeric parts are dropped), the
    // newest 16 when there are more.
    void Load(const char* pszText);
    // Appends an amount that is positive and not yet listed, dropping the
    // oldest when 16 are listed. FALSE when nothing changed.
    BOOL Remember(int nAmount);
    CString Format() const;
    const std::vector<int>& Amounts() const { return m_amounts; }

private:
    std::vector<int> m_amounts;
};
