// The settings dialog from the operation pane end to end: "静音" checked and
// confirmed reaches Tesk.ini's [GAMESET], the other options as they were.
#include "MainWindowPanes.h"

namespace {

const int kSettingsButton = 1002;
const int kSilence = 1032;

std::string SettingsPath() { return ClientFolder() + "Tesk.ini"; }

// A missing key or file gives -1, distinct from both 0 and 1; the API returns it unsigned and the
// cast restores the sign.
int GameSet(const char* pszKey)
{
    return static_cast<int>(GetPrivateProfileIntA("GAMESET", pszKey, -1, SettingsPath().c_str()));
}

// The file's value of a key, put back when the case ends (none: removed).
class KeptSetting {
public:
    explicit KeptSetting(const char* pszKey) : m_pszKey(pszKey)
    {
        char value[64] = {};
        // A missing key yields the default "\x01", and comparing with it tells that case from a
        // stored value.
        m_bHad = GetPrivateProfileStringA("GAMESET", pszKey, "\x01", value, sizeof value, SettingsPath().c_str()) > 0 &&
                 std::string(value) != "\x01";
        m_strValue = value;
    }
    ~KeptSetting()
    {
        // A null value makes the call delete the key.
        WritePrivateProfileStringA("GAMESET", m_pszKey, m_bHad ? m_strValue.c_str() : nullptr, SettingsPath().c_str());
    }

private:
    // Only the pointer is kept, so the key must outlive the object, as the string literals here
    // do.
    const char* m_pszKey;
    bool m_bHad = false;
    std::string m_strValue;
};

} // namespace

TEST_F(MainWindowTest, SilenceFromTheSettingsReachesTheSettingsFile)
{
    // Both old values are read before the writes below, and the destructors put them back even
    // when an ASSERT leaves the case early.
    const KeptSetting silence("Silence"), sort("SortFlag");
    WritePrivateProfileStringA("GAMESET", "Silence", "0", SettingsPath().c_str());
    WritePrivateProfileStringA("GAMESET", "SortFlag", "1", SettingsPath().c_str());
    Panes p = ToTable();
    SetForegroundWindow(hall.GetClientWindow());
    Click(WindowRect(GetDlgItem(p.ahRow[ROW_OPERATE], kSettingsButton)));
    HWND hSettings = nullptr;
    ASSERT_TRUE(hall.PumpUntil(10000, [&] {
        return (hSettings = FindClientControl(hall.GetClientProcessId(), kSilence, "#32770").hWnd) != nullptr;
    })) << ClientLog();
    HWND hSilence = GetDlgItem(hSettings, kSilence);
    EXPECT_EQ("静音", ClientItemText(hSettings, kSilence));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(hSilence, BM_GETCHECK, 0, 0));
    Click(WindowRect(hSilence));
    // The check must have landed before OK is pressed, or the dialog could confirm the old state.
    ASSERT_TRUE(hall.PumpUntil(5000, [&] { return SendMessageA(hSilence, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    Click(WindowRect(GetDlgItem(hSettings, IDOK)));
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return GameSet("Silence") == 1; })) << GameSet("Silence");
    // Set to 1 above, so a save that dropped the key (-1) or zeroed it shows here.
    EXPECT_EQ(1, GameSet("SortFlag")) << "kept";
    EXPECT_FALSE(IsWindow(hSettings));
    CloseClient();
}
