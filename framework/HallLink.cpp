#include "HallLink.h"

#include "ZflCodec.h"

#include <cstdint>
#include <cstring>

const char HALL_FRAME_CLASS[] = "ZedoVidaFrame";

UINT HallBlockMinLength(DWORD dwKind)
{
    switch (dwKind) {
    case WM_GAME_CD_ENTER_DATA:
        // 444 (RoomBlock) + 176 (TableBlock) + 360 (level names) = 980.
        return 980; // room and table blocks and the level names, no records
    case WM_GAME_CD_WATCHER_JOIN:
    case WM_GAME_CD_PLAYER_INFO:
        return 320;
    case WM_GAME_CD_REMOVE_USER:
        return sizeof(HallRemoveUser);
    case WM_GAME_CD_HALL_DATA:
        return 16;
    case WM_GAME_CD_SIGN_ANSWER:
        return sizeof(HallSignAnswer);
    default:
        return 0;
    }
}

BOOL EncryptHallData(const BYTE* pKey, const void* pPlain, UINT nLength, std::vector<BYTE>& out)
{
    UINT nOut = 0;
    // This call without buffers only asks for the output length, which sizes both vectors.
    CZflCipher::CipherTransform(pKey, 128, nullptr, nLength, nullptr, &nOut, ZFL_METHOD_AES);
    out.assign(nOut, 0);
    // The input is copied into zeroed whole blocks, so the bytes after nLength are defined.
    std::vector<BYTE> padded(nOut, 0);
    if (nLength)
        std::memcpy(padded.data(), pPlain, nLength);
    return CZflCipher::CipherTransform(pKey, 128, padded.data(), nLength, out.data(), &nOut,
                                       ZFL_METHOD_AES | ZFL_CODEC_ENCODE);
}

BOOL DecryptHallBlock(const BYTE* pKey, DWORD dwKind, const void* pCipher, UINT nLength,
                      std::vector<BYTE>& plain)
{
    UINT nMin = HallBlockMinLength(dwKind);
    // A minimum of 0 marks a kind that is not taken. Both length rules apply: kind 1 needs 980
    // bytes, so 992 is the shortest length accepted.
    if (nMin == 0 || pCipher == nullptr || nLength < nMin || nLength % 16 != 0)
        return FALSE;
    plain.assign(nLength, 0);
    UINT nOut = 0;
    return CZflCipher::CipherTransform(pKey, 128, static_cast<const BYTE*>(pCipher), nLength, plain.data(),
                                       &nOut, ZFL_METHOD_AES | ZFL_CODEC_DECODE);
}

HallSignMatch MatchSignAnswer(const HallSignAnswer& answer, const std::vector<HallSignQuery*>& pending)
{
    // The address travels as 32 bits (all of it in the 32-bit client).
    const uint32_t nAddress = static_cast<uint32_t>(answer.nQuery);
    if (nAddress == 0)
        return {nullptr, false};
    // The received number is only compared with pending pointers, never dereferenced itself. With
    // a different user id the query is still returned, but its sign is not taken.
    for (HallSignQuery* p : pending) {
        if (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)) == nAddress)
            return {p, answer.nUserId == p->nUserId};
    }
    return {nullptr, false};
}
