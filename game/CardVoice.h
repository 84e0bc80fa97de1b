// The card voices and effect sounds of a play or a pass, as file names
// below the sound base folder: which voice names the play, when a beating
// phrase or a bomb's cry stands in for it, the sound of a hand played out,
// and the silence at a seat's first play down to ten cards. Portable and
// pure: the random picks come from the caller.
#pragma once

#include "AfxString.h"

#include <vector>

// The random picks among alternative voices (RandomBelow at the table).
class IVoiceRandom {
public:
    virtual ~IVoiceRandom() = default;
    // 0 .. n - 1 for n > 0.
    virtual int Below(int n) = 0;
};

// The table's picks: the rules' RandomBelow, seeded from the clock's second.
class CRulesVoiceRandom : public IVoiceRandom {
public:
    int Below(int n) override;
};

// Voice folders: 0 male, 1 female; VOICE_NONE plays "CardSound\" + name.
enum { VOICE_MALE = 0, VOICE_FEMALE = 1, VOICE_NONE = -1 };

// A player's voice from the sex of the chair's record: 0 (or no record)
// male, any other value female.
int VoiceSexOf(int nRecordSex);

// "CardSound\" + "FemaleSound\female_" (1), "MaleSound\" (0) or nothing
// (VOICE_NONE) + name + ".mp3"; empty for any other sex.
CString VoiceFile(LPCTSTR pszName, int nSex);

// The voice name that names a play (type, count, value); empty when the
// type has none. Bombs pick "Boom" or "Boom2".
CString PlayVoiceName(DWORD dwType, int nCount, int nValue, IVoiceRandom& random);

// The effect sound of a play's type and count ("Snd_..."); empty for none.
CString PlayEffectName(DWORD dwType, int nCount);

// One play shown at the table.
struct CardVoicePlay {
    DWORD dwType;      // the play's recognised type
    int nCount;        // cards played
    int nValue;        // the play's value
    int nCardsLeft;    // the seat's cards after the play
    DWORD dwBeatType;  // type of the play it had to beat, 0 for none
    BOOL bLead;
};

// The files a play sounds, in order. bTenCardsMark is the seat's mark: the
// first play that leaves 1 to 10 cards sets it and sounds nothing. With
// SilenceForCard only "throw" and the effect sound.
std::vector<CString> CardVoiceFiles(const CardVoicePlay& play, int nSex, BOOL bSilenceForCard,
                                    BOOL& bTenCardsMark, IVoiceRandom& random);

// The file of a pass: "pass" with SilenceForCard, else one of "yaobuqi",
// "guo", "buyao" in the player's voice.
CString PassVoiceFile(int nSex, BOOL bSilenceForCard, IVoiceRandom& random);
