// The machine id with the real system folder and adapter list under Wine:
// gmrl.ini lives in the system folder, and an id made there comes back.
#include "MachineId.h"

#include <gtest/gtest.h>

#include <string>

TEST(MachineIdWin, HallIniIsInTheSystemFolder)
{
    SetHallIniPathForTest(nullptr);
    char szDir[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(szDir, MAX_PATH), 0u);
    EXPECT_STREQ(GetHallIniPath(), (std::string(szDir) + "\\gmrl.ini").c_str());
}

TEST(MachineIdWin, SystemIdIsStable)
{
    std::string ini = std::string(GetHallIniPath());
    std::string backup;
    char szOld[64] = {};
    GetPrivateProfileStringA("SYSTEM", "UniqueID", "", szOld, sizeof(szOld), ini.c_str());
    WritePrivateProfileStringA("SYSTEM", "UniqueID", nullptr, ini.c_str());

    char szFirst[32], szSecond[32];
    GetMachineId(szFirst);
    GetMachineId(szSecond);
    std::string first = szFirst;
    EXPECT_TRUE(first.size() == 30 || first.size() == 31) << first;
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(first, std::string(szSecond));

    BYTE macs[kMacBufferSize] = {};
    int nCount = GetMacAddresses(macs);
    if (nCount <= 0) {
        // No Ethernet adapter: the id was made and stored in the system folder.
        char szStored[64] = {};
        GetPrivateProfileStringA("SYSTEM", "UniqueID", "", szStored, sizeof(szStored), ini.c_str());
        EXPECT_EQ(first, std::string(szStored));
    }
    WritePrivateProfileStringA("SYSTEM", "UniqueID", szOld[0] ? szOld : nullptr, ini.c_str());
}
