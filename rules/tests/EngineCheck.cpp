// Runs CTableRules on the card sets of the reference checks.
#include "EngineCheck.h"

#include <cstdio>

namespace ref {

// Turns a set of card counts into an id array, lets CTableRules recognise it and holds the answer
// against the reference recogniser. A difference is first offered to the exceptions table and
// becomes a failure text only when no row accepts it.
std::vector<int> CardArray(const Counts& cards) {
    std::vector<int> ids;
    CardsFor(cards, &ids);
    const size_t n = ids.size() <= HAND_SIZE ? HAND_SIZE : CARD_LIST_SIZE;
    ids.resize(n, -1);
    return ids;
}

Play EnginePlay(CTableRules& rules, const std::vector<int>& cards) {
    PlayRecord rec;
    rules.RecognizeCards(static_cast<int>(cards.size()), cards.data(), &rec);
    return Play{static_cast<int>(rec.nType), rec.nWild, rec.nValue};
}

RecognitionCheck::RecognitionCheck(int nRoomOptions) : m_nRoomOptions(nRoomOptions) {
    // Both sides must judge under the same options, so the engine gets the value that Check passes
    // to the reference.
    m_rules.SetRuleVariant(static_cast<DWORD>(nRoomOptions));
}

bool RecognitionCheck::Check(const Counts& cards, const char* pLabel) {
    ++m_nChecked;
    const Play want = Recognize(cards, m_nRoomOptions);
    const Play got = EnginePlay(m_rules, CardArray(cards));
    if (got == want)
        return true;
    const int row = FindException(m_nRoomOptions, cards, want, got);
    if (row >= 0) {
        // Hits are kept by row index, so a row missing from the map has accepted nothing.
        ++m_hits[row];
        return true;
    }
    char buf[256];
    std::snprintf(buf, sizeof buf, "options 0x%x, %s%s%s%s: reference %s, engine %s",
                  m_nRoomOptions, Describe(cards).c_str(), pLabel ? " (" : "",
                  pLabel ? pLabel : "", pLabel ? ")" : "", Describe(want).c_str(),
                  Describe(got).c_str());
    m_failures.push_back(buf);
    return false;
}

}  // namespace ref
