/*
 * Four threads add 20000 each to a plain long, so a lock that fails to exclude can lose updates
 * and miss 80000, while one that is not recursive hangs.
 */
#include "ZflCriticalSection.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(ZflCriticalSection, GuardsACounterAndIsRecursive)
{
    CZflCriticalSection cs;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CZflAutoLock outer(&cs);
                CZflAutoLock inner(&cs); // the owner may enter again
                ++counter;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(80000, counter);
}
