// CByteBuffer: the growable byte buffer the transport assembles and cuts
// messages in. Capacity grows in whole KiB and never shrinks.
#pragma once

#include "AfxTypes.h"

class CByteBuffer {
public:
    CByteBuffer() = default;
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
    virtual ~CByteBuffer();

    // Empties the buffer; a buffer without storage gets 1024 bytes.
    void ClearBuffer();
    UINT GetLength() const { return (UINT)(m_pEnd - m_pBegin); }
    UINT GetCapacity() const { return m_nCapacity; }
    BYTE* GetDataAt(UINT nOffset) const { return m_pBegin + nOffset; }

    // Both answer n, or 0 when the buffer cannot grow that far.
    UINT AppendBytes(const void* pSource, UINT n);
    UINT PrependBytes(const void* pSource, UINT n);

    // Remove up to n bytes from the front (n above the capacity: none);
    // answer the count removed.
    UINT DiscardFront(UINT n);
    UINT ReadFront(void* pDest, UINT n);

    // Grows to hold n bytes (rounded up to a multiple of 1024); answers the
    // new capacity, or 0 when it was large enough already.
    UINT ReserveBytes(UINT n);
    // Grows to n rounded up when n exceeds the length and the capacity;
    // answers the new capacity or 0.
    UINT AdjustCapacity(UINT n);

private:
    void Reallocate(UINT nCapacity);
    bool CanGrowBy(UINT n) const;

    BYTE* m_pBegin = nullptr;
    BYTE* m_pEnd = nullptr;
    UINT m_nCapacity = 0;
};
