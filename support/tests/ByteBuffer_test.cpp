/*
 * Checks the growth, append, prepend, front removal and clear rules of CByteBuffer through return
 * values, length and capacity. Capacity grows in steps of 1024 and stays when content is removed
 * or cleared, so the tests read it after a call to see whether storage changed.
 */
#include "ByteBuffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Content(const CByteBuffer& b)
{
    // An empty buffer has no byte 0 to point at, so it is answered without GetDataAt.
    return b.GetLength() ? std::string(reinterpret_cast<char*>(b.GetDataAt(0)), b.GetLength()) : "";
}

} // namespace

TEST(ByteBuffer, StartsEmptyAndGrowsInWholeKilobytes)
{
    CByteBuffer b;
    EXPECT_EQ(0u, b.GetLength());
    EXPECT_EQ(0u, b.GetCapacity());
    struct Row { UINT reserve; UINT result; UINT capacity; };
    // The rows share one buffer, so their order matters: after 1025 has raised the capacity to
    // 2048, a request for 100 fits and returns 0.
    const Row rows[] = {
        {0, 0, 0}, {1, 1024, 1024}, {1024, 0, 1024}, {1025, 2048, 2048}, {100, 0, 2048}, {4097, 5120, 5120},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.result, b.ReserveBytes(r.reserve)) << r.reserve;
        EXPECT_EQ(r.capacity, b.GetCapacity()) << r.reserve;
    }
    // 0 stands for "already fits" as well as "refused", hence the second look at the capacity.
    EXPECT_EQ(0u, b.ReserveBytes(0xFFFFFFFFu)); // cannot be rounded: refused
    EXPECT_EQ(5120u, b.GetCapacity());
}

TEST(ByteBuffer, AppendAndPrependKeepTheContent)
{
    CByteBuffer b;
    // Distinct end bytes expose a copy that is shifted or cut short.
    std::string big(1025, 'x');
    big[0] = 'a';
    big[1024] = 'z';
    EXPECT_EQ(1u, b.AppendBytes("!", 1));
    EXPECT_EQ(1024u, b.GetCapacity());
    // 1 + 1025 bytes no longer fit in 1024, so the buffer must grow while keeping the "!".
    EXPECT_EQ(1025u, b.AppendBytes(big.data(), 1025));
    EXPECT_EQ(2048u, b.GetCapacity());
    EXPECT_EQ("!" + big, Content(b));
    EXPECT_EQ(3u, b.PrependBytes("<<<", 3));
    EXPECT_EQ("<<<!" + big, Content(b));
    EXPECT_EQ(0u, b.AppendBytes(nullptr, 5));
    EXPECT_EQ(0u, b.AppendBytes("x", 0));
    EXPECT_EQ(0u, b.AppendBytes("x", 0xFFFFFFFFu)); // length would wrap: refused
    EXPECT_EQ(1029u, b.GetLength());
}

TEST(ByteBuffer, FrontRemovalRules)
{
    struct Row { const char* name; UINT length; UINT n; UINT removed; UINT left; };
    const Row rows[] = {
        {"fewer than held", 10, 4, 4, 6},
        {"all held", 10, 10, 10, 0},
        {"between length and capacity: everything", 10, 20, 10, 0},
        {"equal to the capacity", 10, 1024, 10, 0},
        {"above the capacity: nothing", 10, 2000, 0, 10},
        {"zero", 10, 0, 0, 10},
    };
    for (const Row& r : rows) {
        // Both removal calls must follow the same rules; ReadFront also copies the bytes out. The
        // zeroed 16-byte array keeps the ten bytes or fewer terminated for the string comparison.
        for (int read = 0; read < 2; ++read) {
            CByteBuffer b;
            b.AppendBytes("0123456789", r.length);
            char out[16] = {};
            UINT got = read ? b.ReadFront(out, r.n) : b.DiscardFront(r.n);
            EXPECT_EQ(r.removed, got) << r.name;
            EXPECT_EQ(r.left, b.GetLength()) << r.name;
            EXPECT_EQ(1024u, b.GetCapacity()) << r.name;
            EXPECT_EQ(std::string("0123456789").substr(r.removed), Content(b)) << r.name;
            if (read) {
                EXPECT_EQ(std::string("0123456789").substr(0, r.removed), std::string(out)) << r.name;
            }
        }
    }
    CByteBuffer empty;
    EXPECT_EQ(0u, empty.DiscardFront(0));
    EXPECT_EQ(0u, empty.DiscardFront(1));
}

TEST(ByteBuffer, ClearKeepsTheCapacity)
{
    CByteBuffer b;
    // Clearing a buffer without storage still gives it the first 1024 bytes.
    b.ClearBuffer();
    EXPECT_EQ(1024u, b.GetCapacity());
    std::vector<char> data(4000, 'q');
    b.AppendBytes(data.data(), 4000);
    EXPECT_EQ(4096u, b.GetCapacity());
    b.ClearBuffer();
    EXPECT_EQ(0u, b.GetLength());
    EXPECT_EQ(4096u, b.GetCapacity());
    // 4096 is the present capacity, so nothing changes and 0 comes back; 4097 rounds up to 5120.
    EXPECT_EQ(0u, b.AdjustCapacity(4096));
    EXPECT_EQ(5120u, b.AdjustCapacity(4097));
    b.AppendBytes("ab", 2);
    EXPECT_EQ(0u, b.AdjustCapacity(1)); // not above the length
}
