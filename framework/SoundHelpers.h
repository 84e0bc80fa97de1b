// WAV sounds through the system's sound calls: "sound" resources of the
// program (or of a module set for them) and files of the hall's sound folder
// (win32).
#pragma once

#include "AfxTypes.h"

// Plays the "sound" resource nId from memory, asynchronously, not
// interrupting a sound already playing.
void PlayResSound(UINT nId);
void PlayResSoundEx(UINT nId, UINT nFlags);
// Hall folder + "share\sound\" + folder + "\" + file.
void PlayHallSound(LPCTSTR pszFolder, LPCTSTR pszFile, UINT nFlags);
// The module whose resources PlayResSound searches (the program by default).
void SetSoundResourceModule(HMODULE hModule);
