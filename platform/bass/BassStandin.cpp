// The stand-in audio library (bass.dll) for tests: it plays nothing. Each
// entry appends one line with its arguments (a sample load also with the
// handle it answers) to the file named by
// BASS_STANDIN_LOG; BASS_STANDIN_FAIL names an entry ("BASS_Init",
// "BASS_Start") that then answers FALSE. Samples load only from a file it
// can open or from a memory block with bytes. Built three times: the 1.x
// entry set (BASS_V1), the 2.x set, and the 2.x set without
// BASS_ChannelPlay (BASS_NO_CHANNEL_PLAY).
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#define BASS_EXPORT extern "C" __attribute__((dllexport))

namespace {

// Samples and channels draw on one counter, and zero stays free to mean failure. The first
// successful load answers 65536 and a channel then taken from it 65537.
DWORD g_nextHandle = 0x10000;

// Opens and closes the file for each line, so nothing waits in a buffer when the program ends.
// Without a usable path or file the line is dropped and the entry's answer stays the same.
void Log(const char* pszFormat, ...)
{
    char line[1024];
    va_list args;
    va_start(args, pszFormat);
    // Two bytes are held back for the line end. n is the length the whole text would have, not
    // what fitted.
    int n = vsnprintf(line, sizeof(line) - 2, pszFormat, args);
    va_end(args);
    if (n < 0)
        return;
    // A text of 3000 characters gives n = 3000, which is cut to 1021. The line end then fills
    // positions 1021 and 1022 over the terminator, and 1023 bytes are written.
    if (n > static_cast<int>(sizeof(line)) - 3)
        n = sizeof(line) - 3;
    line[n++] = '\r';
    line[n++] = '\n';
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("BASS_STANDIN_LOG", path, MAX_PATH);
    // A value too long for path makes the call return the size it needs, so such a result means
    // path holds no usable text.
    if (length == 0 || length >= MAX_PATH)
        return;
    HANDLE f = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    DWORD done;
    WriteFile(f, line, static_cast<DWORD>(n), &done, nullptr);
    CloseHandle(f);
}

// The variable is read on each call, so the failing entry can change while the library stays
// loaded. The match covers the whole value and is case-sensitive.
bool Told(const char* pszEntry)
{
    char value[64];
    DWORD n = GetEnvironmentVariableA("BASS_STANDIN_FAIL", value, sizeof(value));
    return n > 0 && n < sizeof(value) && strcmp(value, pszEntry) == 0;
}

// Answers a new handle, or 0 without using up a number. A memory block is judged by its pointer
// and length alone. A file is opened but not read, and length plays no part for it.
DWORD LoadSample(BOOL mem, const void* file, DWORD length)
{
    if (mem)
        return file && length ? g_nextHandle++ : 0;
    HANDLE f = CreateFileA(static_cast<const char*>(file), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(f);
    return g_nextHandle++;
}

// The bytes of a memory block are no text, so its pointer must not reach %s.
const char* Name(BOOL mem, const void* file)
{
    return mem ? "<memory>" : static_cast<const char*>(file);
}

} // namespace

BASS_EXPORT BOOL WINAPI BASS_Start()
{
    Log("BASS_Start()");
    return !Told("BASS_Start");
}

BASS_EXPORT BOOL WINAPI BASS_Stop()
{
    Log("BASS_Stop()");
    return TRUE;
}

BASS_EXPORT BOOL WINAPI BASS_Free()
{
    Log("BASS_Free()");
    return TRUE;
}

BASS_EXPORT BOOL WINAPI BASS_SampleFree(DWORD sample)
{
    Log("BASS_SampleFree(%lu)", static_cast<unsigned long>(sample));
    return TRUE;
}

#if defined(BASS_V1)

// In a 32-bit build a WINAPI function removes its own arguments from the stack, so the parameter
// list must match what the caller pushes: four here, five in the 2.x set.
BASS_EXPORT BOOL WINAPI BASS_Init(int device, DWORD freq, DWORD flags, HWND win)
{
    Log("BASS_Init(%d, %lu, %lu, %p)", device, static_cast<unsigned long>(freq),
        static_cast<unsigned long>(flags), static_cast<void*>(win));
    return !Told("BASS_Init");
}

BASS_EXPORT DWORD WINAPI BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max,
                                         DWORD flags)
{
    // Loading comes before logging because the line ends with the handle.
    const DWORD sample = LoadSample(mem, file, length);
    Log("BASS_SampleLoad(%d, %s, %lu, %lu, %lu, 0x%lx) = %lu", mem, Name(mem, file),
        static_cast<unsigned long>(offset), static_cast<unsigned long>(length), static_cast<unsigned long>(max),
        static_cast<unsigned long>(flags), static_cast<unsigned long>(sample));
    return sample;
}

BASS_EXPORT DWORD WINAPI BASS_SamplePlayEx(DWORD sample, DWORD start, int freq, int volume, int pan, BOOL loop)
{
    Log("BASS_SamplePlayEx(%lu, %lu, %d, %d, %d, %d)", static_cast<unsigned long>(sample),
        static_cast<unsigned long>(start), freq, volume, pan, loop);
    return sample ? g_nextHandle++ : 0;
}

#else

BASS_EXPORT BOOL WINAPI BASS_Init(int device, DWORD freq, DWORD flags, HWND win, const GUID* dsguid)
{
    Log("BASS_Init(%d, %lu, %lu, %p, %p)", device, static_cast<unsigned long>(freq),
        static_cast<unsigned long>(flags), static_cast<void*>(win), static_cast<const void*>(dsguid));
    return !Told("BASS_Init");
}

// offset is 64 bits wide here and takes two stack slots in a 32-bit build, unlike the 1.x entry.
// %I64u is the Microsoft runtime's format for that width.
BASS_EXPORT DWORD WINAPI BASS_SampleLoad(BOOL mem, const void* file, uint64_t offset, DWORD length, DWORD max,
                                         DWORD flags)
{
    const DWORD sample = LoadSample(mem, file, length);
    Log("BASS_SampleLoad(%d, %s, %I64u, %lu, %lu, 0x%lx) = %lu", mem, Name(mem, file),
        static_cast<unsigned long long>(offset), static_cast<unsigned long>(length),
        static_cast<unsigned long>(max), static_cast<unsigned long>(flags), static_cast<unsigned long>(sample));
    return sample;
}

// onlyNew is logged but changes nothing: two calls for one sample give two channels.
BASS_EXPORT DWORD WINAPI BASS_SampleGetChannel(DWORD sample, BOOL onlyNew)
{
    Log("BASS_SampleGetChannel(%lu, %d)", static_cast<unsigned long>(sample), onlyNew);
    return sample ? g_nextHandle++ : 0;
}

#if !defined(BASS_NO_CHANNEL_PLAY)
// Without this export a lookup by name fails, which a caller meets earlier than an entry that
// answers FALSE.
BASS_EXPORT BOOL WINAPI BASS_ChannelPlay(DWORD channel, BOOL restart)
{
    Log("BASS_ChannelPlay(%lu, %d)", static_cast<unsigned long>(channel), restart);
    return channel != 0;
}
#endif

// Looked up by the 2.x set's users, never called by the client: each only
// logs its name.
#define BASS_UNUSED_ENTRY(name, result, ...)                                                                 \
    BASS_EXPORT result WINAPI name(__VA_ARGS__)                                                              \
    {                                                                                                        \
        Log(#name "()");                                                                                     \
        return 0;                                                                                            \
    }

BASS_EXPORT DWORD WINAPI BASS_GetVersion()
{
    Log("BASS_GetVersion()");
    return 0x02040000;
}
// The types after the result become unnamed parameters. No value is read, but in a 32-bit build
// they set how many bytes the entry removes from the stack.
BASS_UNUSED_ENTRY(BASS_StreamCreateFile, DWORD, BOOL, const void*, uint64_t, uint64_t, DWORD)
BASS_UNUSED_ENTRY(BASS_StreamFree, BOOL, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelGetInfo, BOOL, DWORD, void*)
BASS_UNUSED_ENTRY(BASS_ChannelFlags, DWORD, DWORD, DWORD, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelSetAttribute, BOOL, DWORD, DWORD, float)
BASS_UNUSED_ENTRY(BASS_ChannelGetAttribute, BOOL, DWORD, DWORD, float*)
BASS_UNUSED_ENTRY(BASS_ChannelIsSliding, BOOL, DWORD, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelGetData, DWORD, DWORD, void*, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelPause, BOOL, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelStop, BOOL, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelIsActive, DWORD, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelGetLength, uint64_t, DWORD, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelGetPosition, uint64_t, DWORD, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelSetPosition, BOOL, DWORD, uint64_t, DWORD)
BASS_UNUSED_ENTRY(BASS_ChannelSeconds2Bytes, uint64_t, DWORD, double)
BASS_UNUSED_ENTRY(BASS_ChannelBytes2Seconds, double, DWORD, uint64_t)

#endif
