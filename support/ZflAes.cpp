/*
 * Encrypts and decrypts 16-byte AES blocks, singly or as ECB runs, with lookup tables the compiler
 * computes from field arithmetic. AesSetKey has to succeed first: it fills the round count and
 * both key schedules, which the block and ECB methods then just read. Where the AES instructions
 * are built in, a process-wide switch and a CPUID test pick the path anew on a call. Both paths
 * share one schedule layout, so a key set on one path still works after a switch to the other.
 */
#include "ZflAes.h"

#include <atomic>
#include <cstring>

#ifdef ZFL_AESNI
#include "ZflAesNi.h"

#include <cpuid.h>
#endif

namespace {

// Doubles a field element: when the top bit is shifted out, 0x1B folds it back in. 0x57 gives
// 0xAE, 0x80 gives 0x1B.
constexpr BYTE XTime(BYTE b)
{
    return static_cast<BYTE>((b << 1) ^ ((b & 0x80) ? 0x1B : 0));
}

// Shift-and-add multiplication, with XOR as the addition. GfMul(0x53, 3) adds 0x53 and its double
// 0xA6 to get 0xF5.
constexpr BYTE GfMul(BYTE a, BYTE b)
{
    BYTE r = 0;
    while (b) {
        if (b & 1)
            r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

// The four te and td tables hold the same words rotated by 0 to 3 bytes, one table per row, so a
// round needs just lookups and XORs.
struct AesTables {
    BYTE sbox[256];
    BYTE inv[256];
    DWORD te[4][256];
    DWORD td[4][256];
    DWORD rcon[10];
};

// Tables in the little-endian column layout: byte 0 of a word is row 0.
constexpr AesTables BuildTables()
{
    AesTables t{};
    // Multiplicative inverses through powers of the generator 3.
    BYTE pow[256] = {};
    BYTE log[256] = {};
    BYTE x = 1;
    // The powers of 3 run through the 255 non-zero bytes once each before repeating, so log is
    // complete except for log[0], which has no meaning.
    for (int i = 0; i < 255; i++) {
        pow[i] = x;
        log[x] = static_cast<BYTE>(i);
        x = GfMul(x, 3);
    }
    for (int i = 0; i < 256; i++) {
        // Zero has no inverse and maps to itself. The modulo is for i = 1, whose log is 0: index
        // 255 is not filled, index 0 holds the right answer 1.
        BYTE inverse = i == 0 ? 0 : pow[(255 - log[i]) % 255];
        BYTE s = inverse;
        // XORs the inverse with its rotations by 1 to 4 bits. For i = 1 that gives 0x1F, and the
        // constant below makes it 0x7C.
        for (int k = 1; k <= 4; k++)
            s ^= static_cast<BYTE>((inverse << k) | (inverse >> (8 - k)));
        s ^= 0x63;
        t.sbox[i] = s;
        t.inv[s] = static_cast<BYTE>(i);
    }
    // A second loop, because the first fills inv in S-box order; td can be built only once inv is
    // complete.
    for (int i = 0; i < 256; i++) {
        BYTE s = t.sbox[i];
        // One S-box byte times the MixColumns factors 2, 1, 1, 3 for rows 0 to 3. For i = 0 the
        // byte is 0x63 and the word 0xA56363C6.
        DWORD e = static_cast<DWORD>(GfMul(s, 2)) | (static_cast<DWORD>(s) << 8) |
                  (static_cast<DWORD>(s) << 16) | (static_cast<DWORD>(GfMul(s, 3)) << 24);
        BYTE v = t.inv[i];
        DWORD d = static_cast<DWORD>(GfMul(v, 14)) | (static_cast<DWORD>(GfMul(v, 9)) << 8) |
                  (static_cast<DWORD>(GfMul(v, 13)) << 16) | (static_cast<DWORD>(GfMul(v, 11)) << 24);
        for (int k = 0; k < 4; k++) {
            t.te[k][i] = e;
            t.td[k][i] = d;
            // Rotating by a byte moves the contribution down one row, which makes the table for
            // the next input row.
            e = (e << 8) | (e >> 24);
            d = (d << 8) | (d >> 24);
        }
    }
    BYTE r = 1;
    // Ten constants cover the longest use: a 128-bit key takes ten, the longer keys fewer.
    for (int i = 0; i < 10; i++) {
        t.rcon[i] = r;
        r = XTime(r);
    }
    return t;
}

constexpr AesTables kT = BuildTables();
static_assert(kT.sbox[0] == 0x63 && kT.sbox[0x53] == 0xED && kT.inv[0x63] == 0, "AES S-box");

// Assembles the word byte by byte, so the pointer needs no alignment and the host's byte order
// plays no part.
inline DWORD Load(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

inline void Store(BYTE* p, DWORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

inline DWORD SubWord(DWORD v)
{
    return static_cast<DWORD>(kT.sbox[v & 0xFF]) | (static_cast<DWORD>(kT.sbox[(v >> 8) & 0xFF]) << 8) |
           (static_cast<DWORD>(kT.sbox[(v >> 16) & 0xFF]) << 16) |
           (static_cast<DWORD>(kT.sbox[v >> 24]) << 24);
}

// InvMixColumns of one round-key word, for the equivalent inverse cipher.
inline DWORD InvMixWord(DWORD v)
{
    // The S-box lookup cancels the inverse S-box inside td, which leaves just the multiplication
    // by 14, 9, 13 and 11.
    return kT.td[0][kT.sbox[v & 0xFF]] ^ kT.td[1][kT.sbox[(v >> 8) & 0xFF]] ^
           kT.td[2][kT.sbox[(v >> 16) & 0xFF]] ^ kT.td[3][kT.sbox[v >> 24]];
}

// Relaxed access is enough: the flag guards no other data, and a thread that sees the old value
// still gets the same bytes.
std::atomic<bool> g_bUseHardware(true);

#ifdef ZFL_AESNI
// The instructions are there and nobody has switched them off.
bool Hardware()
{
    return g_bUseHardware.load(std::memory_order_relaxed) && CZflAes::HardwareAvailable();
}
#endif

} // namespace

BOOL CZflAes::HardwareAvailable()
{
#ifdef ZFL_AESNI
    // A local static runs CPUID once, even when several threads arrive together. If leaf 1 is not
    // supported, the && stops before c and d are read.
    static const bool bAvailable = [] {
        unsigned a, b, c, d;
        return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_AES) && (d & bit_SSE2);
    }();
    return bAvailable;
#else
    return FALSE;
#endif
}

BOOL CZflAes::UseHardware(BOOL bUse)
{
    // The exchange sets the flag and fetches the old value in one step, so a caller can put it
    // back later.
    return g_bUseHardware.exchange(bUse != FALSE);
}

CZflAes::CZflAes() : m_nRounds(0), m_encKeys(), m_decKeys() {}

CZflAes::~CZflAes()
{
    std::memset(m_encKeys, 0, sizeof(m_encKeys));
    std::memset(m_decKeys, 0, sizeof(m_decKeys));
}

BOOL CZflAes::AesSetKey(const BYTE* pKey, int nBits)
{
    int nRounds;
    // The length picks the rounds, but whole words are read: 100 bits still take 16 key bytes, 161
    // to 192 take 24, 225 to 256 take 32. A refused call returns before any member changes, so an
    // earlier key stays in force.
    if (nBits > 96 && nBits <= 128)
        nRounds = 10;
    else if (nBits > 160 && nBits <= 192)
        nRounds = 12;
    else if (nBits > 224 && nBits <= 256)
        nRounds = 14;
    else
        return FALSE;
    if (pKey == nullptr)
        return FALSE;
    m_nRounds = nRounds;
#ifdef ZFL_AESNI
    if (Hardware()) {
        // Only the 128-bit schedule has an instruction version; the longer keys use the table
        // code, which writes the same words.
        if (nRounds == 10)
            ZflAesNiExpandKey128(pKey, m_encKeys);
        else
            ExpandEncryptionKeys(pKey, nRounds);
        ZflAesNiInverseKeys(m_encKeys, nRounds, m_decKeys);
        return TRUE;
    }
#endif
    ExpandEncryptionKeys(pKey, nRounds);
    // Decryption schedule: round keys in reverse order, the inner ones
    // through InvMixColumns.
    for (int r = 0; r <= nRounds; r++) {
        for (int c = 0; c < 4; c++) {
            DWORD w = m_encKeys[4 * (nRounds - r) + c];
            // The outer two keys stay as they are: the first is added before any InvMixColumns,
            // and the last round has none. With 10 rounds, words 0 to 3 come from encryption words
            // 40 to 43.
            m_decKeys[4 * r + c] = (r == 0 || r == nRounds) ? w : InvMixWord(w);
        }
    }
    return TRUE;
}

void CZflAes::ExpandEncryptionKeys(const BYTE* pKey, int nRounds)
{
    // 10, 12 and 14 rounds give 4, 6 and 8 key words and 44, 52 and 60 schedule words; 60 is the
    // size of the member arrays.
    const int nk = nRounds - 6;
    const int nWords = 4 * (nRounds + 1);
    for (int i = 0; i < nk; i++)
        m_encKeys[i] = Load(pKey + 4 * i);
    for (int i = nk; i < nWords; i++) {
        DWORD temp = m_encKeys[i - 1];
        // In this little-endian layout the right rotation by 8 is RotWord. The extra SubWord in
        // the branch below applies to 256-bit keys alone, halfway through each group of eight
        // words.
        if (i % nk == 0)
            temp = SubWord((temp >> 8) | (temp << 24)) ^ kT.rcon[i / nk - 1];
        else if (nk > 6 && i % nk == 4)
            temp = SubWord(temp);
        m_encKeys[i] = m_encKeys[i - nk] ^ temp;
    }
}

void CZflAes::AesEncryptBlock(const BYTE* pIn, BYTE* pOut) const
{
#ifdef ZFL_AESNI
    if (Hardware()) {
        ZflAesNiEncryptBlocks(m_encKeys, m_nRounds, pIn, pOut, 1);
        return;
    }
#endif
    const DWORD* rk = m_encKeys;
    // The whole block is in locals before anything is stored, so pIn and pOut may be the same.
    DWORD s0 = Load(pIn) ^ rk[0], s1 = Load(pIn + 4) ^ rk[1];
    DWORD s2 = Load(pIn + 8) ^ rk[2], s3 = Load(pIn + 12) ^ rk[3];
    for (int r = 1; r < m_nRounds; r++) {
        rk += 4;
        // ShiftRows is done by the choice of word: row 1 comes from the next column, row 2 from
        // the one after. The four results need the old state, hence the separate t variables.
        DWORD t0 = kT.te[0][s0 & 0xFF] ^ kT.te[1][(s1 >> 8) & 0xFF] ^ kT.te[2][(s2 >> 16) & 0xFF] ^ kT.te[3][s3 >> 24] ^ rk[0];
        DWORD t1 = kT.te[0][s1 & 0xFF] ^ kT.te[1][(s2 >> 8) & 0xFF] ^ kT.te[2][(s3 >> 16) & 0xFF] ^ kT.te[3][s0 >> 24] ^ rk[1];
        DWORD t2 = kT.te[0][s2 & 0xFF] ^ kT.te[1][(s3 >> 8) & 0xFF] ^ kT.te[2][(s0 >> 16) & 0xFF] ^ kT.te[3][s1 >> 24] ^ rk[2];
        DWORD t3 = kT.te[0][s3 & 0xFF] ^ kT.te[1][(s0 >> 8) & 0xFF] ^ kT.te[2][(s1 >> 16) & 0xFF] ^ kT.te[3][s2 >> 24] ^ rk[3];
        s0 = t0; s1 = t1; s2 = t2; s3 = t3;
    }
    rk += 4;
    // The final round has no MixColumns, so it takes plain S-box bytes instead of te.
    auto last = [](DWORD a, DWORD b, DWORD c, DWORD d) {
        return static_cast<DWORD>(kT.sbox[a & 0xFF]) | (static_cast<DWORD>(kT.sbox[(b >> 8) & 0xFF]) << 8) |
               (static_cast<DWORD>(kT.sbox[(c >> 16) & 0xFF]) << 16) | (static_cast<DWORD>(kT.sbox[d >> 24]) << 24);
    };
    Store(pOut, last(s0, s1, s2, s3) ^ rk[0]);
    Store(pOut + 4, last(s1, s2, s3, s0) ^ rk[1]);
    Store(pOut + 8, last(s2, s3, s0, s1) ^ rk[2]);
    Store(pOut + 12, last(s3, s0, s1, s2) ^ rk[3]);
}

void CZflAes::AesDecryptBlock(const BYTE* pIn, BYTE* pOut) const
{
#ifdef ZFL_AESNI
    if (Hardware()) {
        ZflAesNiDecryptBlocks(m_decKeys, m_nRounds, pIn, pOut, 1);
        return;
    }
#endif
    const DWORD* rk = m_decKeys;
    DWORD s0 = Load(pIn) ^ rk[0], s1 = Load(pIn + 4) ^ rk[1];
    DWORD s2 = Load(pIn + 8) ^ rk[2], s3 = Load(pIn + 12) ^ rk[3];
    for (int r = 1; r < m_nRounds; r++) {
        rk += 4;
        // Rows shift the other way than in encryption: row 1 comes from the previous column, s3
        // for column 0.
        DWORD t0 = kT.td[0][s0 & 0xFF] ^ kT.td[1][(s3 >> 8) & 0xFF] ^ kT.td[2][(s2 >> 16) & 0xFF] ^ kT.td[3][s1 >> 24] ^ rk[0];
        DWORD t1 = kT.td[0][s1 & 0xFF] ^ kT.td[1][(s0 >> 8) & 0xFF] ^ kT.td[2][(s3 >> 16) & 0xFF] ^ kT.td[3][s2 >> 24] ^ rk[1];
        DWORD t2 = kT.td[0][s2 & 0xFF] ^ kT.td[1][(s1 >> 8) & 0xFF] ^ kT.td[2][(s0 >> 16) & 0xFF] ^ kT.td[3][s3 >> 24] ^ rk[2];
        DWORD t3 = kT.td[0][s3 & 0xFF] ^ kT.td[1][(s2 >> 8) & 0xFF] ^ kT.td[2][(s1 >> 16) & 0xFF] ^ kT.td[3][s0 >> 24] ^ rk[3];
        s0 = t0; s1 = t1; s2 = t2; s3 = t3;
    }
    rk += 4;
    auto last = [](DWORD a, DWORD b, DWORD c, DWORD d) {
        return static_cast<DWORD>(kT.inv[a & 0xFF]) | (static_cast<DWORD>(kT.inv[(b >> 8) & 0xFF]) << 8) |
               (static_cast<DWORD>(kT.inv[(c >> 16) & 0xFF]) << 16) | (static_cast<DWORD>(kT.inv[d >> 24]) << 24);
    };
    Store(pOut, last(s0, s3, s2, s1) ^ rk[0]);
    Store(pOut + 4, last(s1, s0, s3, s2) ^ rk[1]);
    Store(pOut + 8, last(s2, s1, s0, s3) ^ rk[2]);
    Store(pOut + 12, last(s3, s2, s1, s0) ^ rk[3]);
}

void CZflAes::AesEcbEncrypt(const BYTE* pIn, UINT nLength, BYTE* pOut) const
{
    // 20 bytes make one whole block and a last one of 4 bytes and 12 zeros, 32 in all; 16 bytes
    // also make 32. The padding does not record its size, so the plain length has to travel
    // separately. In place, the tail is still intact when it is copied, because the whole blocks
    // end where it begins.
    UINT nWhole = nLength / 16 * 16;
    EncryptWholeBlocks(pIn, nWhole / 16, pOut);
    BYTE last[16] = {};
    if (nLength > nWhole)
        std::memcpy(last, pIn + nWhole, nLength - nWhole);
    AesEncryptBlock(last, pOut + nWhole);
}

BOOL CZflAes::AesEcbDecrypt(const BYTE* pIn, UINT nLength, BYTE* pOut) const
{
    // Refused before anything is written. Length 0 passes and writes nothing.
    if (nLength % 16 != 0)
        return FALSE;
#ifdef ZFL_AESNI
    if (Hardware()) {
        ZflAesNiDecryptBlocks(m_decKeys, m_nRounds, pIn, pOut, nLength / 16);
        return TRUE;
    }
#endif
    for (UINT i = 0; i < nLength; i += 16)
        AesDecryptBlock(pIn + i, pOut + i);
    return TRUE;
}

void CZflAes::EncryptWholeBlocks(const BYTE* pIn, UINT nBlocks, BYTE* pOut) const
{
#ifdef ZFL_AESNI
    // Passes the whole run in one call, which lets the instruction path work on eight blocks at a
    // time.
    if (Hardware()) {
        ZflAesNiEncryptBlocks(m_encKeys, m_nRounds, pIn, pOut, nBlocks);
        return;
    }
#endif
    for (UINT i = 0; i < nBlocks; i++)
        AesEncryptBlock(pIn + 16 * i, pOut + 16 * i);
}
