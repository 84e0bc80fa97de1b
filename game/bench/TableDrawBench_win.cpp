// Speed of the table's drawing: a full paint of the pane (every layer on,
// through the memory bitmap to the window) at the table size of a
// 1920 x 1080 screen and of the test display, and one tick of the deal
// with the repaint of what it moved. Median and worst per size.
// Run under Wine: scripts/winerun build/win32/game/table_draw_bench.exe [frames]
#include "TableScene.h"

#include "BenchClock.h"

#include "Dc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Report(const char* what, int w, int h, std::vector<double> v)
{
    const double worst = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    std::printf("%-10s %4d x %-4d  n=%-5zu median %7.3f ms  worst %7.3f ms\n", what, w, h, v.size(),
                Median(v) / 1000, worst / 1000);
}

bool Run(int w, int h, int nFrames)
{
    TableScene scene;
    std::string why;
    // The pane grows by 2 px in each direction once shown.
    if (!scene.Open(w - 2, h - 2, why) || !scene.AllLayersOn(why)) {
        std::fprintf(stderr, "%d x %d: %s\n", w, h, why.c_str());
        scene.Close();
        return false;
    }
    // The timers of the scene stay off: the bench paints, nothing else does.
    scene.pane->StopTimer(CTableFlow::TIMER_TICKETS);
    scene.pane->StopSecondTimer();
    PumpPending();
    std::vector<double> frames;
    {
        CClientDC dc(scene.pane);
        for (int i = 0; i < nFrames + 20; ++i) {
            const double t0 = NowMicros();
            scene.pane->OnDraw(&dc);
            GdiFlush();
            if (i >= 20) // warmed up
                frames.push_back(NowMicros() - t0);
        }
    }
    Report("OnDraw", scene.pane->GetViewWidth(), scene.pane->GetViewHeight(), frames);

    // Deal ticks: the tick, then the paint of the rectangles it invalidated.
    std::vector<double> ticks;
    for (int d = 0; d < 20; ++d) {
        if (!scene.NewGame()) {
            std::fprintf(stderr, "%d x %d: the deal did not start\n", w, h);
            scene.Close();
            return false;
        }
        scene.pane->StopTimer(CTableFlow::TIMER_DEAL);
        scene.pane->UpdateWindow();
        while (scene.pane->IsDealing()) {
            const double t0 = NowMicros();
            scene.pane->OnTableTimer(CTableFlow::TIMER_DEAL);
            scene.pane->UpdateWindow();
            GdiFlush();
            ticks.push_back(NowMicros() - t0);
        }
        PumpPending();
    }
    Report("DealTick", scene.pane->GetViewWidth(), scene.pane->GetViewHeight(), ticks);
    scene.Close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int nFrames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::printf("goal: below 4.2 ms (a quarter of a 60 Hz frame)\n");
    bool bOk = Run(1396, 1030, nFrames); // a 1920 x 1080 screen's table
    bOk = Run(749, 718, nFrames) && bOk; // the test display's
    return bOk ? 0 : 1;
}
