/*
 * Fills the code name table once and checks that each entry is terminated, prefixed, longer than
 * the prefix and unique, with a fixed name at index 18.
 */
#include "CodeNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

TEST(CodeNames, TwentyDistinctTerminatedNamesWithThePrefixAndTheAgentAt18)
{
    char names[kCodeNameCount][kCodeNameSize];
    // Filled with 'x' first, so any byte FillCodenames leaves unwritten behind a terminator shows
    // up.
    std::memset(names, 'x', sizeof names);
    FillCodenames(names);
    std::set<std::string> seen;
    for (int i = 0; i < kCodeNameCount; ++i) {
        SCOPED_TRACE(i);
        const char* p = names[i];
        ASSERT_NE(nullptr, std::memchr(p, '\0', kCodeNameSize));
        EXPECT_EQ(0, std::strncmp(p, "代号:", std::strlen("代号:")));
        EXPECT_GT(std::strlen(p), std::strlen("代号:"));
        for (size_t k = std::strlen(p); k < kCodeNameSize; ++k)
            EXPECT_EQ('\0', p[k]);
        seen.insert(p);
    }
    EXPECT_EQ(static_cast<size_t>(kCodeNameCount), seen.size());
    EXPECT_STREQ("代号:007", names[18]);
}
