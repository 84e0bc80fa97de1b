/*
 * Saves, plants and reads back settings in an ini file of its own to pin down key names, defaults
 * and the building of web addresses. The fixture removes that file before and after each test, so
 * each begins with no keys at all. Plain profile calls stand on the other side of the code under
 * test: they read what a save wrote, or write what a load should find. Options and advert values
 * live in the GAMESET section, addresses in WEB.
 */
#include "GameSettings.h"

#include "ZflSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = std::string(ZflGetProgramFolder()) + "GameSettings_test.ini";
        // Clears a file left by a run that was cut short.
        std::remove(m_path.c_str());
    }
    void TearDown() override { std::remove(m_path.c_str()); }
    std::string Value(const char* pszKey)
    {
        char sz[64] = {};
        ZflGetProfileString("GAMESET", pszKey, "<none>", sz, sizeof sz, m_path.c_str());
        return sz;
    }
    std::string m_path;
};

} // namespace

TEST_F(SettingsFile, WithoutTheSectionEveryOptionIsZeroAndSavingWritesTheFiveNamedKeys)
{
    TeskGameOptions options;
    // Non-zero filling, so the zeros below must have been stored by the load.
    std::memset(&options, 0x55, sizeof options);
    LoadGameOptions(options, m_path.c_str());
    EXPECT_EQ(0, options.nSilence);
    EXPECT_EQ(0, options.nSilenceForCard);
    EXPECT_EQ(0, options.nRejectKanPaiAsk);
    EXPECT_EQ(0, options.nSortFlag);
    EXPECT_EQ(0, options.nForbidChat);

    // 7 and 9 land in the two reserved fields, which have no key. The -1 checks that a switch is
    // kept as the number it is and not reduced to 0 or 1.
    options = {1, 0, 7, 1, 2, 9, -1};
    SaveGameOptions(options, m_path.c_str());
    EXPECT_EQ("1", Value("Silence"));
    EXPECT_EQ("0", Value("SilenceForCard"));
    EXPECT_EQ("1", Value("RejectKanPaiAsk"));
    EXPECT_EQ("2", Value("SortFlag"));
    EXPECT_EQ("-1", Value("ForbidChat"));
    char szKeys[512] = {};
    // A null key name returns all key names of the section, each with its own terminator. The loop
    // steps over one name at a time: "Silence" has 7 characters, so i moves on by 8.
    DWORD n = ZflGetProfileString("GAMESET", nullptr, "", szKeys, sizeof szKeys, m_path.c_str());
    int nKeys = 0;
    for (DWORD i = 0; i < n; i += static_cast<DWORD>(std::strlen(szKeys + i)) + 1)
        ++nKeys;
    EXPECT_EQ(5, nKeys) << "the unnamed values are not written";

    TeskGameOptions again = {};
    // Set beforehand to show that loading leaves a field without a key as it was.
    again.nReserved2 = 7;
    LoadGameOptions(again, m_path.c_str());
    EXPECT_EQ(1, again.nSilence);
    EXPECT_EQ(1, again.nRejectKanPaiAsk);
    EXPECT_EQ(2, again.nSortFlag);
    EXPECT_EQ(-1, again.nForbidChat);
    EXPECT_EQ(7, again.nReserved2);
}

TEST_F(SettingsFile, AdvertSettingsTakeTheirDefaultsAndAZeroColourMeansTheDefault)
{
    TeskAdvertSettings s = LoadAdvertSettings(m_path.c_str());
    EXPECT_EQ(10, s.nSeconds);
    EXPECT_EQ(3, s.nMaxCount);
    EXPECT_EQ(kDefaultTabSelColor, s.crTabSelected);
    EXPECT_EQ(kDefaultTabUnSelColor, s.crTabOther);

    // A stored 0 counts as "not set" and gives the default 9751229, while 255 is used as it
    // stands.
    ZflWriteProfileString("GAMESET", "TabSelColor", "0", m_path.c_str());
    ZflWriteProfileString("GAMESET", "TabUnSelColor", "255", m_path.c_str());
    // The key has to be spelled exactly like this, as this is the name the loader looks up.
    ZflWriteProfileString("GAMESET", "AdvertACSencond", "4", m_path.c_str());
    s = LoadAdvertSettings(m_path.c_str());
    EXPECT_EQ(9751229u, s.crTabSelected);
    EXPECT_EQ(255u, s.crTabOther);
    EXPECT_EQ(4, s.nSeconds);
}

TEST_F(SettingsFile, WebAddressesDefaultBelowTheWebRootAndFollowTheirKeys)
{
    TeskWebAddresses web = LoadWebAddresses("http://www.tesk.example/", m_path.c_str());
    EXPECT_STREQ("http://www.tesk.example/app/", web.strAppPage);
    EXPECT_STREQ("http://www.tesk.example/buyvip.aspx", MembershipPageUrl(web));
    EXPECT_STREQ("http://www.tesk.example/Activity/Index?activityId=7&_t=123456",
                 ExchangePageUrl(web, 7, 123456));

    // App replaces the whole page address, whereas Shop and Exchange replace just the host, to
    // which the fixed path and query are still added.
    ZflWriteProfileString("WEB", "App", "http://m.example/get", m_path.c_str());
    ZflWriteProfileString("WEB", "Shop", "https://shop.example", m_path.c_str());
    ZflWriteProfileString("WEB", "Exchange", "http://127.0.0.1:8080", m_path.c_str());
    web = LoadWebAddresses("http://www.tesk.example/", m_path.c_str());
    EXPECT_STREQ("http://m.example/get", web.strAppPage);
    EXPECT_STREQ("https://shop.example/buyvip.aspx", MembershipPageUrl(web));
    EXPECT_STREQ("http://127.0.0.1:8080/Activity/Index?activityId=-1&_t=0", ExchangePageUrl(web, -1, 0));

    // A root without its final '/' keeps its hosts whole.
    std::remove(m_path.c_str());
    // The file was removed first, since its keys would otherwise win over the root given here.
    web = LoadWebAddresses("http://h.example", m_path.c_str());
    EXPECT_STREQ("http://h.example/buyvip.aspx", MembershipPageUrl(web));
    EXPECT_STREQ("http://h.example/app/", web.strAppPage);
}
