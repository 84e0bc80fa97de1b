/*
 * Turns a play or a pass into the sound files to be heard, in playing order. CardVoiceFiles picks
 * a spoken name, a beating phrase or a bomb's cry, then adds the effect sound for the type and
 * count. Names stay bare until VoiceFile adds folder and extension, and an empty name means
 * silence. Random choices go through the caller's IVoiceRandom, and the seat's ten-card mark is
 * the only state carried from one play to the next.
 */
#include "CardVoice.h"

#include "GameHelpers.h"
#include "RulesTypes.h"
#include "TableRules.h"

namespace {

const char* const kFaceNames[] = {"J", "Q", "K", "A", "2"};  // values 9 .. 13

// Singles, pairs and triples by value; empty when the value has no voice.
CString SetVoiceName(int nValue, int nSize)
{
    // Rows are indexed by size less one, columns by small or big joker. The null row leaves three
    // jokers without a voice; a size outside 1..3 would read past the table.
    static const char* const kJokers[3][2] = {
        {"joker_xiao", "joker_da"}, {"joker_xiaodui", "joker_dadui"}, {nullptr, nullptr}};
    CString s;
    if (nValue >= 1 && nValue <= 8) {
        for (int i = 0; i < nSize; ++i) {
            CString digit;
            // Values 1 to 8 are the ranks 3 to 10, and the rank is repeated once per card: value 5
            // as a pair gives "77", value 8 gives "1010".
            digit.Format("%d", nValue + 2);
            s += digit;
        }
    } else if (nValue >= 9 && nValue <= 13) {
        for (int i = 0; i < nSize; ++i)
            s += kFaceNames[nValue - 9];
    } else if (nValue == SMALL_JOKER_VALUE || nValue == BIG_JOKER_VALUE) {
        if (const char* p = kJokers[nSize - 1][nValue - SMALL_JOKER_VALUE])
            s = p;
    }
    return s;
}

BOOL IsBomb(DWORD dwType) { return CTableRules::IsBombType(dwType); }

}  // namespace

int CRulesVoiceRandom::Below(int n) { return RandomBelow(n); }

int VoiceSexOf(int nRecordSex) { return nRecordSex == 0 ? VOICE_MALE : VOICE_FEMALE; }

CString VoiceFile(LPCTSTR pszName, int nSex)
{
    CString s("CardSound\\");
    if (nSex == VOICE_FEMALE)
        s += "FemaleSound\\female_";
    else if (nSex == VOICE_MALE)
        s += "MaleSound\\";
    else if (nSex != VOICE_NONE)
        return CString();
    return s + pszName + ".mp3";
}

CString PlayVoiceName(DWORD dwType, int nCount, int nValue, IVoiceRandom& random)
{
    switch (dwType) {
    case PLAY_SINGLE: return SetVoiceName(nValue, 1);
    case PLAY_PAIR: return SetVoiceName(nValue, 2);
    case PLAY_TRIPLE: return SetVoiceName(nValue, 3);
    case PLAY_STRAIGHT: return "shunzi";
    case PLAY_PAIRS_RUN: return "liandui";
    case PLAY_TRIPLES_RUN: return "feiji";
    case PLAY_BOMB:
    // Only bombs draw a random number here; the other types leave the sequence untouched.
    case PLAY_BOMB_RUN: return random.Below(2) == 0 ? "Boom" : "Boom2";
    case PLAY_JOKER_BOMB: return nCount == 4 ? "tianwangzha" : "wangzha";
    default: return CString();
    }
}

CString PlayEffectName(DWORD dwType, int nCount)
{
    switch (dwType) {
    case PLAY_STRAIGHT: return "Snd_abtsingle";
    case PLAY_PAIRS_RUN: return "Snd_abtcouple";
    case PLAY_TRIPLES_RUN: return "Snd_feiji";
    case PLAY_BOMB:
        // Four cards sound small, five middle, and any other count big.
        return nCount == 4 ? "Snd_bombsmall" : nCount == 5 ? "Snd_bombmiddle" : "Snd_bombbig";
    case PLAY_BOMB_RUN: return "Snd_bombbig";
    case PLAY_JOKER_BOMB: return nCount >= 4 ? "Snd_bombbig" : "Snd_bombmiddle";
    default: return CString();
    }
}

std::vector<CString> CardVoiceFiles(const CardVoicePlay& play, int nSex, BOOL bSilenceForCard,
    BOOL& bTenCardsMark, IVoiceRandom& random)
{
    std::vector<CString> files;
    auto voice = [&](const CString& name) {
        const CString file = name.IsEmpty() ? CString() : VoiceFile(name, nSex);
        if (!file.IsEmpty())
            files.push_back(file);
    };
    const DWORD t = play.dwType, p = play.dwBeatType;
    if (bSilenceForCard) {
        files.push_back(VoiceFile("throw", VOICE_NONE));
    } else {
        // This return also skips the effect sound. The mark is left alone in silent mode, so the
        // quiet play can still come after that mode is switched off.
        if (play.nCardsLeft >= 1 && play.nCardsLeft <= 10 && !bTenCardsMark) {
            bTenCardsMark = TRUE;
            return files;
        }
        // Going out with seven or more cards, unless by a bomb, is announced before the play
        // itself is named.
        if (play.nCardsLeft == 0 && play.nCount > 6 && !IsBomb(t))
            voice("taopai");
        // True when the beaten type has no bits above the lowest three; 0, meaning nothing to
        // beat, also passes, so an opening play is named.
        if (p == (p & 7)) {
            voice(PlayVoiceName(t, play.nCount, play.nValue, random));
        } else if (!IsBomb(t)) {
            // The repeated entry makes "daniyidian" come up in two of four picks.
            static const char* const kBeating[4] = {
                "dashang", "guanshang", "daniyidian", "daniyidian"};
            if (t != p || play.bLead)
                voice(PlayVoiceName(t, play.nCount, play.nValue, random));
            else
                voice(kBeating[random.Below(4)]);
        } else if (IsBomb(p) && !play.bLead) {
            // A bomb that beats a bomb gets one of "boomya0" to "boomya3" instead of its own name.
            CString s;
            s.Format("boomya%d", random.Below(4));
            voice(s);
        } else {
            voice(PlayVoiceName(t, play.nCount, play.nValue, random));
        }
    }
    // The effect follows the voice and is added in silent mode too.
    const CString effect = PlayEffectName(t, play.nCount);
    if (!effect.IsEmpty())
        files.push_back(VoiceFile(effect, VOICE_NONE));
    return files;
}

CString PassVoiceFile(int nSex, BOOL bSilenceForCard, IVoiceRandom& random)
{
    if (bSilenceForCard)
        return VoiceFile("pass", VOICE_NONE);
    static const char* const kPass[3] = {"yaobuqi", "guo", "buyao"};
    return VoiceFile(kPass[random.Below(3)], nSex);
}
