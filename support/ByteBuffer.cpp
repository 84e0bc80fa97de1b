/*
 * Keeps the content at the start of one heap block, so adding or removing at the front moves the
 * remaining bytes. Growth goes through Reallocate, which replaces the block and makes pointers
 * from GetDataAt stale. Lengths stay within kMaxLength, so rounding a capacity up can't wrap.
 */
#include "ByteBuffer.h"

#include <cstring>

namespace {

const UINT kBlock = 1024;
// The largest length whose rounding up to a block still fits 32 bits.
const UINT kMaxLength = 0xFFFFFFFFu - (kBlock - 1);

UINT RoundUp(UINT n)
{
    return (n + (kBlock - 1)) / kBlock * kBlock;
}

} // namespace

CByteBuffer::~CByteBuffer()
{
    delete[] m_pBegin;
}

// nCapacity must cover the current length. The new block is allocated before the old one is freed,
// so a throwing new leaves the buffer as it was.
void CByteBuffer::Reallocate(UINT nCapacity)
{
    UINT nLength = GetLength();
    BYTE* p = new BYTE[nCapacity];
    if (nLength)
        std::memcpy(p, m_pBegin, nLength);
    delete[] m_pBegin;
    m_pBegin = p;
    m_pEnd = p + nLength;
    m_nCapacity = nCapacity;
}

bool CByteBuffer::CanGrowBy(UINT n) const
{
    // Subtracting avoids the overflow that adding n to the length could cause.
    return n <= kMaxLength - GetLength();
}

void CByteBuffer::ClearBuffer()
{
    m_pEnd = m_pBegin;
    AdjustCapacity(kBlock);
}

UINT CByteBuffer::ReserveBytes(UINT n)
{
    if (m_nCapacity >= n || n > kMaxLength)
        return 0;
    Reallocate(RoundUp(n));
    return m_nCapacity;
}

UINT CByteBuffer::AdjustCapacity(UINT n)
{
    if (n <= GetLength() || n > kMaxLength || RoundUp(n) <= m_nCapacity)
        return 0;
    Reallocate(RoundUp(n));
    return m_nCapacity;
}

UINT CByteBuffer::AppendBytes(const void* pSource, UINT n)
{
    if (n == 0 || !pSource || !CanGrowBy(n))
        return 0;
    // This may free the old block, so pSource must not point into this buffer.
    ReserveBytes(GetLength() + n);
    std::memcpy(m_pEnd, pSource, n);
    m_pEnd += n;
    return n;
}

UINT CByteBuffer::PrependBytes(const void* pSource, UINT n)
{
    if (n == 0 || !pSource || !CanGrowBy(n))
        return 0;
    ReserveBytes(GetLength() + n);
    std::memmove(m_pBegin + n, m_pBegin, GetLength());
    std::memcpy(m_pBegin, pSource, n);
    m_pEnd += n;
    return n;
}

UINT CByteBuffer::DiscardFront(UINT n)
{
    return ReadFront(nullptr, n);
}

UINT CByteBuffer::ReadFront(void* pDest, UINT n)
{
    if (n > m_nCapacity)
        return 0;
    UINT nLength = GetLength();
    if (n > nLength)
        n = nLength;
    if (n == 0)
        return 0;
    if (pDest)
        std::memcpy(pDest, m_pBegin, n);
    std::memmove(m_pBegin, m_pBegin + n, nLength - n);
    m_pEnd -= n;
    AdjustCapacity(GetLength());
    return n;
}
