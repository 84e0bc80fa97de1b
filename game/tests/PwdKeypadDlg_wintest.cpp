// The purchase keypad on the program's template 347: its layout, shuffled
// digits clicked and double-clicked with the real mouse, '*' alone in the
// display, at most 16 digits, and the challenge's response as its result.
#include "PwdKeypadDlg.h"

#include "KeypadDigits.h"
#include "ModalScript.h"
#include "ScreenShot.h"
#include "SafeBoxValues.h"

#include "dialogs/PwdKeypadDlg_rc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The buttons of each digit, from their captions.
struct Layout {
    // Indexed by the digit, and holds the id of the button that shows it; captions stay in the
    // order of the ids.
    int anButton[10] = {};
    std::vector<std::string> captions;
};

Layout ReadLayout(HWND h)
{
    Layout l;
    for (int i = 0; i < 10; ++i) {
        l.captions.push_back(CModalScript::Text(::GetDlgItem(h, IDC_PWD_KEYPAD_DIGIT0 + i)));
        // The digits are shuffled, so a test has to look its buttons up in the open dialog. The
        // remainder keeps a caption's number within the ten entries.
        l.anButton[atoi(l.captions.back().c_str()) % 10] = IDC_PWD_KEYPAD_DIGIT0 + i;
    }
    return l;
}

std::string Display(HWND h)
{
    return CModalScript::Text(::GetDlgItem(h, IDC_PWD_KEYPAD_DISPLAY));
}

} // namespace

TEST(PwdKeypadDlg, LaidOutOnTheProgramsTemplate)
{
    EXPECT_TRUE(CPwdKeypadDlg::IsAvailable());
    // Set up before DoModal, which blocks: the steps run while the dialog is up and must end with
    // something that closes it. What they find goes out through references and is checked after
    // the return.
    CModalScript script;
    RECT rcWindow = {};
    std::vector<RECT> buttons;
    RECT rcClient = {}, rcDisplay = {};
    LONG nStyle = 0;
    COLORREF displayColour = CLR_INVALID;
    script.Then(IDC_PWD_KEYPAD_DISPLAY, [&](HWND h) {
        ::GetWindowRect(h, &rcWindow);
        ::GetClientRect(h, &rcClient);
        // Relies on the twelve ids running without a gap from the first digit to OK; their order
        // is also the index that KeypadButtonRect takes.
        for (int nId = IDC_PWD_KEYPAD_DIGIT0; nId <= IDC_PWD_KEYPAD_OK; ++nId) {
            RECT rc;
            ::GetWindowRect(::GetDlgItem(h, nId), &rc);
            ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
            buttons.push_back(rc);
        }
        HWND hDisplay = ::GetDlgItem(h, IDC_PWD_KEYPAD_DISPLAY);
        ::GetWindowRect(hDisplay, &rcDisplay);
        ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rcDisplay), 2);
        nStyle = ::GetWindowLongA(hDisplay, GWL_STYLE);
        // The display on white; a look by eye in keypad.bmp.
        ScreenShot shot(rcWindow);
        shot.Save(L"keypad.bmp");
        // A point at the lower left inside the display. It goes from client to screen coordinates,
        // then to the shot's own by taking off the window's corner.
        POINT inside = {rcDisplay.left + 3, rcDisplay.bottom - 4};
        ::MapWindowPoints(h, nullptr, &inside, 1);
        displayColour = shot.At(inside.x - rcWindow.left, inside.y - rcWindow.top);
        ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    });
    CPwdKeypadDlg dlg;
    dlg.SetKeypadChallenge(1234);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(rcWindow.right - rcWindow.left, kKeypadWidth);
    EXPECT_EQ(rcWindow.bottom - rcWindow.top, kKeypadHeight);
    // An ASSERT, since the loop below indexes twelve entries.
    ASSERT_EQ(buttons.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CRect(buttons[i]), KeypadButtonRect(i, rcClient.right, rcClient.bottom)) << i;
    EXPECT_EQ(CRect(rcDisplay), KeypadDisplayRect(rcClient.right));
    EXPECT_TRUE(nStyle & ES_MULTILINE);
    EXPECT_TRUE(nStyle & ES_READONLY);
    EXPECT_EQ(displayColour, RGB(255, 255, 255));
}

TEST(PwdKeypadDlg, ClickedDigitsShowAsStarsAndAnswerTheChallenge)
{
    CModalScript script;
    Layout layout;
    std::vector<std::string> shown;
    script.Then(IDC_PWD_KEYPAD_DISPLAY, [&](HWND h) {
        layout = ReadLayout(h);
        // 1, 2, then a double click on 3 (two digits), 4; a 9 taken back.
        CModalScript::Click(h, layout.anButton[1]);
        CModalScript::Click(h, layout.anButton[2]);
        shown.push_back(Display(h));
        // The second press of a double click has to count as a digit of its own, so two stars
        // become four.
        CModalScript::Click(h, layout.anButton[3], 2);
        shown.push_back(Display(h));
        CModalScript::Click(h, layout.anButton[4]);
        CModalScript::Click(h, layout.anButton[9]);
        CModalScript::Click(h, IDC_PWD_KEYPAD_DELETE);
        shown.push_back(Display(h));
        CModalScript::Click(h, IDC_PWD_KEYPAD_OK);
    });
    CPwdKeypadDlg dlg;
    dlg.SetKeypadChallenge(99999999);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> sorted = layout.captions;
    std::sort(sorted.begin(), sorted.end());
    // Whatever the shuffle, the sorted captions must be each digit once.
    EXPECT_EQ(sorted, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"**", "****", "*****"}));
    EXPECT_EQ(dlg.GetResult(), ComputeChallengeResponse("12334", 99999999));
    // The digits and the challenge are cut into groups of four from the left and added: 1233 and 4
    // for 12334, and 9999 twice for 99999999, which makes 21235.
    EXPECT_EQ(dlg.GetResult(), 1233 + 4 + 9999 + 9999);
    dlg.WipeResult();
    EXPECT_EQ(dlg.GetResult(), 0);
}

TEST(PwdKeypadDlg, SeventeenthDigitIgnoredAndEscapeAnswersNothing)
{
    {
        // The inner block ends this script before the second one is set up.
        CModalScript script;
        std::string shown;
        script.Then(IDC_PWD_KEYPAD_DISPLAY, [&](HWND h) {
            const Layout layout = ReadLayout(h);
            // The presses go straight to the dialog as commands, each handled before the next is
            // sent.
            for (int i = 0; i < 17; ++i)
                ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(layout.anButton[7], BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(h, layout.anButton[7])));
            shown = Display(h);
            CModalScript::Press(h, IDC_PWD_KEYPAD_OK);
        });
        CPwdKeypadDlg dlg;
        dlg.SetKeypadChallenge(0);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, std::string(16, '*'));
        // Sixteen sevens make four groups of 7777, 31108 in all, and a challenge of 0 adds
        // nothing. A seventeenth digit would have added 7 more.
        EXPECT_EQ(dlg.GetResult(), 4 * 7777);
    }

    // Escape: no result; the next opening starts empty.
    CModalScript again;
    std::string before;
    again.Then(IDC_PWD_KEYPAD_DISPLAY, [&](HWND h) {
        // Read before the click, so it shows what this dialog opens with after another one took 16
        // digits.
        before = Display(h);
        const Layout layout = ReadLayout(h);
        CModalScript::Click(h, layout.anButton[5]);
        ::PostMessageA(h, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    CPwdKeypadDlg cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(before, "");
    // A digit had been clicked, yet cancelling leaves the result at 0.
    EXPECT_EQ(cancelled.GetResult(), 0);
}
