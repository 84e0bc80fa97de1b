// Runs CTableRules on the card sets of the reference checks and compares the
// answers; shared by the quick check (both builds) and the sweep (host).
#pragma once

#include "Exceptions.h"
#include "PlayCorpus.h"
#include "TableRules.h"

#include <map>
#include <string>
#include <vector>

namespace ref {

// A 27-entry (or, for longer sets, 64-entry) card array filled up with -1.
std::vector<int> CardArray(const Counts& cards);
Play EnginePlay(CTableRules& rules, const std::vector<int>& cards);

class RecognitionCheck {
public:
    explicit RecognitionCheck(int nRoomOptions);

    // Compares one set; returns false on a difference that no exception covers.
    bool Check(const Counts& cards, const char* pLabel = nullptr);

    int Checked() const { return m_nChecked; }
    const std::vector<std::string>& Failures() const { return m_failures; }
    // Differences accepted by each row of the exceptions table.
    const std::map<int, int>& ExceptionHits() const { return m_hits; }

private:
    int m_nRoomOptions;
    CTableRules m_rules;
    int m_nChecked = 0;
    std::vector<std::string> m_failures;
    std::map<int, int> m_hits;
};

}  // namespace ref
