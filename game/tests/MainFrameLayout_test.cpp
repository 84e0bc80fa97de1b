#include "MainFrameLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MainFrameLayout, PaneSizesFromTheScreen)
{
    struct Row {
        int cx, cy;
        BOOL small;
        int tableWidth, tableHeight, playerHeight;
    } rows[] = {
        {1024, 768, FALSE, 749, 718, 200},
        {800, 600, TRUE, 617, 550, 120},
        {1280, 1024, FALSE, 934, 974, 200},
        // 17 x 13 / 18 = 12.3: the division comes before the addition.
        {17, 100, FALSE, 22, 50, 200},
    };
    for (const Row& r : rows) {
        MainFrameSizes s = MainFrameLayout(r.cx, r.cy, r.small);
        EXPECT_EQ(r.tableWidth, s.nTableWidth) << r.cx;
        EXPECT_EQ(r.tableHeight, s.nTableHeight) << r.cx;
        EXPECT_EQ(r.playerHeight, s.nPlayerHeight) << r.cx;
        EXPECT_EQ(50, s.nOperateHeight);
        EXPECT_EQ(190, s.nAdvertHeight);
        EXPECT_EQ(60, s.nPropsHeight);
    }
}

TEST(MainFrameLayout, OperateButtonsShareTheGaps)
{
    // 268 x 50 with 70 x 24 buttons: gap (268 - 280) / 5 = -2 (a narrow
    // pane overlaps them); 400 wide: gap 24, y 12.
    struct Row {
        int cx, cy, w, h;
        std::vector<int> lefts;
        int top;
    } rows[] = {
        {400, 50, 70, 24, {24, 118, 212, 306}, 12},
        {268, 50, 70, 24, {-2, 66, 134, 202}, 12},
        {275, 49, 0, 0, {55, 110, 165, 220}, 23},
        {0, 0, 70, 24, {-56, -42, -28, -14}, -13},
    };
    for (const Row& r : rows) {
        for (int k = 0; k < 4; ++k) {
            CRect rc = OperateButtonRect(k, r.cx, r.cy, r.w, r.h);
            EXPECT_EQ(r.lefts[k], rc.left) << r.cx << " button " << k;
            EXPECT_EQ(r.top, rc.top) << r.cx;
            EXPECT_EQ(r.w, rc.Width());
            EXPECT_EQ(r.h, rc.Height());
        }
    }
}

namespace {

class Prompts : public IExitPrompts {
public:
    explicit Prompts(int nAnswer) : m_nAnswer(nAnswer) {}
    int ShowBox(LPCTSTR pszText, int nSeconds, int nStyle) override
    {
        log.push_back("box " + std::to_string(nSeconds) + " " + std::to_string(nStyle) + " " + pszText);
        return m_nAnswer;
    }
    void PlaySound(UINT nId) override { log.push_back("sound " + std::to_string(nId)); }
    int AskPlayers() override
    {
        log.push_back("dialog");
        return m_nAnswer;
    }
    std::vector<std::string> log;

private:
    int m_nAnswer;
};

const std::string kNoEscape =
    "box 5 0 生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)";
const std::string kConfirm = "box 5 33 游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？";

} // namespace

TEST(MainFrameLayout, ExitConfirmationByQuitRequestsFlagAndRoom)
{
    struct Row {
        int count;
        BOOL flag1, noEscape;
        ExitConfirmStep step;
    } rows[] = {
        {0, FALSE, FALSE, EXIT_ASK_PLAYERS}, {1, FALSE, FALSE, EXIT_ASK_PLAYERS},
        {1, FALSE, TRUE, EXIT_ASK_PLAYERS},  {2, FALSE, FALSE, EXIT_CONFIRM},
        {3, FALSE, TRUE, EXIT_REFUSE},       {0, TRUE, FALSE, EXIT_CONFIRM},
        {0, TRUE, TRUE, EXIT_REFUSE},        {2, TRUE, TRUE, EXIT_REFUSE},
        {-1, FALSE, TRUE, EXIT_ASK_PLAYERS},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.step, ChooseExitConfirmStep(r.count, r.flag1, r.noEscape))
            << r.count << " " << r.flag1 << " " << r.noEscape;
}

TEST(MainFrameLayout, ExitConfirmationAnswers)
{
    struct Row {
        ExitConfirmStep step;
        int answer;
        int result;
        std::vector<std::string> log;
    } rows[] = {
        {EXIT_REFUSE, 1, 0, {kNoEscape}},
        {EXIT_CONFIRM, 1, 1, {kConfirm}},
        {EXIT_CONFIRM, 2, 0, {kConfirm}},
        // A box that could not be made (-1) is no Cancel.
        {EXIT_CONFIRM, -1, 1, {kConfirm}},
        {EXIT_ASK_PLAYERS, 1, 1, {"sound 29015", "dialog"}},
        {EXIT_ASK_PLAYERS, 2, 0, {"sound 29015", "dialog"}},
        {EXIT_ASK_PLAYERS, 0, 0, {"sound 29015", "dialog"}},
    };
    for (const Row& r : rows) {
        Prompts prompts(r.answer);
        EXPECT_EQ(r.result, RunExitConfirmation(r.step, prompts)) << r.step << " " << r.answer;
        EXPECT_EQ(r.log, prompts.log);
    }
}
