/*
 * Works out pane sizes, button positions and the exit question from plain numbers, reaching the
 * screen only through the IExitPrompts it is given.
 */
#include "MainFrameLayout.h"

namespace {

const int kOperateButtons = 4;
const int kExitBoxSeconds = 5;
const UINT kExitSound = 29015;
const char kNoEscapeText[] =
    "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)";
const char kConfirmText[] = "游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？";

} // namespace

MainFrameSizes MainFrameLayout(int cxScreen, int cyScreen, BOOL bSmallScreen)
{
    MainFrameSizes sizes;
    // Multiplies before dividing: 1280 x 13 / 18 is 924, so the pane is 934 wide, or 964 on a
    // small screen.
    sizes.nTableWidth = cxScreen * 13 / 18 + (bSmallScreen ? 40 : 10);
    sizes.nTableHeight = cyScreen - 50;
    sizes.nOperateHeight = 50;
    sizes.nAdvertHeight = 190;
    sizes.nPlayerHeight = bSmallScreen ? 120 : 200;
    sizes.nPropsHeight = 60;
    return sizes;
}

CRect OperateButtonRect(int k, int cx, int cy, int nWidth, int nHeight)
{
    // With cx 280 and buttons 60 wide, g is 40 / 5 = 8 and button 1 starts at 16 + 60 = 76.
    const int g = (cx - kOperateButtons * nWidth) / (kOperateButtons + 1);
    const int y = (cy - nHeight) / 2 - 1;
    const int x = g * (k + 1) + nWidth * k;
    return CRect(x, y, x + nWidth, y + nHeight);
}

ExitConfirmStep ChooseExitConfirmStep(int nQuitRequests, BOOL bRoomFlagBit1, BOOL bNoEscapeRoom)
{
    if (nQuitRequests >= 2 || bRoomFlagBit1)
        return bNoEscapeRoom ? EXIT_REFUSE : EXIT_CONFIRM;
    return EXIT_ASK_PLAYERS;
}

int RunExitConfirmation(ExitConfirmStep step, IExitPrompts& prompts)
{
    switch (step) {
    case EXIT_REFUSE:
        prompts.ShowBox(kNoEscapeText, kExitBoxSeconds, 0);
        return 0;
    case EXIT_CONFIRM:
        // Any answer except 2 leaves the game.
        return prompts.ShowBox(kConfirmText, kExitBoxSeconds, 33) != 2 ? 1 : 0;
    case EXIT_ASK_PLAYERS:
    default:
        prompts.PlaySound(kExitSound);
        return prompts.AskPlayers() == 1 ? 1 : 0;
    }
}
