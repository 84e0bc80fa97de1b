// The audio library's (bass.dll) two entry sets as the sound player calls
// them. Every entry is stdcall, so each set has its own pointer types: the
// 2.x BASS_SampleLoad takes a 64-bit offset where 1.x takes 32 bits, and a
// wrong width leaves the callee reading length, max and flags one slot off.
#pragma once

#include "AfxTypes.h"

#include <cstdint>

#if defined(_WIN32)
#define BASSAPI __stdcall
#else
#define BASSAPI
#endif

namespace bass {

typedef BOOL(BASSAPI* InitV1)(int device, DWORD freq, DWORD flags, void* win);
typedef BOOL(BASSAPI* InitV2)(int device, DWORD freq, DWORD flags, void* win, const void* dsguid);
typedef BOOL(BASSAPI* NoArguments)();
typedef DWORD(BASSAPI* SampleLoadV1)(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max,
                                     DWORD flags);
typedef DWORD(BASSAPI* SampleLoadV2)(BOOL mem, const void* file, uint64_t offset, DWORD length, DWORD max,
                                     DWORD flags);
typedef DWORD(BASSAPI* SamplePlayEx)(DWORD sample, DWORD start, int freq, int volume, int pan, BOOL loop);
typedef DWORD(BASSAPI* SampleGetChannel)(DWORD sample, BOOL onlyNew);
typedef BOOL(BASSAPI* ChannelPlay)(DWORD channel, BOOL restart);

} // namespace bass

// The entries of each set that the player calls (the others are never
// called, so they are not looked up).
struct BassEntries1 {
    bass::SamplePlayEx pfnSamplePlayEx;
    bass::InitV1 pfnInit;
    bass::NoArguments pfnStart;
    bass::SampleLoadV1 pfnSampleLoad;
    bass::NoArguments pfnStop;
    bass::NoArguments pfnFree;
};

struct BassEntries2 {
    bass::InitV2 pfnInit;
    bass::NoArguments pfnStart;
    bass::SampleLoadV2 pfnSampleLoad;
    bass::SampleGetChannel pfnSampleGetChannel;
    bass::ChannelPlay pfnChannelPlay;
    bass::NoArguments pfnStop;
    bass::NoArguments pfnFree;
};
