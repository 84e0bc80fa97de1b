// The only file built with -maes -msse2 (and, on 32-bit Windows, whose
// threads may start with a 4-byte aligned stack, -mstackrealign), so no
// other code can pick up these instructions on a processor without them.
#include "ZflAesNi.h"

#include <emmintrin.h>
#include <wmmintrin.h>

namespace {

inline __m128i Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

inline void Store(void* p, __m128i v)
{
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// One step of the 128-bit schedule: the assist's top word is
// SubWord(RotWord(w3)) ^ rcon.
inline __m128i NextKey(__m128i key, __m128i assist)
{
    assist = _mm_shuffle_epi32(assist, 0xFF);
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    return _mm_xor_si128(key, assist);
}

struct Encrypt {
    static __m128i Round(__m128i b, __m128i k) { return _mm_aesenc_si128(b, k); }
    static __m128i Last(__m128i b, __m128i k) { return _mm_aesenclast_si128(b, k); }
};

struct Decrypt {
    static __m128i Round(__m128i b, __m128i k) { return _mm_aesdec_si128(b, k); }
    static __m128i Last(__m128i b, __m128i k) { return _mm_aesdeclast_si128(b, k); }
};

// Eight blocks at a time keep the AES unit busy; the rest one by one.
template <class Op>
void Blocks(const DWORD* pKeys, int nRounds, const BYTE* pIn, BYTE* pOut, UINT nBlocks)
{
    __m128i k[15];
    for (int r = 0; r <= nRounds; r++)
        k[r] = Load(pKeys + 4 * r);
    UINT i = 0;
    for (; i + 8 <= nBlocks; i += 8) {
        __m128i b[8];
        for (int j = 0; j < 8; j++)
            b[j] = _mm_xor_si128(Load(pIn + 16 * (i + j)), k[0]);
        for (int r = 1; r < nRounds; r++)
            for (int j = 0; j < 8; j++)
                b[j] = Op::Round(b[j], k[r]);
        for (int j = 0; j < 8; j++)
            Store(pOut + 16 * (i + j), Op::Last(b[j], k[nRounds]));
    }
    for (; i < nBlocks; i++) {
        __m128i b = _mm_xor_si128(Load(pIn + 16 * i), k[0]);
        for (int r = 1; r < nRounds; r++)
            b = Op::Round(b, k[r]);
        Store(pOut + 16 * i, Op::Last(b, k[nRounds]));
    }
}

} // namespace

void ZflAesNiExpandKey128(const BYTE* pKey, DWORD* pEncKeys)
{
    __m128i k = Load(pKey);
    Store(pEncKeys, k);
// The round constant must be an immediate.
#define ZFL_AESNI_STEP(i, rcon)                              \
    k = NextKey(k, _mm_aeskeygenassist_si128(k, rcon));      \
    Store(pEncKeys + 4 * (i), k);
    ZFL_AESNI_STEP(1, 0x01)
    ZFL_AESNI_STEP(2, 0x02)
    ZFL_AESNI_STEP(3, 0x04)
    ZFL_AESNI_STEP(4, 0x08)
    ZFL_AESNI_STEP(5, 0x10)
    ZFL_AESNI_STEP(6, 0x20)
    ZFL_AESNI_STEP(7, 0x40)
    ZFL_AESNI_STEP(8, 0x80)
    ZFL_AESNI_STEP(9, 0x1B)
    ZFL_AESNI_STEP(10, 0x36)
#undef ZFL_AESNI_STEP
}

void ZflAesNiInverseKeys(const DWORD* pEncKeys, int nRounds, DWORD* pDecKeys)
{
    Store(pDecKeys, Load(pEncKeys + 4 * nRounds));
    for (int r = 1; r < nRounds; r++)
        Store(pDecKeys + 4 * r, _mm_aesimc_si128(Load(pEncKeys + 4 * (nRounds - r))));
    Store(pDecKeys + 4 * nRounds, Load(pEncKeys));
}

void ZflAesNiEncryptBlocks(const DWORD* pEncKeys, int nRounds, const BYTE* pIn, BYTE* pOut, UINT nBlocks)
{
    Blocks<Encrypt>(pEncKeys, nRounds, pIn, pOut, nBlocks);
}

void ZflAesNiDecryptBlocks(const DWORD* pDecKeys, int nRounds, const BYTE* pIn, BYTE* pOut, UINT nBlocks)
{
    Blocks<Decrypt>(pDecKeys, nRounds, pIn, pOut, nBlocks);
}
