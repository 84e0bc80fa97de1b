// The exhaustive check of play recognition against the reference recogniser:
// every value multiset of up to seven cards and every legal play with up to
// four wild jokers standing in, in the three variants. Host build only.
#include "EngineCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const int kVariants[] = {0, ref::kBigJokersWild, ref::kAllJokersWild};

// Exception rows used across the sweeps, checked by the last test.
std::map<int, int>& UsedRows() {
    static std::map<int, int> rows;
    return rows;
}

void Report(const ref::RecognitionCheck& check) {
    const auto& failures = check.Failures();
    for (size_t i = 0; i < failures.size() && i < 40; ++i)
        ADD_FAILURE() << failures[i];
    if (failures.size() > 40)
        ADD_FAILURE() << failures.size() - 40 << " more differences";
    for (const auto& hit : check.ExceptionHits())
        UsedRows()[hit.first] += hit.second;
}

TEST(RecognitionSweep, EveryMultisetOfUpToSevenCards) {
    for (int options : kVariants) {
        ref::RecognitionCheck check(options);
        ref::ForEachMultiset(7, [&](const ref::Counts& c) { check.Check(c); });
        EXPECT_EQ(162807, check.Checked());
        Report(check);
    }
}

TEST(RecognitionSweep, LegalPlaysWithWildJokers) {
    const auto plays = ref::LegalPlays(HAND_SIZE);
    for (int options : kVariants) {
        ref::RecognitionCheck check(options);
        for (const auto& play : plays) {
            ref::ForEachWildForm(play, options, 4, 0, [&](const ref::WildForm& f) {
                check.Check(f.cards, play.label.c_str());
            });
        }
        Report(check);
    }
}

TEST(RecognitionSweep, EveryExceptionRowIsNeeded) {
    for (int i = 0; i < ref::kExceptionCount; ++i)
        EXPECT_GT(UsedRows()[i], 0) << "unused exception row: " << ref::kExceptions[i].name;
}

}  // namespace
