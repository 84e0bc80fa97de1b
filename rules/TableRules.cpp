/*
 * Applies the rules of a card game with four chairs in two partnerships, chairs c and c + 2
 * together, where jokers may stand in for other cards. RecognizeCards folds a card list into
 * tallies, tries the kinds of play one after another and fills a PlayRecord, which ComparePlays
 * ranks against a second one. Recorded plays feed bomb counters per chair, and these or the play
 * itself raise the multipliers and bonus units. The Build methods copy that state into caller
 * buffers of fixed layout. Two wild-card flags steer the tests, the ranking and the bonuses, so
 * they must be set before a reset rebuilds the wild list.
 */
#include "TableRules.h"
#include "CardArray.h"
#include "GameHelpers.h"
#include "ProfileText.h"
#include "ZflSystem.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
const int MISSING_LIST_SIZE = 13 * 16;

std::string ProgramFile(const char* pName)
{
    const char* folder = ZflGetProgramFolder();
    return std::string(folder ? folder : "") + pName;
}
} // namespace

CTableRules::CTableRules(CRulesOwner* pOwner)
    : CTableRules(pOwner, -1, -1, 1, 4, RULE_NO_TWO_IN_RUN, 0, 3, CARD_COUNT, DECK_COUNT,
                  HAND_SIZE, 0, SUIT_FACE_TALLY_SIZE, TALLY_STRIDE, VALUE_TALLY_SIZE,
                  MIN_RUN_LENGTHS, 30, 99999, 2, 400, 0, 100)
{
}

CTableRules::CTableRules(CRulesOwner* pOwner, int nRoomID, int nTableNo, int nLevelBase,
                         int nChairCount, DWORD dwRuleOptions, int nKeptValue,
                         int nRequestLimit, int nCardCount, int nDecks, int nHandSize,
                         int nSetAside, int nSuitFaceSize, int nStride, int nValueSize,
                         const int32_t* pMinRunLengths, int nThrowTime, int nReported1,
                         int nReported2, int nBidHighLimit, int nBidLowLimit, int nDefaultBid)
    : CThrowCardLogic(nRoomID, nTableNo, nLevelBase, nChairCount, dwRuleOptions, nKeptValue,
                      nRequestLimit, nCardCount, nDecks, nHandSize, nSetAside, nSuitFaceSize,
                      nStride, nValueSize, pMinRunLengths, nThrowTime, nReported1, nReported2,
                      nBidHighLimit, nBidLowLimit, nDefaultBid),
      m_pOwner(pOwner),
      m_bBigJokersWild(FALSE),
      m_bAllJokersWild(FALSE)
{
    // These start values agree with the fallbacks in ReadSettings. The last two, the throw times,
    // are not read there, so a settings read leaves them at 30.
    m_Settings = RulesSettings{0, 0, 0, 2, 5, 1, 1, 30, 30};
    std::memset(m_nChairRecord, 0, sizeof(m_nChairRecord));
    m_nFirstThrowTime = 30;
    m_nSettleMultiplier = 0;
    m_nWelfareValue = 0;
    m_bShareSwitch = FALSE;
    m_nShareThreshold = 0;
    std::memset(m_nShareValue, 0, sizeof(m_nShareValue));
    m_szGiveFenPath[0] = '\0';
    // ResetRules tests this state, so it needs a value before the call. STALE makes the call read
    // the settings file; marking the result FRESH afterwards lets the first SetRuleVariant skip a
    // second read.
    m_eSettings = SETTINGS_STALE;
    ResetRules(1);
    m_eSettings = SETTINGS_FRESH;
}

CTableRules::~CTableRules() = default;

// With an owner present its hook decides the return value, and it runs after the reset so it sees
// the new state. Without one the base score multiplier just read is returned.
int CTableRules::Reset(int bFull)
{
    ResetRules(bFull);
    return m_pOwner ? m_pOwner->OnRulesReset(this) : m_Settings.nBaseScoreMul;
}

int CTableRules::ReadSetting(LPCSTR lpSection, LPCSTR lpKey, int nDefault)
{
    const std::string path = ProgramFile("Tesksvr.ini");
    return static_cast<int>(ZflGetProfileInt(lpSection, lpKey, nDefault, path.c_str()));
}

// The room number in decimal is the key, so room 12 looks up the entry "12" in the given section.
// Each setting therefore has its own section with one entry per room.
int CTableRules::ReadSetting(LPCSTR lpSection, int nDefault)
{
    char key[16];
    std::snprintf(key, sizeof(key), "%d", m_nRoomID);
    return ReadSetting(lpSection, key, nDefault);
}

// Loads the file text once and answers every lookup from it, unlike ReadSetting, which goes back
// to the profile function on each call. With bAll false only the two base score values are
// refreshed and the room switches keep what they had.
void CTableRules::ReadSettings(BOOL bAll)
{
    const CProfileText file(ProgramFile("Tesksvr.ini").c_str());
    char key[16];
    std::snprintf(key, sizeof(key), "%d", m_nRoomID);
    auto get = [&](LPCSTR lpSection, int nDefault) {
        return static_cast<int>(file.GetInt(lpSection, key, nDefault));
    };
    if (bAll) {
        m_Settings.nMobileRoom = get("MobileRoom", 0);
        m_Settings.nKickRoom = get("KickRoom", 0);
        m_Settings.nZuoPaiRoom = get("ZuoPaiRoom", 0);
        m_Settings.nZuoPaiBout1 = get("ZuoPaiBout1", 2);
        m_Settings.nZuoPaiBout2 = get("ZuoPaiBout2", 5);
    }
    m_Settings.nBaseScoreMin = get("basescoremin", 1);
    m_Settings.nBaseScoreMul = get("basescoremul", 1);
}

// Runs in two depths: a full reset also clears the totals and history that span several games,
// while the per-chair values, bomb counters and marker card start over each time. It must run
// after the wild flags are final, because RebuildWildList reads them.
void CTableRules::ResetRules(int bFull)
{
    ResetThrows(bFull);
    RebuildWildList();
    if (bFull) {
        std::memset(m_nLastDiff, 0, sizeof(m_nLastDiff));
        std::memset(m_nRunningTotal, 0, sizeof(m_nRunningTotal));
        std::memset(m_nExtraScore, 0, sizeof(m_nExtraScore));
        std::memset(m_nScoreHistory, 0, sizeof(m_nScoreHistory));
        std::memset(m_nHistoryTotal, 0, sizeof(m_nHistoryTotal));
        m_nReportedOne = 1;
        const std::string path = ProgramFile("GiveFen.ini");
        std::snprintf(m_szGiveFenPath, sizeof(m_szGiveFenPath), "%s", path.c_str());
        m_bShareSwitch = FALSE;
        m_nShareThreshold = 0;
        std::memset(m_nShareValue, 0, sizeof(m_nShareValue));
    }
    for (int c = 0; c < 4; ++c) {
        // Slot 0 holds the chair's own number, so the record still names its chair if the rows are
        // reordered. Slot 3 is not touched here and keeps its value across resets.
        m_nChairRecord[c][0] = c;
        m_nChairRecord[c][1] = 0;
        m_nChairRecord[c][2] = 0;
        // The neutral multiplier is 1, not 0. Partners start equal, and the bomb code later writes
        // both together, which keeps them equal.
        m_nMultiplier[c] = 1;
        m_nBonusUnits[c] = 0;
        m_nMemberChange[c] = 0;
    }
    std::memset(m_nBombCounters, 0, sizeof(m_nBombCounters));
    m_nRecordedMarkerCard = INVALID_OBJECT_ID;
    if (m_eSettings != SETTINGS_REUSE)
        ReadSettings(bFull);
    // The settings count as used up after one reset, so the next reset reads the file again. Only
    // the constructor turns this back into FRESH.
    m_eSettings = SETTINGS_STALE;
}

// Clears the cross-game totals as a full ResetRules does, but leaves the wild list, chair records,
// bomb counters and marker card as they are. It rereads all settings whatever m_eSettings says.
void CTableRules::ResetPartial()
{
    CTableLogic::ResetPartial();
    m_nDealStartChair = INVALID_OBJECT_ID;
    m_nFirstPlayerChair = INVALID_OBJECT_ID;
    std::memset(m_nLastDiff, 0, sizeof(m_nLastDiff));
    std::memset(m_nRunningTotal, 0, sizeof(m_nRunningTotal));
    std::memset(m_nExtraScore, 0, sizeof(m_nExtraScore));
    std::memset(m_nScoreHistory, 0, sizeof(m_nScoreHistory));
    std::memset(m_nHistoryTotal, 0, sizeof(m_nHistoryTotal));
    for (int c = 0; c < 4; ++c) {
        m_nMultiplier[c] = 1;
        m_nBonusUnits[c] = 0;
        m_nMemberChange[c] = 0;
    }
    ReadSettings(TRUE);
    m_eSettings = SETTINGS_STALE;
    m_nReportedOne = 1;
}

// Each joker index is listed twice because two decks are in play, giving two wild cards in the
// first variant and four in the second. If both flags were set, the big-joker variant would win.
void CTableRules::RebuildWildList()
{
    if (m_bBigJokersWild) {
        const int list[] = {BIG_JOKER_INDEX, BIG_JOKER_INDEX};
        SetWildList(list, 2);
    } else if (m_bAllJokersWild) {
        const int list[] = {SMALL_JOKER_INDEX, SMALL_JOKER_INDEX, BIG_JOKER_INDEX,
                            BIG_JOKER_INDEX};
        SetWildList(list, 4);
    } else {
        SetWildList(nullptr, 0);
    }
}

void CTableRules::SetRuleVariant(DWORD dwRoomOptions)
{
    // Both flags are cleared first so that a change of variant leaves no trace of the old one. If
    // the room options carry both bits, only the big jokers become wild.
    m_bBigJokersWild = FALSE;
    m_bAllJokersWild = FALSE;
    if (dwRoomOptions & ROOM_OPTION_BIG_JOKERS_WILD)
        m_bBigJokersWild = TRUE;
    else if (dwRoomOptions & ROOM_OPTION_ALL_JOKERS_WILD)
        m_bAllJokersWild = TRUE;
    // The settings the constructor has just read serve this reset too.
    if (m_eSettings == SETTINGS_FRESH)
        m_eSettings = SETTINGS_REUSE;
    // The flags have to be in place by now, since the full reset derives the wild list from them.
    Reset(1);
}

BOOL CTableRules::IsBombType(DWORD dwType)
{
    return (dwType & (PLAY_BOMB | PLAY_BOMB_RUN | PLAY_JOKER_BOMB)) != 0;
}

int CTableRules::GetCardSuit(int nCard) const
{
    if (nCard < 0 || nCard >= CARD_COUNT)
        return INVALID_OBJECT_ID;
    // Cards are numbered suit by suit with both decks together, 26 to a suit. Card 40 gives 40 /
    // 26 = 1, and the jokers from 104 upwards give 4.
    return nCard / 26;
}

int CTableRules::GetCardFace(int nCard) const
{
    if (nCard < 0 || nCard >= CARD_COUNT)
        return 0;
    // Jokers alternate small and big: an even number gives face 1, an odd one face 2. Plain cards
    // repeat every 13, so cards 0 and 13 are the two copies of one face in suit 0.
    if (nCard >= 104)
        return nCard % 2 == 0 ? 1 : 2;
    return nCard % 13 + 1;
}

// Maps a card to its slot in a value tally. Jokers are shifted by TALLY_STRIDE so that their faces
// 1 and 2 don't collide with plain faces 1 and 2. Slot 0 belongs to no real card, which lets the
// tests use 0 for "nothing found".
int CTableRules::GetCardValueIndex(int nCard) const
{
    if (nCard < 0 || nCard >= m_nCardCount)
        return 0;
    const int face = GetCardFace(nCard);
    return GetCardSuit(nCard) == JOKER_SUIT ? face + TALLY_STRIDE : face;
}

int CTableRules::CardSuit(int nCard) { return GetCardSuit(nCard); }
int CTableRules::CardFace(int nCard) { return GetCardFace(nCard); }

// Counts the jokers that may replace other cards in the current variant. When only the big jokers
// are wild, the small ones are ordinary cards and are left out; with no variant the count is 0,
// which turns off the joker branches of the callers.
int CTableRules::JokersWild(const int* pValueTally) const
{
    if (m_bAllJokersWild)
        return pValueTally[SMALL_JOKER_VALUE] + pValueTally[BIG_JOKER_VALUE];
    if (m_bBigJokersWild)
        return pValueTally[BIG_JOKER_VALUE];
    return 0;
}

// ---- tests ----------------------------------------------------------------

BOOL CTableRules::IsPair(const int* pValueTally)
{
    if (SumValueTally(pValueTally) != 2)
        return FALSE;
    if (LowestValueHolding(pValueTally, 2) != 0)
        return TRUE;
    const BOOL lone = LowestValueHolding(pValueTally, 1) != 0;
    const int jokers = JokersWild(pValueTally);
    // One plain card with one joker is a pair, and so are a small and a big joker together. Two
    // equal jokers have already passed the test for a value held twice.
    if (m_bAllJokersWild)
        return (lone && jokers == 1) || jokers == 2;
    if (m_bBigJokersWild)
        return lone && pValueTally[BIG_JOKER_VALUE] >= 1;
    return FALSE;
}

BOOL CTableRules::IsTriple(const int* pValueTally)
{
    if (SumValueTally(pValueTally) != 3)
        return FALSE;
    if (LowestValueHolding(pValueTally, 3) != 0)
        return TRUE;
    if (!IsWildVariant())
        return FALSE;
    const int jokers = JokersWild(pValueTally);
    const BOOL two = LowestValueHolding(pValueTally, 2) != 0;
    const BOOL one = LowestValueHolding(pValueTally, 1) != 0;
    // Either a pair takes one joker or a single card takes two. Three jokers fail both halves when
    // all jokers are wild, since the count is then 3; RecognizeCards takes them as a joker bomb
    // instead.
    return (two && jokers == 1) || (one && jokers == 2);
}

// Here a is the smallest size accepted, not the exact one, and every card must belong to the bomb.
// In a wild variant 6 6 6 with two wild jokers passes for a = 5, because 3 + 2 equals the count of
// 5.
BOOL CTableRules::IsBomb(const int* pValueTally, int a)
{
    const int count = SumValueTally(pValueTally);
    if (a <= 0 || count < a)
        return FALSE;
    if (!IsWildVariant()) {
        for (int v = 0; v < VALUE_TALLY_SIZE; ++v)
            if (pValueTally[v] >= a)
                return pValueTally[v] == count;
        return FALSE;
    }
    const int first = LowestValue(pValueTally);
    if (first == 0)
        return FALSE;
    // The plain cards all share the first value; the wild cards make up
    // the rest (a first value that is itself wild means jokers only).
    return pValueTally[first] + JokersWild(pValueTally) == count;
}

// Needs at least r neighbouring values with at least s cards on each. First e, the number of cards
// per value, is worked out from the tally, then CheckRun confirms that count / e units really
// follow one another.
BOOL CTableRules::IsBombRun(const int* pValueTally, int r, int s)
{
    const int count = SumValueTally(pValueTally);
    if (s <= 0 || count < r * s)
        return FALSE;
    int e = 0;
    if (!IsWildVariant()) {
        for (int v = 0; v < VALUE_TALLY_SIZE; ++v) {
            if (pValueTally[v] == 0)
                continue;
            // Without wild cards all values must be held equally often, so the first one found
            // fixes e for the rest. A tally of 4, 4, 5 is refused at the third value.
            if (pValueTally[v] < s || (e != 0 && pValueTally[v] != e))
                return FALSE;
            e = pValueTally[v];
        }
        if (e == 0 || count % e != 0)
            return FALSE;
    } else {
        const int last = m_bAllJokersWild ? 14 : 15;
        for (int v = 0; v <= last; ++v) {
            if (pValueTally[v] == 0)
                continue;
            // A value may be at most two cards short of s here. Whether the jokers really cover
            // all the gaps is left to CheckRun.
            if (pValueTally[v] < s - 2)
                return FALSE;
            if (pValueTally[v] > e)
                e = pValueTally[v];
        }
        if (e == 0 || count % e != 0)
            return FALSE;
        // When every value is short, the jokers lift each of them up to s. With s = 4, three cards
        // on each of three values and three jokers, e goes from 3 to 4 and 12 cards make 3 units.
        // With 15 cards the same rise gives 3 units of 4, which leaves cards over and is refused
        // below.
        if (e < s)
            e = s;
    }
    const int units = count / e;
    // Every card must fall inside the run once e has been raised.
    if (units < r || units * e != count)
        return FALSE;
    return CheckRun(pValueTally, units, e, nullptr);
}

// Returns the value at which the triples start, with 0 meaning no such play. Each unit is a triple
// and a pair, so the count must be a multiple of 5: three units are 9 + 6 = 15 cards.
int CTableRules::TriplesWithPairsStart(const int* pValueTally, int n)
{
    const int count = SumValueTally(pValueTally);
    if (n <= 0 || count == 0 || count % 5 != 0 || count < 5 * n)
        return 0;
    const int start = GroupedTriplesWithPairs(pValueTally, n, count);
    // The second search handles just the 15-card form and only matters when wild jokers are
    // present, so every other case keeps the first answer.
    if (start != 0 || JokersWild(pValueTally) == 0 || n > 3 || count != 15)
        return start;
    return PlacedTriplesWithPairs(pValueTally);
}

// Splits the plain cards into two windows of three values, A from the lowest held value and B from
// the next held value beyond A. It then tries A as the triples and B as the pairs, then the
// reverse, sharing the jokers between them.
int CTableRules::GroupedTriplesWithPairs(const int* pValueTally, int n, int count)
{
    const int unit = count / 5;
    const int first = LowestValue(pValueTally);
    // Value 1 is the 3 and value 12 the A. The upper window must still fit above A, so A can start
    // at 7 at the latest, leaving 10, 11 and 12 for B.
    if (first < 1 || first >= 8)
        return 0;
    int second = 0;
    for (int v = first + 3; v < VALUE_TALLY_SIZE; ++v)
        if (pValueTally[v] != 0) {
            second = v;
            break;
        }
    // A window starting at 11 would run past the A. Dropping it also removes joker slots found by
    // the search; plain cards dropped this way make the total check below fail.
    if (second >= 11)
        second = 0;
    int groupA[TALLY_BUFFER_SIZE] = {}, groupB[TALLY_BUFFER_SIZE] = {};
    int countA = 0, countB = 0;
    for (int v = first; v < first + 3; ++v) {
        groupA[v] = pValueTally[v];
        countA += groupA[v];
    }
    if (second != 0)
        for (int v = second; v < second + 3; ++v) {
            groupB[v] = pValueTally[v];
            countB += groupB[v];
        }
    const int jokers = JokersWild(pValueTally);
    // Any card outside both windows that isn't a wild joker, such as a two, rules the play out.
    if (countA + countB + jokers != count)
        return 0;

    // Group A takes the jokers it needs to reach its share, B the rest.
    auto tryForm = [&](int shareA, BOOL bTriplesFirst) -> BOOL {
        const int needA = shareA > countA ? shareA - countA : 0;
        if (needA > jokers)
            return FALSE;
        int a[TALLY_BUFFER_SIZE], b[TALLY_BUFFER_SIZE];
        std::memcpy(a, groupA, sizeof(a));
        std::memcpy(b, groupB, sizeof(b));
        // Lent jokers are all booked as big ones because the big joker is wild in both variants.
        // For 3 3 3 4 4 4 5 5 with 7 7 8 8 9 and two jokers, A holds 8 of its 9 cards and gets one
        // joker, and B goes from 5 to 6 with the other.
        a[BIG_JOKER_VALUE] += needA;
        b[BIG_JOKER_VALUE] += jokers - needA;
        return bTriplesFirst ? IsTriplesRun(a, n) && IsPairsRun(b, n)
                             : IsPairsRun(a, n) && IsTriplesRun(b, n);
    };
    if (countA + jokers >= 3 * unit && tryForm(3 * unit, TRUE))
        return first;
    // The triples may lie in B even when A could take the jokers.
    if (second != 0 && tryForm(2 * unit, FALSE))
        return second;
    return 0;
}

int CTableRules::PlacedTriplesWithPairs(const int* pValueTally)
{
    // The groups placed by their first cards miss plays whose jokers make a
    // group's whole first value (the pairs Q Q of Q K A, say). Try every
    // pair of windows up to the A; the highest triples start wins.
    const int plainLast = m_bAllJokersWild ? VALUE_TWO : SMALL_JOKER_VALUE;
    for (int t = VALUE_ACE - 2; t >= 1; --t)
        for (int p = 1; p <= VALUE_ACE - 2; ++p) {
            // Skips pairs of windows that share a value. With t = 4, the values p from 2 to 6
            // overlap and only 1 or 7 and above remain.
            if (p + 2 >= t && p <= t + 2)
                continue;
            BOOL ok = TRUE;
            // Checking upper limits is enough: the caller guarantees 15 cards and the windows hold
            // 9 + 6, so if no plain card is over its limit the jokers exactly fill what is left.
            // Values outside both windows have limit 0, which shuts out twos, and small jokers
            // where those aren't wild.
            for (int v = 1; v <= plainLast && ok; ++v) {
                const int limit = (v >= t && v <= t + 2) ? 3 : ((v >= p && v <= p + 2) ? 2 : 0);
                ok = pValueTally[v] <= limit;
            }
            if (ok)
                return t;
        }
    return 0;
}

BOOL CTableRules::IsTriplesWithPairs(const int* pValueTally, int n)
{
    return TriplesWithPairsStart(pValueTally, n) != 0;
}

int CTableRules::TriplesWithPairsValue(const int* pValueTally)
{
    return TriplesWithPairsStart(pValueTally, 3);
}

BOOL CTableRules::IsThreeJokers(const int* pValueTally)
{
    return SumValueTally(pValueTally) == 3 &&
           pValueTally[SMALL_JOKER_VALUE] + pValueTally[BIG_JOKER_VALUE] == 3;
}

// ---- runs -----------------------------------------------------------------

BOOL CTableRules::CheckRun(const int* pValueTally, int k, int s, int* pOffset)
{
    // No HoldsOnlyCount step: wild cards may fill the run.
    return CheckRunSteps(pValueTally, k, s, pOffset);
}

// Tests one placement of k neighbouring values with s cards each, starting at the first held value
// from nStart on. Gaps are paid for with wild jokers, and without a wild variant each value must
// hold exactly s cards.
BOOL CTableRules::WalkRun(const int* pValueTally, int k, int s, int nStart)
{
    // A run has at most 12 units (3 up to the A): longer walks would start
    // below the 3.
    if (k <= 0 || k > VALUE_ACE || s <= 0)
        return FALSE;
    // This is the highest start that still ends at the A. For Q K A and two wild jokers as a
    // straight of five, cap is 13 - 5 = 8, so the walk begins two values below the Q and the
    // jokers fill those two places.
    const int cap = VALUE_TWO - k;
    int v = nStart < 0 ? 0 : nStart;
    while (v < cap && pValueTally[v] == 0)
        ++v;
    if (v > cap)
        v = cap;
    const BOOL wild = IsWildVariant();
    const int jokers = JokersWild(pValueTally);
    int used = 0, inRun = 0;
    for (int i = 0; i < k; ++i) {
        const int held = pValueTally[v + i];
        if (!wild ? held != s : held > s)
            return FALSE;
        used += s - held;
        if (used > jokers)
            return FALSE;
        inRun += held;
    }
    // Nothing but the wild cards used may lie outside the run.
    return inRun + used == SumValueTally(pValueTally);
}

// Ranks a run by its lowest value, counting places taken by jokers. An offset reported by CheckRun
// comes first; otherwise the lowest held card is used, pulled down if a run of k units from there
// would pass the A. Q K A with two jokers has its lowest card at 10 but gets value 8.
int CTableRules::RunValue(const int* pValueTally, int s)
{
    if (s <= 0)
        return 0;
    const int k = SumValueTally(pValueTally) / s;
    int offset = 0;
    if (CheckRun(pValueTally, k, s, &offset) && offset != 0)
        return offset;
    const int lowest = LowestValue(pValueTally);
    if (IsWildVariant() && k >= 1 && k <= VALUE_ACE && VALUE_TWO - k < lowest)
        return VALUE_TWO - k;
    return lowest;
}

// Expects a tally already recognised as dwType, since it only derives the rank and doesn't test
// the play again. The type is matched as a whole value, so a combination of bits ends in the
// default and yields 0.
int CTableRules::PlayValue(const int* pValueTally, DWORD dwType)
{
    switch (dwType) {
    case PLAY_SINGLE:
    case PLAY_TRIPLE:
    case PLAY_BOMB:
    case PLAY_BOMB_RUN:
        return LowestValue(pValueTally);
    case PLAY_PAIR:
        // A mixed pair of jokers ranks as the big joker; the lowest value would rank it as a pair
        // of small ones.
        if (m_bAllJokersWild && pValueTally[SMALL_JOKER_VALUE] == 1 &&
            pValueTally[BIG_JOKER_VALUE] == 1)
            return BIG_JOKER_VALUE;
        return LowestValue(pValueTally);
    case PLAY_STRAIGHT:
        return RunValue(pValueTally, 1);
    case PLAY_PAIRS_RUN:
        return RunValue(pValueTally, 2);
    case PLAY_TRIPLES_RUN:
        return RunValue(pValueTally, 3);
    case PLAY_JOKER_BOMB:
        // Four jokers get 17 and three get 16, so the larger joker bomb has the higher value.
        return SumValueTally(pValueTally) == 4 ? 17 : 16;
    case PLAY_TRIPLES_WITH_PAIRS:
        return TriplesWithPairsValue(pValueTally);
    default:
        return 0;
    }
}

// ---- detectors and recognition -------------------------------------------

DWORD CTableRules::DetectThreeJokerBomb(const int* pSuitFaceTally, PlayRecord* pRec)
{
    int vt[TALLY_BUFFER_SIZE] = {};
    FoldFaceCounts(pSuitFaceTally, vt);
    if (!IsThreeJokers(vt))
        return 0;
    pRec->nType = PLAY_JOKER_BOMB;
    pRec->nValue = PlayValue(vt, PLAY_JOKER_BOMB);
    return PLAY_JOKER_BOMB;
}

// Finds bomb runs by taking the wild cards out and trying them in the places where the remaining
// values fall short of s. The result goes to pRec only on success, so a failed try leaves the
// caller's record alone.
DWORD CTableRules::DetectWildBombRun(const int* pSuitFaceTally, PlayRecord* pRec, int r, int s)
{
    if (m_nWildCount == 0 || s <= 0)
        return 0;
    int sft[TALLY_BUFFER_SIZE];
    // Works on a copy because the wild cards are removed from it, while RecognizeCards passes the
    // same tally on to further detectors.
    std::memcpy(sft, pSuitFaceTally, sizeof(sft));
    const int count = SumSuitFaceTally(sft);
    if (count < r * s || count % s != 0)
        return 0;
    const int wild = CountWildCards(sft);
    if (wild < 1 || wild > 4)
        return 0;
    RemoveWildCards(sft);
    int vt[TALLY_BUFFER_SIZE] = {};
    FoldFaceCounts(sft, vt);
    for (int v = 0; v < VALUE_TALLY_SIZE; ++v)
        if (vt[v] > s)
            return 0;
    int missing[MISSING_LIST_SIZE];
    const int nMissing = ListMissingCards(vt, s, missing);
    // Every wild card needs a gap of its own, so fewer gaps than wild cards means that some card
    // could not be placed.
    if (nMissing < wild)
        return 0;
    PlayRecord rec = {};
    if (!TryWildPlacements(vt, missing, nMissing, wild, s, &rec) ||
        static_cast<DWORD>(rec.nType) != PLAY_BOMB_RUN)
        return 0;
    pRec->nType = PLAY_BOMB_RUN;
    pRec->nWild = 1;
    pRec->nValue = rec.nValue;
    return PLAY_BOMB_RUN;
}

// The first match wins, so the order of the tests decides what a hand with jokers counts as when
// it fits several kinds. Bombs are tried before ordinary plays, and 7 7 7 with two wild jokers
// becomes a five-card bomb.
DWORD CTableRules::RecognizeCards(int nCount, const int* pCards, PlayRecord* pRec)
{
    std::memset(pRec, 0, sizeof(*pRec));
    if (pCards == nullptr || nCount <= 0)
        return 0;
    int sft[TALLY_BUFFER_SIZE] = {};
    CountCardsBySuitFace(pCards, nCount, sft);
    DWORD type = 0;
    if (IsWildVariant()) {
        // Larger groups go first, each with its own least number of units from m_nMinRunLengths,
        // which therefore must cover the indexes 4 to 8.
        for (int s = 8; s >= 4; --s) {
            const int r = m_nMinRunLengths[s];
            if ((type = DetectBombRun(sft, pRec, r, s)) || (type = DetectWildBombRun(sft, pRec, r, s)))
                return type;
        }
        for (int a = 12; a >= 5; --a)
            if ((type = DetectBomb(sft, pRec, a)))
                return type;
        if ((type = DetectThreeJokerBomb(sft, pRec)))
            return type;
    }
    // This has to come before the four-card bomb. With only the big jokers wild, two small and two
    // big ones satisfy IsBomb for a = 4 and could otherwise be taken for an ordinary bomb.
    if ((type = DetectJokerBomb(sft, pRec)))
        return type;
    for (int s = 8; s >= 4; --s)
        if ((type = DetectBombRun(sft, pRec, 3, s)))
            return type;
    if ((type = DetectBomb(sft, pRec, 4)) || (type = DetectSingle(sft, pRec)) ||
        (type = DetectPair(sft, pRec)) || (type = DetectTriple(sft, pRec)) ||
        (type = DetectStraight(sft, pRec, 5)) || (type = DetectPairsRun(sft, pRec, 3)) ||
        (type = DetectTriplesRun(sft, pRec, 3)) || (type = DetectTriplesWithPairs(sft, pRec, 3)))
        return type;
    // Cleared again so that a failed recognition hands back an empty record, whatever a detector
    // may have written on the way.
    std::memset(pRec, 0, sizeof(*pRec));
    return 0;
}

// ---- comparison and bombs ---------------------------------------------------

int CTableRules::GetBombLevel(DWORD dwType, int nCardCount)
{
    // Puts all bombs on one scale for the wild variants. An ordinary bomb's level is its card
    // count, so seven equal cards, four jokers and a 12-card bomb run all meet at level 7, and
    // ComparePlays has to break such ties.
    if (dwType & PLAY_JOKER_BOMB)
        return nCardCount == 4 ? 7 : 6;
    if (dwType & PLAY_BOMB)
        return nCardCount;
    if (dwType & PLAY_BOMB_RUN) {
        switch (nCardCount) {
        case 12:
            return 7;
        case 15:
        case 16:
            return 8;
        case 18:
        case 20:
            return 9;
        case 24:
        case 25:
            return 10;
        case 30:
            return 11;
        default:
            return 8;
        }
    }
    return 0;
}

// The result is seen from the first play: HIGHER means it beats the second, and NONE means that
// the two can't be ranked because kind or size differ. Both lists are read with the same nCount,
// and m and n are the cards really held in them.
int CTableRules::ComparePlays(int nCount, const int* pCards1, const PlayRecord* pRec1,
                              const int* pCards2, const PlayRecord* pRec2)
{
    int vt1[TALLY_BUFFER_SIZE], vt2[TALLY_BUFFER_SIZE];
    const int m = ValueTallyOf(nCount, pCards1, vt1);
    const int n = ValueTallyOf(nCount, pCards2, vt2);
    const DWORD t1 = static_cast<DWORD>(pRec1->nType);
    const DWORD t2 = static_cast<DWORD>(pRec2->nType);
    const BOOL bomb1 = IsBombType(t1);
    const BOOL bomb2 = IsBombType(t2);
    const int values = CompareInts(pRec1->nValue, pRec2->nValue);

    if (!IsWildVariant()) {
        // Without wild cards the kinds of bomb are ranked outright: ordinary bomb, then bomb run,
        // then joker bomb. Within one kind more cards win and the value only decides between equal
        // sizes, so six fours beat five aces.
        if (t1 & PLAY_BOMB) {
            if (t2 & PLAY_BOMB)
                return m != n ? (m > n ? COMPARE_HIGHER : COMPARE_LOWER) : values;
            if (t2 & (PLAY_BOMB_RUN | PLAY_JOKER_BOMB))
                return COMPARE_LOWER;
            return COMPARE_HIGHER;
        }
        if (t1 & PLAY_JOKER_BOMB)
            return COMPARE_HIGHER;
        if (t1 & PLAY_BOMB_RUN) {
            if (t2 & PLAY_BOMB_RUN)
                return m != n ? (m > n ? COMPARE_HIGHER : COMPARE_LOWER) : values;
            if (t2 & PLAY_JOKER_BOMB)
                return COMPARE_LOWER;
            return COMPARE_HIGHER;
        }
        if (bomb2)
            return COMPARE_LOWER;
        if (t1 != t2 || m != n)
            return COMPARE_NONE;
        return values;
    }

    if (!bomb1) {
        if (bomb2)
            return COMPARE_LOWER;
        if (t1 != t2 || m != n)
            return COMPARE_NONE;
        return values;
    }
    if (!bomb2)
        return COMPARE_HIGHER;
    const int level1 = GetBombLevel(t1, m);
    const int level2 = GetBombLevel(t2, n);
    if (level1 != level2)
        return level1 > level2 ? COMPARE_HIGHER : COMPARE_LOWER;
    const BOOL joker1 = (t1 & PLAY_JOKER_BOMB) != 0;
    const BOOL joker2 = (t2 & PLAY_JOKER_BOMB) != 0;
    // At equal level the bomb with fewer cards wins, the reverse of the rule without wild cards.
    // Seven equal cards therefore beat a 12-card bomb run, both being level 7.
    if (!joker1 && !joker2 && m != n)
        return m < n ? COMPARE_HIGHER : COMPARE_LOWER;
    // A joker bomb loses to another bomb of its own level. Three jokers, at level 6, beat a
    // five-card bomb but not a six-card one.
    if (joker1)
        return COMPARE_LOWER;
    if (joker2)
        return COMPARE_HIGHER;
    if (t1 != t2)
        return COMPARE_HIGHER;
    return values;
}

// Scores a single bomb at once from its level. An invalid chair changes nothing but still gets the
// answer whether the bomb earns a multiplier, so four-card bombs return false for any chair.
BOOL CTableRules::AddBombBonus(DWORD dwType, int nCardCount, int nChair, int* pMultipliers,
                               int* pBonusUnits)
{
    const int level = GetBombLevel(dwType, nCardCount);
    int d = 0, m = 0;
    if (level >= 8) {
        d = 6;
        m = 16;
    } else if (level == 7) {
        d = 4;
        m = 8;
    } else if (level == 6) {
        d = 2;
        m = 4;
    } else if (level == 5) {
        m = 2;
    }
    if (nChair < 0 || nChair >= 4)
        return m > 0;
    // The units sum to zero over the table. At level 8 or more, d is 6, so the thrower gains 18
    // and the other three, partner included, lose 6 each.
    for (int c = 0; c < 4; ++c)
        pBonusUnits[c] += c == nChair ? 3 * d : -d;
    // Multipliers are raised to the best bomb so far and not multiplied together: a 4 followed by
    // an 8 gives 8, and a later 4 changes nothing. The partner always gets the same value.
    if (pMultipliers[nChair] < m) {
        pMultipliers[nChair] = m;
        pMultipliers[(nChair + 2) % 4] = m;
    }
    return m > 0;
}

namespace {
BOOL CountersShowClass4(const int* pCounters)
{
    // One bomb of the stronger kinds is enough, while six-card bombs count only from the second.
    // The counters are those of one chair; partners' bombs are not added up.
    return pCounters[BOMB_COUNT_JOKER] > 0 || pCounters[BOMB_COUNT_RUN] > 0 ||
           pCounters[BOMB_COUNT_8_UP] > 0 || pCounters[BOMB_COUNT_7] > 0 ||
           pCounters[BOMB_COUNT_6] >= 2;
}

BOOL CountersShowClass2(const int* pCounters)
{
    return pCounters[BOMB_COUNT_6] > 0 || pCounters[BOMB_COUNT_5] >= 2 ||
           pCounters[BOMB_COUNT_4] >= 4;
}
} // namespace

// Derives the multipliers afresh from the counters and only ever raises them, so repeated calls do
// no harm. One six-card bomb by chair 1 gives 2 to chairs 1 and 3; a second one by the same chair
// makes it 4 for both.
BOOL CTableRules::UpdateBombMultipliers(int* pMultipliers)
{
    BOOL changed = FALSE;
    for (int c = 0; c < 4; ++c) {
        const int* counters = m_nBombCounters[c];
        const int cls = CountersShowClass4(counters) ? 4 : (CountersShowClass2(counters) ? 2 : 0);
        if (cls > pMultipliers[c]) {
            pMultipliers[c] = cls;
            pMultipliers[(c + 2) % 4] = cls;
            changed = TRUE;
        }
    }
    return changed;
}

// Takes the size from m_nLastPlayCards, so the play must already be stored there. Plays under four
// cards are ignored, which leaves out a bomb of three jokers.
void CTableRules::CountBomb(int nChair, DWORD dwType)
{
    if (nChair < 0 || nChair >= MAX_CHAIRS)
        return;
    int vt[TALLY_BUFFER_SIZE];
    const int count = ValueTallyOf(CARD_LIST_SIZE, m_nLastPlayCards, vt);
    if (count < 4)
        return;
    int* counters = m_nBombCounters[nChair];
    if (dwType & PLAY_JOKER_BOMB)
        ++counters[BOMB_COUNT_JOKER];
    else if (dwType & PLAY_BOMB_RUN)
        ++counters[BOMB_COUNT_RUN];
    else if (dwType & PLAY_BOMB)
        ++counters[count >= 8 ? BOMB_COUNT_8_UP : BOMB_COUNT_4 + (count - 4)];
}

// Doubles the result if the first chair out or its partner has reached the top bomb class by its
// own counters. Both doing so still gives 2, and before anyone is out the answer is 1.
int CTableRules::WinningSideMultiplier()
{
    if (m_nFinishedCount <= 0)
        return 1;
    const int first = m_nFinishOrder[0];
    if (first < 0 || first >= 4)
        return 1;
    const int a = CountersShowClass4(m_nBombCounters[first]) ? 2 : 1;
    const int b = CountersShowClass4(m_nBombCounters[(first + 2) % 4]) ? 2 : 1;
    return a > b ? a : b;
}

// pCards must be a full-length list, as the whole array is copied. Copying comes before CountBomb
// because that method reads the stored cards.
void CTableRules::RecordLastPlay(int nChair, const int* pCards, DWORD dwType)
{
    m_nLastPlayChair = nChair;
    m_dwLastPlayType = dwType;
    std::memcpy(m_nLastPlayCards, pCards, sizeof(m_nLastPlayCards));
    ++m_nPlayCount;
    CountBomb(nChair, dwType);
}

// The wild variants score the given play directly, the others go by the counters. Without wild
// cards RecordLastPlay must therefore come first, or the current bomb is missing from the result.
void CTableRules::ApplyBombBonus(int nChair, const int* pCards, DWORD dwType)
{
    if (IsWildVariant())
        AddBombBonus(dwType, CountValidCards(pCards, HAND_SIZE), nChair, m_nMultiplier,
                     m_nBonusUnits);
    else
        UpdateBombMultipliers(m_nMultiplier);
}

// ---- game records -----------------------------------------------------------

int CTableRules::GameStartSize() { return static_cast<int>(sizeof(GameStartRecord)); }
int CTableRules::TableInfoSize() { return static_cast<int>(sizeof(TableInfoRecord)); }
int CTableRules::ResultRecordSize() { return static_cast<int>(sizeof(GameResultRecord)); }

// Packs the held cards to the front, skipping empty places in the chair's list. pOut needs room
// for HAND_SIZE entries, and an invalid chair gets an empty hand.
void CTableRules::ListHand(int nChair, int* pOut)
{
    ClearCardArray(pOut, HAND_SIZE);
    if (!IsValidChair(nChair))
        return;
    int cards[CARD_LIST_SIZE];
    ListChairCards(nChair, cards, CARD_LIST_SIZE);
    int out = 0;
    for (int i = 0; i < CARD_LIST_SIZE && out < HAND_SIZE; ++i)
        if (cards[i] >= 0)
            pOut[out++] = cards[i];
}

// A buffer too small for the record comes back zeroed, with nothing else filled in.
void CTableRules::BuildGameStart(void* pBuffer, int nSize, int nChair, int bHide)
{
    if (pBuffer == nullptr || nSize <= 0)
        return;
    std::memset(pBuffer, 0, nSize);
    if (nSize < static_cast<int>(sizeof(GameStartRecord)))
        return;
    GameStartRecord* p = static_cast<GameStartRecord*>(pBuffer);
    p->nGamesStarted = m_nGamesStarted;
    p->nDepositUnit = m_nDepositUnit;
    p->nBaseScore = m_nBaseScore;
    p->nTurnChair = m_nTurnChair;
    p->nDealStartChair = m_nDealStartChair;
    p->nFirstPlayerChair = m_nFirstPlayerChair;
    p->nBankerChair = m_nBankerChair;
    p->nFirstThrowTime = m_Settings.nFirstThrowTime;
    p->nThrowTime = m_Settings.nSecondThrowTime;
    p->nReported1 = m_nReported1;
    p->nReported2 = m_nReported2;
    p->bAnyFlag4000 = AnyChairHasBits(m_dwFlagsA, m_nChairCount, 0x4000);
    // Zero is the number of a real card, so the cleared buffer alone would look like a hand full
    // of card 0.
    ClearCardArray(p->nOwnCards, HAND_SIZE);
    ClearCardArray(p->nPartnerCards, HAND_SIZE);
    if (!bHide && IsValidChair(nChair)) {
        ListHand(nChair, p->nOwnCards);
        // The partner's hand is included only once every chair has bit 1 set in its flags.
        if (AllChairsHaveBits(m_dwFlagsA, m_nChairCount, 1))
            ListHand((nChair + 2) % 4, p->nPartnerCards);
    }
    p->nOne = m_nReportedOne;
    for (int c = 0; c < 4; ++c) {
        p->nPointsWon[c] = m_nPointsWon[c];
        p->nMultiplier[c] = m_nMultiplier[c];
        p->nBonusUnits[c] = m_nBonusUnits[c];
    }
    p->nMarkerCard = m_nRecordedMarkerCard;
}

// Not a pure read: an open request for a valid chair also ends that chair's automatic play. Pass
// bHide to get the table state without that effect and without any hands.
void CTableRules::BuildTableInfo(void* pBuffer, int nSize, int nChair, int bHide)
{
    if (pBuffer == nullptr || nSize <= 0)
        return;
    std::memset(pBuffer, 0, nSize);
    if (nSize < static_cast<int>(sizeof(TableInfoRecord)))
        return;
    if (!bHide && IsValidChair(nChair))
        SetAutoPlay(nChair, FALSE);
    TableInfoRecord* p = static_cast<TableInfoRecord*>(pBuffer);
    p->nGamesStarted = m_nGamesStarted;
    p->nDepositUnit = m_nDepositUnit;
    p->nBaseScore = m_nBaseScore;
    p->nTurnChair = m_nTurnChair;
    p->dwStatus = static_cast<int32_t>(m_dwStatus);
    p->nDealStartChair = m_nDealStartChair;
    p->nFirstPlayerChair = m_nFirstPlayerChair;
    p->nBankerChair = m_nBankerChair;
    // Only the outgoing record gets this substitute; m_nBankerChair itself stays unchanged for the
    // other chairs and methods.
    if (m_Settings.nMobileRoom && (m_dwStatus == 0 || m_dwStatus == STATUS_MARK_2000) &&
        IsValidChair(nChair) && (m_dwChairState[nChair] & CHAIR_STATE_BIT2))
        p->nBankerChair = 8;
    p->nOwnerValue = m_pOwner ? m_pOwner->TableRecordValue(this, nChair, bHide) : 0;
    p->nFirstThrowTime = m_Settings.nFirstThrowTime;
    p->nThrowTime = m_Settings.nSecondThrowTime;
    p->nReported1 = m_nReported1;
    p->nReported2 = m_nReported2;
    p->bAnyFlag4000 = AnyChairHasBits(m_dwFlagsA, m_nChairCount, 0x4000);
    p->nPlayCount = m_nPlayCount;
    for (int c = 0; c < 4; ++c) {
        p->nLastDiff[c] = m_nLastDiff[c];
        p->nRunningTotal[c] = m_nRunningTotal[c];
        p->nCardsLeft[c] = IsValidChair(c) ? CardsLeft(c) : 0;
        for (int i = 0; i < 4; ++i)
            p->nChairRecord[c][i] = m_nChairRecord[c][i];
        p->nPointsWon[c] = m_nPointsWon[c];
        p->nHistoryTotal[c] = m_nHistoryTotal[c];
        p->nMultiplier[c] = m_nMultiplier[c];
        p->nBonusUnits[c] = m_nBonusUnits[c];
        // Unused places are 0, which is also a chair number, so a reader must go by
        // nFinishedCount.
        p->nFinishOrder[c] = c < m_nFinishedCount ? m_nFinishOrder[c] : 0;
    }
    p->nLastPlayChair = m_nLastPlayChair;
    p->nLastPlayType = static_cast<int32_t>(m_dwLastPlayType);
    for (int i = 0; i < HAND_SIZE; ++i)
        p->nLastPlayCards[i] = m_nLastPlayCards[i];
    p->nTablePoints = m_nTablePoints;
    ClearCardArray(p->nOwnCards, HAND_SIZE);
    ClearCardArray(p->nPartnerCards, HAND_SIZE);
    if (!bHide && IsValidChair(nChair)) {
        ListHand(nChair, p->nOwnCards);
        const int partner = (nChair + 2) % 4;
        // A chair that has played out its cards may watch its partner's hand as long as the
        // partner still holds some.
        if (AllChairsHaveBits(m_dwFlagsA, m_nChairCount, 1) ||
            (CardsLeft(nChair) == 0 && CardsLeft(partner) > 0))
            ListHand(partner, p->nPartnerCards);
    }
    p->nFinishedCount = m_nFinishedCount;
    p->nOne = m_nReportedOne;
    p->nMarkerCard = m_nRecordedMarkerCard;
    std::memcpy(p->nScoreHistory, m_nScoreHistory, sizeof(p->nScoreHistory));
}

void CTableRules::BuildTableBrief(void* pBuffer, int nSize, int nChair, int nFlag)
{
    // The base class fills its share of the record first, and the fields set below then replace
    // whatever it left in them.
    CTableLogic::BuildTableBrief(pBuffer, nSize, nChair, nFlag);
    if (pBuffer == nullptr || nSize < static_cast<int>(sizeof(TableBrief)))
        return;
    TableBrief* p = static_cast<TableBrief*>(pBuffer);
    p->nConstant120 = BriefConstant();
    p->nWinRecord = m_Settings.nMobileRoom && IsValidChair(nChair) ? ReadWinRecord(nChair) : 0;
    // The switch is looked up in the file on every call, so a change takes effect without a reset.
    // A missing entry counts as off and gives -1.
    p->nWelfare = ReadSetting("SoapWelfare", "IsActive", 0) == 0 ? -1 : m_nWelfareValue;
}

// Reads and adds to what the buffer already holds, the result flags and the two difference arrays,
// so the caller must prepare it beforehand. It must also be large enough for ResultRecordSize,
// since no size is passed.
void CTableRules::BuildResultRecord(void* pBuffer, int a, int b)
{
    if (pBuffer == nullptr)
        return;
    GameResultRecord* p = static_cast<GameResultRecord*>(pBuffer);
    const int chairs = m_nChairCount;
    p->dwFinishFlags = static_cast<int32_t>(m_dwFinishFlags);
    p->dwResultFlags = static_cast<int32_t>(
        ResultHookB(ResultHookA(static_cast<DWORD>(p->dwResultFlags))));
    p->nChairCount = chairs;
    p->nGamesStarted = m_nGamesStarted;
    p->nBankerChair = m_nBankerChair;
    for (int c = 0; c < MAX_CHAIRS; ++c)
        p->nTeam[c] = m_nTeam[c];
    // Tells whether chair b is on the winning side, by comparing its team with the banker's. Flag
    // 1 gives the win to the banker's team and flags 4 or 8 to the other; with none of them the
    // field keeps its earlier value.
    if (IsValidChair(b) && IsValidChair(m_nBankerChair)) {
        const BOOL banker = m_nTeam[b] == m_nTeam[m_nBankerChair];
        if (m_dwFinishFlags & 1)
            p->bBankerSide = banker;
        else if (m_dwFinishFlags & (4 | 8))
            p->bBankerSide = !banker;
    }
    for (int c = 0; c < MAX_CHAIRS; ++c) {
        p->nPointsWon[c] = m_nPointsWon[c];
        p->nChairFactor[c] = m_nChairFactor[c];
    }
    p->nBaseScore = m_nBaseScore;
    p->nDepositUnit = m_nDepositUnit;
    for (int c = 0; c < chairs; ++c) {
        // If the player has left the chair, the kept copy supplies the balances from before the
        // game, provided copies were kept.
        const TableUser* user = m_pChairPlayer[c] ? m_pChairPlayer[c]
                                                  : (m_bPlayersKept ? &m_KeptPlayers[c] : nullptr);
        if (user) {
            p->nScoreBefore[c] = user->nScore;
            p->nDepositBefore[c] = user->nDeposit;
        }
        p->nBaseTimesFactor[c] = m_nBaseScore * m_nChairFactor[c];
        p->nDepositTimesFactor[c] = m_nDepositUnit * m_nChairFactor[c];
    }
    // Deposits are settled only if all chairs have flag 4 and the unit isn't zero. The products
    // are stored in the record either way.
    const BOOL depositPart = AllChairsHaveBits(m_dwFlagsA, chairs, 4) && m_nDepositUnit != 0;
    for (int c = 0; c < chairs; ++c) {
        p->nScoreDiff[c] += p->nBaseTimesFactor[c];
        if (depositPart)
            p->nDepositDiff[c] += p->nDepositTimesFactor[c];
    }
    // The order matters: each step changes the differences left by the one before, fees come last,
    // and the new level is then worked out from the final score.
    CalcScoreDiffs(p, p->nScoreDiff, p->nDepositDiff);
    if (MemberFunctionsOpen())
        ApplyMemberFunctions(p->nScoreDiff);
    ApplyResultFees(p->nScoreDiff, p->nDepositDiff, p->nFee);
    for (int c = 0; c < chairs; ++c)
        p->nLevelAfter[c] = LevelFromAmount(p->nScoreBefore[c] + p->nScoreDiff[c], m_nLevelBase);
    p->nFirstOut = m_nFinishedCount > 0 ? m_nFinishOrder[0] : INVALID_OBJECT_ID;
    p->nLastHolder = INVALID_OBJECT_ID;
    // With all chairs but one finished, the one absent from the finish order is the last holder.
    // For four chairs and the order 2, 0, 3 that is chair 1.
    if (m_nFinishedCount == chairs - 1) {
        for (int c = 0; c < chairs; ++c) {
            BOOL out = FALSE;
            for (int i = 0; i < m_nFinishedCount; ++i)
                if (m_nFinishOrder[i] == c)
                    out = TRUE;
            if (!out)
                p->nLastHolder = c;
        }
    }
    for (int c = 0; c < 4; ++c) {
        ListHand(c, p->nCardsHeld[c]);
        p->nMemberChange[c] = m_nMemberChange[c];
        p->nBonusUnits[c] = m_nBonusUnits[c];
        p->nLastDiff[c] = m_nLastDiff[c];
        p->nRunningTotal[c] = m_nRunningTotal[c];
        p->nMultiplier[c] = m_nMultiplier[c];
    }
    p->nSettleMultiplier = m_nSettleMultiplier;
    p->nFeeRule = m_StartParams.nFeeRule;
    p->nZero4 = 0;
    (void)a;
}
