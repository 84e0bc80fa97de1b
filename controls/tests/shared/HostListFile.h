// Host-list files as the hall keeps them, for tests and the test hall
// (target controls_test_shared): 64-byte records, each a host name
// zero-padded and enciphered with AES-128-ECB under the host-list key.
#pragma once

#include "ZflCodec.h"
#include "ZflKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// One record of the text's first 64 bytes.
inline std::vector<BYTE> HostListRecord(const std::string& text, const BYTE* pKey = ZflGetHostListKey())
{
    BYTE plain[64] = {};
    std::memcpy(plain, text.data(), std::min<size_t>(text.size(), sizeof plain));
    BYTE sealed[64 + 16] = {};
    UINT n = sizeof sealed;
    CZflCipher::CipherTransform(pKey, 128, plain, sizeof plain, sealed, &n, ZFL_METHOD_AES | ZFL_CODEC_ENCODE);
    return std::vector<BYTE>(sealed, sealed + 64);
}

// Writes the records, then nTail stray bytes; TRUE when the file was written.
inline bool WriteHostListFile(const std::string& path, const std::vector<std::string>& hosts, size_t nTail = 0,
                              const BYTE* pKey = ZflGetHostListKey())
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    for (const std::string& h : hosts) {
        const std::vector<BYTE> r = HostListRecord(h, pKey);
        std::fwrite(r.data(), 1, r.size(), f);
    }
    for (size_t i = 0; i < nTail; ++i)
        std::fputc('x', f);
    return std::fclose(f) == 0;
}
