// AES rounds on the processor's AES instructions (AES-NI), for CZflAes,
// which calls them only after CPUID has shown the instructions. Round keys
// are the table cipher's (4 words per round; the decryption schedule in
// reverse with the inner keys through InvMixColumns), so both paths give
// the same bytes.
#pragma once

#include "AfxTypes.h"

// The 44 words of a 128-bit key's encryption schedule.
void ZflAesNiExpandKey128(const BYTE* pKey, DWORD* pEncKeys);
// The decryption schedule of an encryption schedule of nRounds rounds.
void ZflAesNiInverseKeys(const DWORD* pEncKeys, int nRounds, DWORD* pDecKeys);
// nBlocks blocks of 16 bytes; input and output may be the same.
void ZflAesNiEncryptBlocks(const DWORD* pEncKeys, int nRounds, const BYTE* pIn, BYTE* pOut, UINT nBlocks);
void ZflAesNiDecryptBlocks(const DWORD* pDecKeys, int nRounds, const BYTE* pIn, BYTE* pOut, UINT nBlocks);
