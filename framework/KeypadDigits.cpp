#include "KeypadDigits.h"

#include "SafeBoxValues.h"
#include "Util.h"
#include "ZflSystem.h"

#include <cstring>

void KeypadRandomBytes(unsigned char* pBytes, int nCount)
{
    // A version-4 UUID fixes the version nibble of byte 7 and the variant
    // bits of byte 8; the other fourteen bytes are random.
    while (nCount > 0) {
        unsigned char uuid[16];
        if (!RandomBytes(uuid, sizeof uuid)) {
            ZflSystemRandom(pBytes, static_cast<size_t>(nCount));
            return;
        }
        for (int i = 0; i < 16 && nCount > 0; ++i) {
            if (i == 7 || i == 8)
                continue;
            *pBytes++ = uuid[i];
            --nCount;
        }
        WipeSecret(uuid, sizeof uuid);
    }
}

int KeypadUniformBelow(int nBound, KeypadByteSource source)
{
    if (nBound <= 1)
        return 0;
    const int nLimit = 256 - 256 % nBound;
    for (;;) {
        unsigned char b;
        source(&b, 1);
        if (b < nLimit)
            return b % nBound;
    }
}

void ShuffleKeypadDigits(int anOrder[10], KeypadByteSource source)
{
    for (int i = 0; i < 10; ++i)
        anOrder[i] = i;
    for (int i = 9; i > 0; --i) {
        const int j = KeypadUniformBelow(i + 1, source);
        const int t = anOrder[i];
        anOrder[i] = anOrder[j];
        anOrder[j] = t;
    }
}

CKeypadDigits::CKeypadDigits()
{
    for (int i = 0; i < 10; ++i)
        m_anOrder[i] = i;
    std::memset(m_szTyped, 0, sizeof m_szTyped);
}

CKeypadDigits::~CKeypadDigits()
{
    Wipe();
}

int CKeypadDigits::DigitAt(int nButton) const
{
    return nButton >= 0 && nButton < 10 ? m_anOrder[nButton] : -1;
}

BOOL CKeypadDigits::Press(int nButton)
{
    const int nDigit = DigitAt(nButton);
    if (nDigit < 0 || m_nTyped >= kMaxTyped)
        return FALSE;
    m_szTyped[m_nTyped++] = static_cast<char>('0' + nDigit);
    return TRUE;
}

void CKeypadDigits::DeleteLast()
{
    if (m_nTyped > 0)
        m_szTyped[--m_nTyped] = 0;
}

CString CKeypadDigits::MaskedText() const
{
    return CString('*', m_nTyped);
}

int CKeypadDigits::Response(int nChallenge) const
{
    return ComputeChallengeResponse(m_szTyped, nChallenge);
}

void CKeypadDigits::Wipe()
{
    WipeSecret(m_szTyped, sizeof m_szTyped);
    m_nTyped = 0;
}

CRect KeypadButtonRect(int nIndex, int cx, int cy)
{
    const int x = (nIndex % 4) * ((cx - 164) / 3 + 34) + 14;
    const int y = (nIndex / 4) * ((cy - 170) / 2 + 34) + 56;
    return CRect(x, y, x + 34, y + 34);
}

CRect KeypadDisplayRect(int cx)
{
    return CRect(14, 12, cx - 14, 44);
}
