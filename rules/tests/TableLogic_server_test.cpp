// Anonymous identities: the players a seated chair is shown in place of the
// others, kept per viewing chair and shown again the same way.
#include "GameHelpers.h"
#include "TableLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const int kChairs = 4;
// Given to the table and to LevelFromAmount alike. ExpectMasked also expects level 1 for the
// amount 100, so another base may need another number there.
const int kLevelBase = 10;

// A table block as the server holds it: chairs 0..2 seated, chair 3 empty.
std::vector<WirePlayer> RealBlock()
{
    std::vector<WirePlayer> block(kChairs);
    // Clears the whole memory of the entries, so that byte comparisons start from known contents.
    // It also leaves chair 3 with user id 0, which is what marks it as empty.
    std::memset(block.data(), 0, block.size() * sizeof(WirePlayer));
    for (int c = 0; c < 3; ++c) {
        WirePlayer& w = block[c];
        w.nUserId = 5001 + c;
        // The real values are mostly chosen outside what a mask may hold, so a field left unmasked
        // shows up: these flags are neither 0 nor 1, the portraits lie above 106, the clothing
        // above 185 and the net speed below 10.
        w.nFlags = 0x801;
        w.nState = 12;
        w.nTableNo = 7;
        w.nChairNo = c;
        w.nSex = 1;
        w.nPortrait = 200 + c;
        w.nNetSpeed = 3;
        w.nClothing = 300 + c;
        std::snprintf(w.szName, sizeof w.szName, "real%d", c);
        std::snprintf(w.szNickName, sizeof w.szNickName, "nick%d", c);
        w.nSilver = 123456;
        w.nLevelId = 9;
        w.nScore = 4321;
        w.nDisconnects = 2;
        w.nWins = 40;
        w.nLosses = 30;
        w.nDraws = 1;
        w.nValue = 77;
        w.nExpSeconds = 99999;
        // A visible pattern, so that masking code which clears or overwrites the reserved bytes is
        // noticed.
        std::memset(w.reserved120, 0x5A, sizeof w.reserved120);
    }
    return block;
}

// Compares whole entries, so a change in a field that no test names is caught too.
bool SameBytes(const WirePlayer& a, const WirePlayer& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The part of a mask that must stay the same when it is shown again. Flags and net speed are not
// included, so the tests make no demand on whether those two repeat.
struct Identity {
    int sex, portrait, clothing;
    std::string name;
    bool operator==(const Identity& o) const
    {
        return sex == o.sex && portrait == o.portrait && clothing == o.clothing && name == o.name;
    }
};
Identity IdentityOf(const WirePlayer& w) { return {w.nSex, w.nPortrait, w.nClothing, w.szName}; }

// Every field of a masked entry: the player's seat fields stay, the rest is
// the code name, the drawn values in their ranges and the fixed values.
void ExpectMasked(CTableLogic& table, const WirePlayer& real, const WirePlayer& w, int nChair)
{
    SCOPED_TRACE(nChair);
    EXPECT_EQ(real.nUserId, w.nUserId);
    EXPECT_EQ(real.nState, w.nState);
    EXPECT_EQ(real.nTableNo, w.nTableNo);
    EXPECT_EQ(real.nChairNo, w.nChairNo);
    EXPECT_TRUE(w.nFlags == 0 || w.nFlags == 1);
    EXPECT_TRUE(w.nSex == 0 || w.nSex == 1);
    EXPECT_TRUE(w.nPortrait >= 0 && w.nPortrait <= 106);
    EXPECT_TRUE(w.nNetSpeed >= 10 && w.nNetSpeed <= 100);
    EXPECT_TRUE(w.nClothing >= 0 && w.nClothing <= 185);
    // Clothing 0 is allowed together with sex 0 but not with sex 1, so the two values cannot be
    // checked apart.
    EXPECT_FALSE(w.nClothing == 0 && w.nSex == 1);
    char name[32] = {};
    // The expected name depends on the masked chair and not on who is looking. The comparison
    // covers all 32 bytes, so the bytes after the name have to agree as well, not just the text.
    table.SeatPlayerName(nChair, name, sizeof name);
    EXPECT_EQ(0, std::memcmp(name, w.szName, sizeof name));
    // The nickname must be zero in all 16 bytes; an empty string with remains of the real nickname
    // behind it would fail.
    const char noNick[16] = {};
    EXPECT_EQ(0, std::memcmp(noNick, w.szNickName, sizeof noNick));
    EXPECT_EQ(1000, w.nSilver);
    EXPECT_EQ(100, w.nScore);
    // The level has to follow from the masked score of 100, not from the real one. The literal 1
    // after it also pins the result of the function itself.
    EXPECT_EQ(LevelFromAmount(100, kLevelBase), w.nLevelId);
    EXPECT_EQ(1, w.nLevelId);
    const int32_t zeros[6] = {w.nDisconnects, w.nWins, w.nLosses, w.nDraws, w.nValue, w.nExpSeconds};
    for (int32_t v : zeros)
        EXPECT_EQ(0, v);
    EXPECT_EQ(0, std::memcmp(real.reserved120, w.reserved120, sizeof w.reserved120));
}

}  // namespace

// Each of the 400 seeds gets a fresh table and two masked entries, 800 in all, which is enough to
// reach the ends of the ranges. As the seeds are fixed, the outcome is the same on each run.
TEST(AnonymousIdentities, OthersAreMaskedWithinTheirRangesAndTheViewerIsUntouched)
{
    // Many draws: every entry checked, and the drawn values span their ranges.
    std::set<int> members, sexes, portraits, speeds, clothing;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        RulesSeedRandom(seed);
        CTableLogic table(-1, 7, kLevelBase, kChairs, 0, 0, 3);
        const std::vector<WirePlayer> real = RealBlock();
        // Cycles through chairs 0 to 2, so the viewer is always a seated player.
        const int viewer = static_cast<int>(seed % 3);
        std::vector<WirePlayer> block = real;
        table.MaskOtherPlayers(block.data(), kChairs, viewer);
        EXPECT_TRUE(SameBytes(real[viewer], block[viewer]));
        EXPECT_TRUE(SameBytes(real[3], block[3]));  // empty chair
        for (int c = 0; c < 3; ++c) {
            if (c == viewer)
                continue;
            ExpectMasked(table, real[c], block[c], c);
            members.insert(block[c].nFlags);
            sexes.insert(block[c].nSex);
            portraits.insert(block[c].nPortrait);
            speeds.insert(block[c].nNetSpeed);
            clothing.insert(block[c].nClothing);
        }
    }
    // The checks per entry prove that no value leaves its range; these prove that the ranges are
    // really used. For clothing just the upper end is asserted.
    EXPECT_EQ(2u, members.size());
    EXPECT_EQ(2u, sexes.size());
    EXPECT_EQ(0, *portraits.begin());
    EXPECT_EQ(106, *portraits.rbegin());
    EXPECT_EQ(10, *speeds.begin());
    EXPECT_EQ(100, *speeds.rbegin());
    EXPECT_EQ(185, *clothing.rbegin());
}

// MaskOtherPlayers draws the masks and ApplyMasks has to show the same ones later. The second half
// covers what makes ApplyMasks draw by itself: a viewer without masks and a chair whose player is
// new.
TEST(AnonymousIdentities, KeptMasksAreShownAgainPerViewingChair)
{
    RulesSeedRandom(77);
    CTableLogic table(-1, 7, kLevelBase, kChairs, 0, 0, 3);
    const std::vector<WirePlayer> real = RealBlock();
    std::vector<WirePlayer> seen[kChairs];
    for (int viewer = 0; viewer < 3; ++viewer) {
        seen[viewer] = real;
        table.MaskOtherPlayers(seen[viewer].data(), kChairs, viewer);
    }
    // Each viewer draws its own masks.
    EXPECT_FALSE(IdentityOf(seen[1][0]) == IdentityOf(seen[2][0]) &&
                 IdentityOf(seen[0][2]) == IdentityOf(seen[1][2]));

    for (int round = 0; round < 3; ++round) {
        for (int viewer = 0; viewer < 3; ++viewer) {
            SCOPED_TRACE(viewer);
            // The masks are written into the block in place, so each round starts again from the
            // real data.
            std::vector<WirePlayer> block = real;
            table.ApplyMasks(block.data(), kChairs, viewer);
            EXPECT_TRUE(SameBytes(real[viewer], block[viewer]));
            EXPECT_TRUE(SameBytes(real[3], block[3]));
            for (int c = 0; c < 3; ++c) {
                if (c == viewer)
                    continue;
                ExpectMasked(table, real[c], block[c], c);
                EXPECT_TRUE(IdentityOf(seen[viewer][c]) == IdentityOf(block[c]));
            }
        }
    }

    // A viewer never masked for, and a player new on chair 2 (and on the
    // empty chair 3): masked at once, and from then on shown the same way.
    std::vector<WirePlayer> changed = real;
    // A new user id on the same chair means that the mask viewer 0 was shown for the former player
    // no longer applies.
    changed[2].nUserId = 6002;
    // Copied from chair 0 to get filled fields; the id and chair number must then differ, or the
    // entry would pass for the player on chair 0.
    changed[3] = real[0];
    changed[3].nUserId = 6003;
    changed[3].nChairNo = 3;
    std::vector<WirePlayer> first = changed;
    table.ApplyMasks(first.data(), kChairs, 0);
    std::vector<WirePlayer> fresh = real;
    // Chair 3 is empty in this block but still a valid viewing chair, so the three seated players
    // are masked for it.
    table.ApplyMasks(fresh.data(), kChairs, 3);
    for (int again = 0; again < 2; ++again) {
        std::vector<WirePlayer> block = changed;
        table.ApplyMasks(block.data(), kChairs, 0);
        // The player on chair 1 did not change, so the first mask must survive the changes on
        // chairs 2 and 3.
        EXPECT_TRUE(IdentityOf(seen[0][1]) == IdentityOf(block[1]));
        for (int c = 2; c < 4; ++c) {
            ExpectMasked(table, changed[c], block[c], c);
            EXPECT_TRUE(IdentityOf(first[c]) == IdentityOf(block[c]));
        }
        std::vector<WirePlayer> block3 = real;
        table.ApplyMasks(block3.data(), kChairs, 3);
        for (int c = 0; c < 3; ++c) {
            ExpectMasked(table, real[c], block3[c], c);
            EXPECT_TRUE(IdentityOf(fresh[c]) == IdentityOf(block3[c]));
        }
    }
}

// Runs both masking calls with odd viewers and block lengths and checks every entry: it must be
// properly masked or unchanged to the byte.
TEST(AnonymousIdentities, BadViewingChairsAndShortBlocks)
{
    const std::vector<WirePlayer> real = RealBlock();
    struct Case {
        const char* name;
        int viewer;
        int count;  // entries the block holds
    } cases[] = {
        {"watcher (-1)", -1, kChairs},
        {"chair past the table", kChairs, kChairs},
        {"chair of no table", 8, kChairs},
        {"empty block", 1, 0},
        {"negative count", 1, -3},
        {"two entries, viewer outside them", 3, 2},
        {"two entries, viewer inside", 0, 2},
        {"longer than the table", 1, kChairs + 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Seeding per case keeps the draws independent of the order of the cases.
        RulesSeedRandom(3);
        CTableLogic table(-1, 7, kLevelBase, kChairs, 0, 0, 3);
        // Exactly the entries the caller says it has (reads beyond them fault
        // under the sanitizers), seated as the real block.
        const int n = std::max(k.count, 0);
        std::vector<WirePlayer> block(real.begin(), real.begin() + std::min(n, kChairs));
        // Entries past the last chair get real players with non-zero ids, so nothing but their
        // position can keep them unmasked.
        for (int c = kChairs; c < n; ++c)
            block.push_back(real[c % 3]);
        const std::vector<WirePlayer> before = block;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0)
                table.MaskOtherPlayers(block.empty() ? nullptr : block.data(), k.count, k.viewer);
            else
                table.ApplyMasks(block.empty() ? nullptr : block.data(), k.count, k.viewer);
            for (int c = 0; c < n; ++c) {
                // The rule under test: an entry is masked if it lies on a chair of the table, is
                // not the viewer's own, is occupied, and the viewing chair is valid. Viewer 3 with
                // a block of two therefore sees both masked, while viewer -1 sees the real data.
                const bool masked = c < kChairs && c != k.viewer && table.IsValidChair(k.viewer) &&
                                    before[c].nUserId != 0;
                if (masked)
                    ExpectMasked(table, before[c], block[c], c);
                else
                    EXPECT_TRUE(SameBytes(before[c], block[c])) << "entry " << c;
            }
            // The second call has to start from unmasked entries, or it would be checked against
            // the results of the first.
            block = before;
        }
    }
    CTableLogic table(-1, 7, kLevelBase, kChairs, 0, 0, 3);
    // A null block with a positive count must simply be ignored; there is nothing to compare, so
    // returning without a crash is the whole check.
    table.MaskOtherPlayers(nullptr, kChairs, 1);
    table.KeepMasks(nullptr, kChairs, 1);
    table.ApplyMasks(nullptr, kChairs, 1);
}
