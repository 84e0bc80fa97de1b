// NotifyBody: a received notification's body with its length. Every read is
// bounded by the length: an int outside the body reads 0 and Has() says so,
// a text stops at its zero, at its field's end or at the body's end and is
// never longer than what arrived. Handlers and panes read bodies only
// through it.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <cstdint>

class NotifyBody {
public:
    NotifyBody() = default;
    NotifyBody(const void* pData, int nLength);

    const BYTE* Data() const { return m_pData; }
    int Length() const { return m_nLength; }
    // TRUE when nSize bytes at nOffset lie inside the body.
    bool Has(int nOffset, int nSize) const;
    bool HasInt(int nOffset) const { return Has(nOffset, 4); }

    // The int32 at a byte offset, 0 when the body does not hold it.
    int32_t Int(int nOffset) const;
    // The int32 at word index i (byte 4 * i).
    int32_t Word(int nIndex) const { return Int(4 * nIndex); }
    // The text at nOffset, at most nFieldSize bytes (-1: up to the body's
    // end); a text cut by the field or body end loses a split GBK
    // character. Empty when the offset lies outside the body.
    CString Text(int nOffset, int nFieldSize = -1) const;
    // Copies nSize bytes at nOffset; the part the body does not hold is
    // zeroed. Answers the bytes copied from the body.
    int CopyOut(int nOffset, void* pDest, int nSize) const;
    // The bytes from nOffset to the end (empty when none).
    NotifyBody From(int nOffset) const;

private:
    const BYTE* m_pData = nullptr;
    int m_nLength = 0;
};
