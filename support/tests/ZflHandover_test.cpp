#include "ZflHandover.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Handover, OnlyAGivenPointerOfTheSameKindIsTakenAndOnlyOnce)
{
    int a = 0, b = 0;
    EXPECT_FALSE(ZflHandoverTake(HandoverKind::Packet, nullptr));
    ZflHandoverGive(HandoverKind::Packet, nullptr);
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::Packet));

    ZflHandoverGive(HandoverKind::Packet, &a);
    EXPECT_TRUE(ZflHandoverHolds(HandoverKind::Packet, &a));
    EXPECT_FALSE(ZflHandoverTake(HandoverKind::ChatText, &a)) << "another kind";
    EXPECT_FALSE(ZflHandoverTake(HandoverKind::Packet, &b)) << "never given";
    EXPECT_FALSE(ZflHandoverTake(HandoverKind::Packet, reinterpret_cast<const void*>(0x1000)));
    EXPECT_TRUE(ZflHandoverTake(HandoverKind::Packet, &a));
    EXPECT_FALSE(ZflHandoverTake(HandoverKind::Packet, &a)) << "already taken";
    EXPECT_FALSE(ZflHandoverHolds(HandoverKind::Packet, &a));
}

TEST(Handover, ThreadsGiveAndTakeWithoutLosingAny)
{
    std::vector<int> objects(4000);
    auto give = [&](int from) {
        for (int i = from; i < from + 1000; ++i)
            ZflHandoverGive(HandoverKind::Other, &objects[i]);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(give, t * 1000);
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(4000, ZflHandoverCount(HandoverKind::Other));
    int taken = 0;
    for (int& o : objects)
        taken += ZflHandoverTake(HandoverKind::Other, &o);
    EXPECT_EQ(4000, taken);
    EXPECT_EQ(0, ZflHandoverCount(HandoverKind::Other));
}
