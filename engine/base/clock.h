// The engine's millisecond clock. Every read of the tick goes through GetTicks,
// so tests can replace the platform timer with a stepping clock. Also the
// frame clock that timed moves run on, and the pacing of -fps.
#pragma once
#include <cstdint>

uint32_t GetTicks();                                   // the current tick, in ms
void UseSteppingClock(uint32_t start, uint32_t stepMs); // tests: time advances only per frame step
void UsePlatformClock();                               // back to the platform timer
void ClockFrameStep();                                 // called once per frame step (DoFrame)
void AdvanceClock(uint32_t ms);                        // stepping clock only: jump ahead
void ResetClock();  // the platform timer, no pacing, the frame clock at its start

// Frame pacing (-fps): at most fps frame steps a second, each one waiting in
// PaceFrame, asleep, until it is due. 0, the default, leaves the loop unpaced.
constexpr uint32_t kMaxFrameRate = 1000;
void SetFrameRate(uint32_t fps);                       // 0 to kMaxFrameRate
uint32_t GetFrameRate();
void PaceFrame();                                      // once per frame step

// The frame steps' clock, kept by DoFrame.
struct FrameClock {
    uint32_t nLastFrameTick;   // end of the previous frame step; "now" for timed moves
    uint32_t nFirstFrameTick;  // first measured frame, 0 = not yet
    int32_t nFrameCount;
    int32_t nAvgFrameMs;       // average frame duration since the first frame
};
extern FrameClock frameClock;
