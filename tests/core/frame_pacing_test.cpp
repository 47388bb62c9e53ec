// -fps: frame steps paced to the frame rate on the stepping clock, where the
// pacer's sleep moves the clock forward instead of waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/core/diagnostics.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "engine/script/primitives.h"
#include "support/stage.h"

namespace {
// Ticks between the ends of n paced frame steps that each take workMs.
std::vector<uint32_t> PacedIntervals(uint32_t fps, int n, uint32_t workMs)
{
    UseSteppingClock(5000, workMs);
    SetFrameRate(fps);
    std::vector<uint32_t> intervals;
    uint32_t last = 0;
    for (int i = 0; i <= n; ++i) {
        ClockFrameStep();
        PaceFrame();
        if (i > 0) {
            intervals.push_back(GetTicks() - last);
        }
        last = GetTicks();
    }
    SetFrameRate(0);
    return intervals;
}
}

TEST(FramePacing, FramesComeAtTheFrameRate)
{
    EXPECT_EQ(PacedIntervals(50, 5, 1), std::vector<uint32_t>(5, 20));
    EXPECT_EQ(PacedIntervals(50, 5, 20), std::vector<uint32_t>(5, 20)) << "a frame that takes its whole time";
    EXPECT_EQ(PacedIntervals(0, 5, 3), std::vector<uint32_t>(5, 3)) << "unpaced without -fps";
    EXPECT_EQ(PacedIntervals(1000, 3, 1), std::vector<uint32_t>(3, 1));

    // 1000 / 60 is not whole: the frames keep to the second over 60 of them.
    const std::vector<uint32_t> sixty = PacedIntervals(60, 60, 1);
    uint32_t total = 0;
    for (uint32_t ms : sixty) {
        EXPECT_TRUE(ms == 16 || ms == 17) << ms;
        total += ms;
    }
    EXPECT_EQ(total, 1000u);
}

TEST(FramePacing, ALateFrameIsMadeUpButALongStallIsNot)
{
    UseSteppingClock(5000, 1);
    SetFrameRate(50);
    auto frame = [](uint32_t extraMs) {
        const uint32_t before = GetTicks();
        AdvanceClock(extraMs);
        ClockFrameStep();
        PaceFrame();
        return GetTicks() - before;
    };
    frame(0);  // the first frame sets the pace
    EXPECT_EQ(frame(0), 20u);
    EXPECT_EQ(frame(29), 30u) << "ten ms late";
    EXPECT_EQ(frame(0), 10u) << "the next one comes as soon as it is due again";
    EXPECT_EQ(frame(0), 20u);
    EXPECT_EQ(frame(199), 200u) << "ten frames late";
    EXPECT_EQ(frame(0), 20u) << "paced from the stall on, no rush of frames to catch up";
    EXPECT_EQ(frame(0), 20u);
    SetFrameRate(0);
}

TEST(FramePacing, FrameStepsAndScriptWaitsArePaced)
{
    LoadStage(StageWorld());
    UseSteppingClock(10000, 1);
    SetFrameRate(50);
    for (int i = 0; i < 3; ++i) {
        DoFrame();
    }
    EXPECT_EQ(std::string(TimingLineText).substr(0, 9), "Aff=20ms ");

    const int32_t before = frameClock.nFrameCount;
    WaitMs(1000);
    SetFrameRate(0);
    EXPECT_EQ(frameClock.nFrameCount - before, 50) << "one second of a script's wait at 50 frames a second";
}
