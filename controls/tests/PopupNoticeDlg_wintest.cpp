// The sliding notice: its rise and fall driven by WM_TIMER 10 and 100, the
// hooks, where it stands, its background, a second click on its answer
// button, failed creations, and one run on its own timers.
#include "PopupNoticeDlg.h"

#include "Dc.h"
#include "GdiTestUtil.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT kTemplate = 7100;
const UINT kBadControlTemplate = 7101;
const UINT kMissingTemplate = 7199;
const UINT kAnswerButton = 1001;

struct Events {
    std::vector<std::string> log;
    bool deleted = false;
    int answers = 0;
};

// Records the hooks with the visible height at that moment, answers once
// per click on its button, and reports its deletion.
class CTestNotice : public CPopupNoticeDlg {
public:
    explicit CTestNotice(Events& events) : m_events(events) {}

protected:
    ~CTestNotice() override { m_events.deleted = true; }
    void OnTwoThirdsVisible() override { Note("two thirds"); }
    void OnHalfVisibleRising() override { Note("half rising"); }
    void OnFullyRisen() override { Note("risen"); }
    void OnHalfVisibleFalling() override { Note("half falling"); }
    void OnAnswer()
    {
        ++m_events.answers;
        SlideAway();
    }
    DECLARE_MESSAGE_MAP()

private:
    void Note(const char* what) { m_events.log.push_back(std::string(what) + " " + std::to_string(Visible())); }
    int Visible() const { return GetBaseline() - GetPlacement().top; }
    Events& m_events;
};
BEGIN_MESSAGE_MAP(CTestNotice, CPopupNoticeDlg)
    ON_BN_CLICKED(kAnswerButton, OnAnswer)
END_MESSAGE_MAP()

RECT WorkArea()
{
    RECT rc = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

CRect ScreenRect(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

void Tick(HWND hWnd, UINT_PTR id)
{
    ::SendMessageA(hWnd, WM_TIMER, id, 0);
}

// Shows the notice with its own slide timer stopped, so only the test's
// WM_TIMER messages move it.
HWND ShowStill(CPopupNoticeDlg* pNotice, UINT nTemplate = kTemplate)
{
    if (!pNotice->ShowNotice(nTemplate, nullptr))
        return nullptr;
    pNotice->KillTimer(CPopupNoticeDlg::TimerSlide);
    return pNotice->m_hWnd;
}

} // namespace

TEST(PopupNoticeDlg, RisesStaysAndFallsByTimerTicks)
{
    const RECT work = WorkArea();
    Events events;
    CTestNotice* pNotice = new CTestNotice(events);
    pNotice->SetTopColour(RGB(0, 128, 128));
    EXPECT_EQ(work.bottom, pNotice->GetBaseline());
    EXPECT_EQ(3000, pNotice->GetDisplayMs());
    HWND hWnd = ShowStill(pNotice);
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(1, CPopupNoticeDlg::GetOpenCount());
    EXPECT_FALSE(::IsWindowVisible(hWnd)) << "no height yet";
    EXPECT_FALSE(pNotice->ShowNotice(kTemplate, nullptr)) << "showing again refuses";
    EXPECT_FALSE(events.deleted);
    EXPECT_EQ(hWnd, pNotice->m_hWnd);
    EXPECT_EQ(1, CPopupNoticeDlg::GetOpenCount());

    // 24 steps of 5 px up to 120.
    for (int step = 1; step <= 24; ++step) {
        Tick(hWnd, CPopupNoticeDlg::TimerSlide);
        const CRect rc = ScreenRect(hWnd);
        EXPECT_EQ(CRect(work.right - 250, work.bottom - 5 * step, work.right - 10, work.bottom), rc)
            << "rising step " << step;
        EXPECT_TRUE(::IsWindowVisible(hWnd));
    }
    EXPECT_TRUE(pNotice->IsRising());
    EXPECT_TRUE(::KillTimer(hWnd, CPopupNoticeDlg::TimerDisplay)) << "the display timer runs after the rise";
    EXPECT_FALSE(::KillTimer(hWnd, CPopupNoticeDlg::TimerSlide)) << "the slide timer stopped";

    // Timer 100 ends the display; the fall starts from the full height.
    Tick(hWnd, CPopupNoticeDlg::TimerDisplay);
    EXPECT_FALSE(pNotice->IsRising());
    EXPECT_TRUE(::KillTimer(hWnd, CPopupNoticeDlg::TimerSlide));
    Tick(hWnd, 77); // other timers go to the default handling
    int falls = 0;
    while (::IsWindow(hWnd) && falls < 100) {
        Tick(hWnd, CPopupNoticeDlg::TimerSlide);
        ++falls;
        if (falls == 1) {
            EXPECT_EQ(115, ScreenRect(hWnd).Height()) << "first fall step";
        }
    }
    EXPECT_EQ(24, falls) << "24 steps down, the last destroys it";
    EXPECT_TRUE(events.deleted);
    EXPECT_EQ(0, CPopupNoticeDlg::GetOpenCount());
    const std::vector<std::string> hooks = {"half rising 60", "risen 120", "two thirds 80", "half falling 60"};
    EXPECT_EQ(hooks, events.log);

    // The three once-flags belong to the process: a second notice sees only
    // its full rise.
    Events second;
    CTestNotice* pSecond = new CTestNotice(second);
    pSecond->SetNoticeSize(240, 123);
    HWND hSecond = ShowStill(pSecond);
    ASSERT_NE(nullptr, hSecond);
    int rises = 0;
    while (pSecond->GetBaseline() - pSecond->GetPlacement().top < 123 && rises < 100) {
        Tick(hSecond, CPopupNoticeDlg::TimerSlide);
        ++rises;
    }
    EXPECT_EQ(25, rises) << "24 steps of 5, the last one short";
    EXPECT_EQ(work.bottom - 123, ScreenRect(hSecond).top);
    EXPECT_EQ(std::vector<std::string>{"risen 123"}, second.log);
    pSecond->SlideAway();
    EXPECT_FALSE(::KillTimer(hSecond, CPopupNoticeDlg::TimerDisplay)) << "SlideAway stops the display";
    ::DestroyWindow(hSecond);
    EXPECT_TRUE(second.deleted);
    EXPECT_EQ(0, CPopupNoticeDlg::GetOpenCount());
}

TEST(PopupNoticeDlg, StandsLeftOfTheWorkAreasEdgeByItsWidthAndOpenNotices)
{
    const RECT work = WorkArea();
    Events a, b, c;
    CTestNotice* pFirst = new CTestNotice(a);
    EXPECT_EQ(work.right - 250, pFirst->GetLeftEdge());
    HWND hFirst = ShowStill(pFirst);
    ASSERT_NE(nullptr, hFirst);
    CTestNotice* pSecond = new CTestNotice(b);
    EXPECT_EQ(work.right - 260, pSecond->GetLeftEdge()) << "one notice open at construction";
    // A wide notice (200 x 125 at 150 %) still ends inside the work area.
    pSecond->SetNoticeSize(300, 188);
    EXPECT_EQ(work.right - 320, pSecond->GetLeftEdge());
    pSecond->LiftBaseline(40);
    HWND hSecond = ShowStill(pSecond);
    ASSERT_NE(nullptr, hSecond);
    Tick(hSecond, CPopupNoticeDlg::TimerSlide);
    EXPECT_EQ(CRect(work.right - 320, work.bottom - 45, work.right - 20, work.bottom - 40), ScreenRect(hSecond));

    // The owner may place it itself.
    CTestNotice* pThird = new CTestNotice(c);
    pThird->SetLeftEdge(123);
    EXPECT_EQ(123, pThird->GetLeftEdge());
    HWND hThird = ShowStill(pThird);
    Tick(hThird, CPopupNoticeDlg::TimerSlide);
    EXPECT_EQ(123, ScreenRect(hThird).left);
    EXPECT_EQ(3, CPopupNoticeDlg::GetOpenCount());
    ::DestroyWindow(hFirst);
    ::DestroyWindow(hSecond);
    ::DestroyWindow(hThird);
    EXPECT_TRUE(a.deleted && b.deleted && c.deleted);
    EXPECT_EQ(0, CPopupNoticeDlg::GetOpenCount());
}

TEST(PopupNoticeDlg, PaintsItsGradientAndLetsTextsShowThrough)
{
    Events events;
    CTestNotice* pNotice = new CTestNotice(events);
    pNotice->SetTopColour(RGB(0, 128, 128));
    pNotice->SetBottomColour(RGB(255, 255, 255));
    HWND hWnd = ShowStill(pNotice);
    ASSERT_NE(nullptr, hWnd);
    for (int i = 0; i < 24; ++i)
        Tick(hWnd, CPopupNoticeDlg::TimerSlide);
    TestCanvas canvas(240, 120, RGB(255, 0, 255));
    EXPECT_EQ(1, ::SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()), 0));
    EXPECT_EQ(RGB(0, 128, 128), canvas.Pixel(5, 0));
    EXPECT_EQ(RGB(0, 128, 128), canvas.Pixel(200, 59)) << "plain upper half";
    EXPECT_EQ(RGB(4, 130, 130), canvas.Pixel(100, 61)) << "the ramp starts below the middle";
    EXPECT_EQ(RGB(250, 252, 252), canvas.Pixel(239, 119)) << "almost white at the bottom";

    HWND hText = ::GetDlgItem(hWnd, 1000);
    const LRESULT hbr = ::SendMessageA(hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()),
                                       reinterpret_cast<LPARAM>(hText));
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetStockObject(HOLLOW_BRUSH)), hbr);
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(canvas.dc));
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(events.deleted);
}

TEST(PopupNoticeDlg, AnswersOnlyTheFirstClick)
{
    Events events;
    CTestNotice* pNotice = new CTestNotice(events);
    pNotice->SetTopColour(RGB(0, 128, 128));
    HWND hWnd = ShowStill(pNotice);
    ASSERT_NE(nullptr, hWnd);
    for (int i = 0; i < 24; ++i)
        Tick(hWnd, CPopupNoticeDlg::TimerSlide);
    ::KillTimer(hWnd, CPopupNoticeDlg::TimerDisplay);
    HWND hButton = ::GetDlgItem(hWnd, kAnswerButton);
    for (int click = 0; click < 2; ++click) {
        const CRect rc = ScreenRect(hButton);
        MouseAtScreen(rc.CenterPoint().x, rc.CenterPoint().y, MOUSEEVENTF_MOVE);
        MouseAtScreen(rc.CenterPoint().x, rc.CenterPoint().y, MOUSEEVENTF_LEFTDOWN);
        MouseAtScreen(rc.CenterPoint().x, rc.CenterPoint().y, MOUSEEVENTF_LEFTUP);
        if (click == 0) {
            EXPECT_TRUE(PumpUntil([&] { return events.answers == 1; }));
            // Hold it where it is for the second click.
            ::KillTimer(hWnd, CPopupNoticeDlg::TimerSlide);
            PumpMessages();
        }
    }
    EXPECT_EQ(1, events.answers) << "the second click gives no second answer";
    EXPECT_FALSE(pNotice->IsRising());
    EXPECT_FALSE(::IsWindowEnabled(hWnd));
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(events.deleted);
}

TEST(PopupNoticeDlg, AFailedCreationStartsNothingAndDeletesTheNotice)
{
    const UINT templates[] = {kMissingTemplate, kBadControlTemplate};
    for (UINT id : templates) {
        Events events;
        CTestNotice* pNotice = new CTestNotice(events);
        EXPECT_FALSE(pNotice->ShowNotice(id, nullptr)) << id;
        EXPECT_TRUE(events.deleted) << id;
        EXPECT_EQ(0, CPopupNoticeDlg::GetOpenCount()) << id;
        // The next notice still stands at the first place.
        Events next;
        CTestNotice* pNext = new CTestNotice(next);
        EXPECT_EQ(WorkArea().right - 250, pNext->GetLeftEdge()) << id;
        EXPECT_FALSE(pNext->ShowNotice(kMissingTemplate, nullptr));
    }
}

TEST(PopupNoticeDlg, RunsOnItsOwnTimersAndGivesTheForegroundBack)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100,
                               nullptr, nullptr));
    owner.SetForegroundWindow();
    PumpMessages();
    Events events;
    CTestNotice* pNotice = new CTestNotice(events);
    pNotice->SetTopColour(RGB(0, 128, 128));
    pNotice->SetShowSeconds(0);
    ASSERT_TRUE(pNotice->ShowNotice(kTemplate, &owner));
    EXPECT_EQ(owner.m_hWnd, ::GetForegroundWindow());
    HWND hWnd = pNotice->m_hWnd;
    ASSERT_TRUE(PumpUntil([&] { return !events.log.empty(); }));
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    EXPECT_EQ(owner.m_hWnd, ::GetActiveWindow()) << "shown without taking the activation";
    EXPECT_TRUE(PumpUntil([&] { return events.deleted; }, 10000)) << "risen, shown and fallen on its own";
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(std::vector<std::string>{"risen 120"}, events.log);
    EXPECT_EQ(0, CPopupNoticeDlg::GetOpenCount());
    EXPECT_EQ(owner.m_hWnd, ::GetForegroundWindow());
    owner.DestroyWindow();
}
