// Little-endian 32-bit fields of the wire formats, read and written byte by
// byte so that no alignment or host order is assumed.
#pragma once

#include "AfxTypes.h"

inline DWORD ZflGetU32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

inline LONG ZflGetI32(const BYTE* p)
{
    return static_cast<LONG>(ZflGetU32(p));
}

inline void ZflPutU32(BYTE* p, DWORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}
