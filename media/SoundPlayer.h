// CSoundPlayer: plays the game's sound files, through bass.dll when it lies
// in the program folder, else through sndPlaySound. A plain member of the
// table pane, used on the user-interface thread only:
//
//   CSoundPlayer m_sound;            // volume 50, level 100
//   OnInitialUpdate:  m_sound.Init();   (after the main window is set: the
//                                         library is given its handle)
//   any sound:        m_sound.Play(fullPath);
//   OnDestroy:        m_sound.CloseMusic(); m_sound.ClearReady();
//
// Play decides nothing about the game's silence settings: the caller does.
// Without the library the path goes to sndPlaySound, which plays RIFF WAVE
// content whatever the file's extension (MPEG audio stays silent); a missing
// file plays nothing, not the system's default sound.
#pragma once

#include "AfxTypes.h"

class CResourceManager;

class CSoundPlayer {
public:
    // sndPlaySound flags of the fallback: a file name, asynchronous, not
    // interrupting a sound already playing, no default sound.
    enum : UINT { FALLBACK_FLAGS = 0x20000 | 0x1 | 0x10 | 0x2 };

    // The process-wide resource manager, or the one given (tests).
    explicit CSoundPlayer(int nVolume = 50, int nLevel = 100, CResourceManager* pManager = nullptr);
    ~CSoundPlayer() = default;
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Loads the audio library; the player is ready when it loaded and started.
    void Init();
    void Play(LPCSTR pszPath);
    // Closes an open MCI music device ("close <alias>"); else nothing.
    void CloseMusic();
    void ClearReady() { m_bReady = FALSE; }

    BOOL IsReady() const { return m_bReady; }
    int GetVolume() const { return m_nVolume; }
    int GetLevel() const { return m_nLevel; }
    void SetMute(BOOL bMute) { m_bMute = bMute; }

private:
    CResourceManager& Manager() const;
    DWORD GetSample(LPCSTR pszPath);
    void PlaySample(DWORD dwSample);

    char m_szMciReply[260] = {};
    BOOL m_bMciOpen = FALSE;
    int m_nMusicStateA = 0, m_nMusicStateB = 0;
    int m_nVolume;
    int m_nLevel;
    BOOL m_bMute = FALSE;
    char m_szMciAlias[64] = {};
    BOOL m_bReady = FALSE;
    CResourceManager* m_pManager;
};
