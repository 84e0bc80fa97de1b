// The machine id from injected adapter lists and from a fixture gmrl.ini.
#include "MachineId.h"

#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The length is taken from the list and the unused address bytes stay zero. The copy has no bound
// of its own, so the list must fit in the address field.
AdapterAddress Adapter(UINT nType, std::initializer_list<BYTE> bytes)
{
    AdapterAddress a = {};
    a.nType = nType;
    a.nLength = static_cast<UINT>(bytes.size());
    memcpy(a.address, bytes.begin(), bytes.size());
    return a;
}

// Each test gets its own gmrl.ini beside the test program, so the one in the system folder is
// neither read nor changed.
class MachineIdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strIni = std::string(ZflGetProgramFolder()) + "machineid_test_gmrl.ini";
        // A file left by an interrupted run would supply a stored id and change the results.
        remove(m_strIni.c_str());
        SetHallIniPathForTest(m_strIni.c_str());
    }
    void TearDown() override
    {
        // Null puts the normal path back, so later tests in the same program don't inherit the
        // fixture's.
        SetHallIniPathForTest(nullptr);
        remove(m_strIni.c_str());
    }
    // Reads the file directly, to tell an id that was stored from one that was only returned. A
    // missing file or key gives an empty string.
    std::string StoredId()
    {
        char sz[64] = {};
        ZflGetProfileString("SYSTEM", "UniqueID", "", sz, sizeof(sz), m_strIni.c_str());
        return sz;
    }
    std::string m_strIni;
};

// An empty string passes too, so callers check the length separately.
bool IsLowerHex(const std::string& s)
{
    return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

TEST_F(MachineIdTest, FromEthernetAdapters)
{
    const std::string zeros(31, '0');
    // An id is 31 hex digits, padded with zeros or cut. One adapter gives 12 digits and 19 zeros.
    // Three give 36, so the third contributes only seven, "1234567", ending halfway through its
    // byte 0x78. Only type 6, Ethernet, counts.
    struct Case {
        const char* name;
        std::vector<AdapterAddress> adapters;
        std::string id;
    } cases[] = {
        {"one adapter", {Adapter(6, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E})},
         "001a2b3c4d5e" + zeros.substr(0, 19)},
        {"two adapters, the third cut",
         {Adapter(6, {1, 2, 3, 4, 5, 6}), Adapter(6, {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}),
          Adapter(6, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})},
         "010203040506aabbccddeeff1234567"},
        {"other kinds skipped",
         {Adapter(71, {9, 9, 9, 9, 9, 9}), Adapter(6, {0xDE, 0xAD, 0xBE, 0xEF, 0, 1})},
         "deadbeef0001" + zeros.substr(0, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char szId[32];
        // Filled with a visible character, so a missing terminator or an unwritten digit can't
        // pass as zeros.
        memset(szId, 'x', sizeof(szId));
        MakeMachineId(&c.adapters, m_strIni.c_str(), szId);
        EXPECT_EQ(std::string(szId), c.id);
    }
    // Nothing was stored: the adapters gave the id.
    EXPECT_EQ(StoredId(), "");
}

TEST_F(MachineIdTest, CopyStopsWhenTheBufferIsFull)
{
    // 30 Ethernet adapters of 6 bytes would need 180 bytes: 21 fit in 128.
    std::vector<AdapterAddress> many(30, Adapter(6, {1, 2, 3, 4, 5, 6}));
    // The 16 bytes past the size passed in are a guard that shows any write beyond it.
    BYTE buffer[kMacBufferSize + 16];
    memset(buffer, 0xEE, sizeof(buffer));
    // The result counts addresses, not bytes.
    EXPECT_EQ(CopyEthernetAddresses(many, buffer, kMacBufferSize), 21);
    // 21 addresses end at byte 126. The last two bytes of the 128 stay untouched as well, because
    // an address is copied whole or not at all.
    for (int i = 126; i < kMacBufferSize + 16; ++i)
        EXPECT_EQ(buffer[i], 0xEE) << i;
    // A reported length above the address field is cut to the field.
    std::vector<AdapterAddress> odd = {Adapter(6, {1, 2, 3, 4, 5, 6, 7, 8})};
    odd[0].nLength = 200;
    EXPECT_EQ(CopyEthernetAddresses(odd, buffer, kMacBufferSize), 1);
}

TEST_F(MachineIdTest, StoredIdIsGeneratedOnceThenReused)
{
    char szFirst[32], szSecond[32];
    // No adapter list at all, then a list without Ethernet adapters.
    MakeMachineId(nullptr, m_strIni.c_str(), szFirst);
    std::string first = szFirst;
    // A generated id has 30 digits, one fewer than an id made from adapters.
    EXPECT_EQ(first.size(), 30u);
    EXPECT_TRUE(IsLowerHex(first)) << first;
    EXPECT_EQ(StoredId(), first);

    // The list isn't empty, but none of its entries is Ethernet, so this must take the same path
    // as having no list and find the id stored above.
    std::vector<AdapterAddress> none = {Adapter(24, {1, 2, 3, 4, 5, 6})};
    MakeMachineId(&none, m_strIni.c_str(), szSecond);
    EXPECT_EQ(std::string(szSecond), first);
}

TEST_F(MachineIdTest, StoredIdIsTrimmedAndCut)
{
    // The second stored value has 36 characters; 31 of them and the terminator fill the 32-byte
    // buffer.
    struct Case {
        const char* stored;
        const char* id;
    } cases[] = {
        {"  abc123  ", "abc123"},
        {"0123456789abcdef0123456789abcdef0123", "0123456789abcdef0123456789abcde"},
    };
    for (const Case& c : cases) {
        ZflWriteProfileString("SYSTEM", "UniqueID", c.stored, m_strIni.c_str());
        char szId[32];
        MakeMachineId(nullptr, m_strIni.c_str(), szId);
        EXPECT_STREQ(szId, c.id);
    }
    // Blanks only count as empty: a new id replaces them.
    ZflWriteProfileString("SYSTEM", "UniqueID", "   ", m_strIni.c_str());
    char szId[32];
    MakeMachineId(nullptr, m_strIni.c_str(), szId);
    EXPECT_EQ(strlen(szId), 30u);
    // The new id must be the one written to the file, or the next call would return a different
    // one.
    EXPECT_EQ(StoredId(), szId);
}

TEST_F(MachineIdTest, HallPaths)
{
    // The folder is the stored path up to and including its last backslash, and the domain.dat
    // path is built on that folder.
    ZflWriteProfileString("SYSTEM", "ExePath", "C:\\Games\\Hall\\hall.exe", m_strIni.c_str());
    EXPECT_STREQ(GetHallExePath(), "C:\\Games\\Hall\\hall.exe");
    EXPECT_STREQ(GetHallDir(), "C:\\Games\\Hall\\");
    EXPECT_STREQ(GetDomainDatPath(), "C:\\Games\\Hall\\Share\\advert\\domain.dat");
    // With the file gone the getters must give empty strings, so they can't keep an earlier
    // answer.
    remove(m_strIni.c_str());
    EXPECT_STREQ(GetHallExePath(), "");
    EXPECT_STREQ(GetHallDir(), "");
}
