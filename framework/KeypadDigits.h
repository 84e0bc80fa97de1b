// The shuffled digit keypads' state, without windows: the digit shown on
// each of the ten digit buttons, the digits typed so far (shown only as
// '*'), the response they give to a challenge, and the twelve buttons'
// places. The framework's keypad and the game's purchase keypad share it.
#pragma once

#include "AfxGeometry.h"
#include "AfxString.h"
#include "AfxTypes.h"

// Fills nCount bytes with random bytes; tests pass their own.
typedef void (*KeypadByteSource)(unsigned char* pBytes, int nCount);

// The system's random bytes as the shuffle takes them: the bytes of
// RandomBytes that a version-4 UUID leaves random (the system generator
// when the UUIDs are only locally unique).
void KeypadRandomBytes(unsigned char* pBytes, int nCount);

// A number in 0..nBound-1 (nBound 1..256) with every value equally likely:
// bytes at or above the largest multiple of nBound are drawn again.
int KeypadUniformBelow(int nBound, KeypadByteSource source);

// The digits 0..9 put in a random order (Fisher-Yates over uniform draws).
void ShuffleKeypadDigits(int anOrder[10], KeypadByteSource source = KeypadRandomBytes);

class CKeypadDigits {
public:
    enum { kMaxTyped = 16, kButtons = 12 };

    CKeypadDigits();
    ~CKeypadDigits();
    CKeypadDigits(const CKeypadDigits&) = delete;
    CKeypadDigits& operator=(const CKeypadDigits&) = delete;

    void Shuffle(KeypadByteSource source = KeypadRandomBytes) { ShuffleKeypadDigits(m_anOrder, source); }
    // The digit on digit button n (0..9), -1 for any other n.
    int DigitAt(int nButton) const;
    // Types the digit of button n while fewer than 16 are typed.
    BOOL Press(int nButton);
    void DeleteLast();
    int Count() const { return m_nTyped; }
    // One '*' per typed digit.
    CString MaskedText() const;
    // ComputeChallengeResponse of the typed digits.
    int Response(int nChallenge) const;
    // Forgets the typed digits, overwriting them.
    void Wipe();

private:
    int m_anOrder[10];
    char m_szTyped[kMaxTyped + 1];
    int m_nTyped = 0;
};

// The window size both keypads take when they open.
const int kKeypadWidth = 200;
const int kKeypadHeight = 220;

// Button n (0..11: ten digits, delete, OK) of a keypad whose client area is
// cx x cy: 34 x 34, rows of four below the display.
CRect KeypadButtonRect(int nIndex, int cx, int cy);
// The display above the buttons: at (14, 12), cx - 28 wide, 32 high.
CRect KeypadDisplayRect(int cx);
