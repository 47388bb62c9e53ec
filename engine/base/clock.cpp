#include "engine/base/clock.h"

#include "engine/base/front_end.h"

FrameClock frameClock = {0, 0, 0, 1};

namespace {
bool stepping = false;
uint32_t steppedNow = 0;
uint32_t stepSize = 0;

// Pacing: frame k after the anchor is due at anchor + k * 1000 / fps, so the
// rounding of 1000 / fps does not add up over the frames.
uint32_t frameRate = 0;
bool anchored = false;
uint32_t anchorTick = 0;
uint32_t framesSinceAnchor = 0;

void SleepFor(uint32_t ms)
{
    if (stepping) {
        steppedNow += ms;
    } else {
        PlatformSleep(ms);
    }
}
}

uint32_t GetTicks()
{
    return stepping ? steppedNow : PlatformTicks();
}

void UseSteppingClock(uint32_t start, uint32_t stepMs)
{
    stepping = true;
    steppedNow = start;
    stepSize = stepMs;
    anchored = false;
}

void UsePlatformClock()
{
    stepping = false;
    anchored = false;
}

void ClockFrameStep()
{
    if (stepping) {
        steppedNow += stepSize;
    }
}

void AdvanceClock(uint32_t ms)
{
    if (stepping) {
        steppedNow += ms;
    }
}

void ResetClock()
{
    UsePlatformClock();
    SetFrameRate(0);
    frameClock = {0, 0, 0, 1};
}

void SetFrameRate(uint32_t fps)
{
    frameRate = fps <= kMaxFrameRate ? fps : kMaxFrameRate;
    anchored = false;
}

uint32_t GetFrameRate()
{
    return frameRate;
}

void PaceFrame()
{
    if (frameRate == 0) {
        return;
    }
    const uint32_t now = GetTicks();
    if (!anchored) {
        anchored = true;
        anchorTick = now;
        framesSinceAnchor = 0;
        return;
    }
    framesSinceAnchor += 1;
    const uint32_t due =
        anchorTick + static_cast<uint32_t>(uint64_t{framesSinceAnchor} * 1000 / frameRate);
    const int32_t early = static_cast<int32_t>(due - now);
    if (early > 0) {
        SleepFor(static_cast<uint32_t>(early));
    } else if (-int64_t{early} * frameRate >= 1000) {
        // A whole frame late (a slow frame, a long script step): pace from
        // here on rather than rush through frames to catch up.
        anchorTick = now;
        framesSinceAnchor = 0;
    }
}
