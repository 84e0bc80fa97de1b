// The face picker over real folders: which files become faces and where,
// their tips and pictures, the choice sent to the owner, the limit of 256,
// its place above the face button and hiding when it loses the focus.
#include "FacePickerWnd.h"

#include "FaceFiles.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Lies in the range that WM_APP leaves to applications. Its wParam carries the number of the
// chosen face.
const UINT kFaceMessage = WM_APP + 1463;

// The pane: a top-level window that records the faces chosen.
class COwner : public CWnd {
public:
    std::vector<int> m_faces;
    COwner()
    {
        EXPECT_TRUE(CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP | WS_VISIBLE, 600, 500, 200, 200, nullptr,
                             nullptr));
    }
    // The window goes while the object is still a COwner. Once the base destructor runs, messages
    // would no longer reach the override below.
    ~COwner() override { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kFaceMessage) {
            m_faces.push_back(static_cast<int>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void WriteFace(const CTestFolder& folder, const char* pszName, int nPicture)
{
    // A failed assertion only leaves this helper. The test goes on and fails later, where the face
    // is missing.
    ASSERT_TRUE(WriteFaceBitmap(folder.Path() + pszName, nPicture)) << pszName;
}

std::string TipOf(CSkinButton* pButton)
{
    char text[128] = {};
    TTTOOLINFOA ti = {};
    // The size without the structure's last member, which older versions of the common controls
    // accept too.
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = pButton->m_hWnd;
    // The tip is looked up by the button's window and the id 1. If the button registered it under
    // another id, the text would stay empty.
    ti.uId = 1;
    ti.lpszText = text;
    pButton->GetToolTip().SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    return text;
}

CRect ClientRectIn(CWnd& parent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    return rc;
}

void Click(CWnd* pButton)
{
    // The messages go straight to the button, without moving the pointer, so this works on a
    // hidden picker as well.
    pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    pButton->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// A real click: the pointer is over the picker while its focus moves.
void ClickOnScreen(CWnd* pButton)
{
    MouseAtClient(pButton->m_hWnd, 12, 12, MOUSEEVENTF_LEFTDOWN);
    MouseAtClient(pButton->m_hWnd, 12, 12, MOUSEEVENTF_LEFTUP);
}

} // namespace

TEST(FacePickerWnd, ReadsTheFolder)
{
    CTestFolder folder("tesk-faces");
    WriteFace(folder, "1.bmp", 1);
    // The number counts and not the spelling: 07.bmp becomes face 7 and takes the remark stored
    // under 7.
    WriteFace(folder, "07.bmp", 7);
    WriteFace(folder, "0.bmp", 2);
    WriteFace(folder, "abc.bmp", 3);
    WriteFace(folder, "3.bmp", 4);
    ::SetFileAttributesA((folder.Path() + "3.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    WriteFace(folder, "300.bmp", 5);
    {
        // Binary mode keeps each \r\n as written; text mode would turn it into \r\r\n. The
        // enclosing block closes the file before the picker reads it. The remark for 3 shows that
        // a remark alone makes no face.
        std::ofstream ini(folder.Path() + "face.ini", std::ios::binary);
        ini << "[Remark]\r\n1=微笑\r\n7=大笑\r\n3=只读\r\n300=三百\r\n";
    }

    COwner owner;
    CFacePickerWnd picker;
    // Owner and folder come before CreatePicker, as the window's owner and the faces are expected
    // to be there right after it.
    picker.SetOwnerPane(&owner, kFaceMessage);
    picker.SetFaceFolder(folder.Path().c_str());
    ASSERT_TRUE(picker.CreatePicker());
    EXPECT_EQ(owner.m_hWnd, ::GetWindow(picker.m_hWnd, GW_OWNER));
    EXPECT_NE(0u, picker.GetStyle() & WS_BORDER);

    // 0.bmp, abc.bmp and the read-only 3.bmp are no faces.
    struct Row { int id; int x; const char* tip; int picture; } rows[] = {
        {1, 0, "微笑", 1}, {7, 24, "大笑", 7}, {300, 48, "三百", 5},
    };
    ASSERT_EQ(3, picker.GetFaceCount());
    CRect client;
    picker.GetClientRect(&client);
    // The width is ten cells of 24 = 240 even for three faces, and one row is 24 high.
    EXPECT_EQ(CRect(0, 0, 240, 24), client);
    picker.ShowAbove(CRect(700, 450, 724, 474));
    ASSERT_TRUE(PumpUntil([&] { return picker.IsWindowVisible() != FALSE; }));
    // Paints the picker now, as the pixels are read below.
    picker.UpdateWindow();
    for (int k = 0; k < 3; ++k) {
        const Row& r = rows[k];
        CSkinButton* pButton = picker.GetFaceButton(k);
        ASSERT_NE(nullptr, pButton);
        EXPECT_EQ(r.id, pButton->GetDlgCtrlID()) << r.id;
        EXPECT_EQ(CRect(r.x, 0, r.x + 24, 24), ClientRectIn(picker, pButton)) << r.id;
        EXPECT_EQ(r.tip, TipOf(pButton)) << r.id;
        EXPECT_EQ(RGB(255, 255, 255), pButton->GetStateColour(SKINBTN_HOT_BACK)) << r.id;
        EXPECT_EQ(RGB(255, 255, 255), pButton->GetStateColour(SKINBTN_NORMAL_BACK)) << r.id;
        // The picture stands centred on white.
        HDC hDC = ::GetDC(pButton->m_hWnd);
        // (12, 12) is the middle of the 24 by 24 button, (1, 1) lies in the margin outside the
        // picture.
        EXPECT_EQ(FaceGroundColour(r.picture), ::GetPixel(hDC, 12, 12)) << r.id;
        EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(hDC, 1, 1)) << r.id;
        ::ReleaseDC(pButton->m_hWnd, hDC);
    }

    // Face 300 is shown but does nothing; face 7 goes to the owner.
    ClickOnScreen(picker.GetFaceButton(2));
    // Face 300 has to be clicked before face 7, because a choice that counts hides the picker.
    EXPECT_TRUE(owner.m_faces.empty());
    EXPECT_TRUE(picker.IsWindowVisible());
    ClickOnScreen(picker.GetFaceButton(1));
    EXPECT_EQ(std::vector<int>{7}, owner.m_faces);
    EXPECT_FALSE(picker.IsWindowVisible());
}

TEST(FacePickerWnd, KeepsTheFirst256)
{
    CTestFolder folder("tesk-faces257");
    // One file more than the picker keeps. In name order 10.bmp comes before 2.bmp, so the ids
    // checked below need a sort by number.
    for (int n = 1; n <= 257; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%d.bmp", n);
        WriteFace(folder, name, n);
    }
    COwner owner;
    CFacePickerWnd picker;
    picker.SetOwnerPane(&owner, kFaceMessage);
    picker.SetFaceFolder(folder.Path().c_str());
    ASSERT_TRUE(picker.CreatePicker());
    ASSERT_EQ(256, picker.GetFaceCount());
    CRect client;
    picker.GetClientRect(&client);
    // 256 faces in rows of ten need 26 rows, the last one holding six.
    EXPECT_EQ(CRect(0, 0, 240, 26 * 24), client);
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(k + 1, picker.GetFaceButton(k)->GetDlgCtrlID()) << "by number, not as listed";
    // Index 255 is column 255 % 10 = 5 and row 255 / 10 = 25, so x = 5 * 24 = 120 and y = 25 * 24
    // = 600.
    EXPECT_EQ(CRect(120, 600, 144, 624), ClientRectIn(picker, picker.GetFaceButton(255)));
    // The last one sends 256 (the picker is hidden: no pointer needed).
    Click(picker.GetFaceButton(255));
    EXPECT_EQ(std::vector<int>{256}, owner.m_faces);
}

TEST(FacePickerWnd, StandsAboveTheButtonAndHidesWhenLeft)
{
    CTestFolder folder("tesk-faces-place");
    WriteFace(folder, "1.bmp", 1);
    WriteFace(folder, "2.bmp", 2);
    COwner owner;
    CFacePickerWnd picker;
    picker.SetOwnerPane(&owner, kFaceMessage);
    picker.SetFaceFolder(folder.Path().c_str());
    ASSERT_TRUE(picker.CreatePicker());

    const CRect button(700, 450, 724, 474);
    picker.ShowAbove(button);
    CRect rc;
    picker.GetWindowRect(&rc);
    // The picker's right edge lines up with the button's, and its bottom touches the button's top.
    EXPECT_EQ(button.right, rc.right);
    EXPECT_EQ(button.top, rc.bottom);
    // The picker must be active first, otherwise there is no focus for it to lose.
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == picker.m_hWnd; }));

    // The focus goes while the pointer is over the picker: it stays.
    ::SetCursorPos(rc.left + 5, rc.top + 5);
    owner.SetForegroundWindow();
    owner.SetFocus();
    // Staying visible is no event to wait for, so the pending focus messages are handled first and
    // the state is checked afterwards.
    PumpMessages();
    EXPECT_TRUE(picker.IsWindowVisible());

    // Again with the pointer elsewhere: it hides.
    picker.ShowAbove(button);
    picker.SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == picker.m_hWnd; }));
    ::SetCursorPos(button.left + 5, button.top + 40);
    // The pointer is now at (705, 490), below the picker, which ends at y = 450.
    owner.SetForegroundWindow();
    owner.SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return picker.IsWindowVisible() == FALSE; }));
}
