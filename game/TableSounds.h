// CTableSounds: the table pane's file sounds. Names are relative to the
// sound base folder, the folder of the current skin's skin.ini ([SKIN]
// Path up to its last backslash); a Path without one gives the program's
// stand-in skin folder. GAMESET Silence, read at every sound, starts none.
// The media engine's CSoundPlayer plays them.
#pragma once

#include "AfxString.h"
#include "GameSettings.h"
#include "SoundPlayer.h"

class CTableSounds {
public:
    // Silence is read from these options at every sound.
    explicit CTableSounds(const TeskGameOptions& options) : m_options(options) {}
    virtual ~CTableSounds() = default;

    // The player's library (the pane's initial update) and its end.
    void Init() { m_player.Init(); }
    void Close();

    // The base folder from the [SKIN] Path file; the program folder's
    // "skins\skin1\" when the path holds no backslash.
    void SetSkinPath(LPCTSTR pszSkinIni, LPCTSTR pszExeDir);
    const CString& GetBaseFolder() const { return m_strBase; }

    // Plays base folder + name unless Silence is set.
    void PlaySoundFile(LPCTSTR pszName);
    BOOL SoundFileExists(LPCTSTR pszName);

protected:
    virtual void PlayPath(LPCTSTR pszPath) { m_player.Play(pszPath); }
    virtual BOOL PathExists(LPCTSTR pszPath);

private:
    const TeskGameOptions& m_options;
    CSoundPlayer m_player{50, 100};
    CString m_strBase;
};
