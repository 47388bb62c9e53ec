// The game's start: command line and start-up order. The entry point belongs
// to the front end (engine/base/front_end.h); the frame step is DoFrame
// (engine/core/frame.h).
#pragma once
#include <cstdint>

constexpr int kConfigFileNameSize = 255;  // 254 characters and a terminator

extern char ConfigFileName[kConfigFileNameSize];
extern int quitRequested;  // the main loop ends after the iteration that sets it
extern int pollMouse;      // -D: DoFrame reads the pointer itself every frame

// Video flags collected from the command line for the video mode.
constexpr uint32_t kVideoHwSurface = 0x00000001;
constexpr uint32_t kVideoHwPalette = 0x20000000;
constexpr uint32_t kVideoFullscreen = 0x80000000;

// First pass over the arguments (-D, -T, -E, -F, -C), last to first.
void ParseCommandLine(int argc, char** argv);
// The DirectDraw build's options: the whole command line searched for "-D",
// "-T", "-E", "-F" (after "-E", so it wins) and "-C" anywhere, even inside a
// word; the name after the first "-C" runs to a space or the end. The added
// options "-fps N", "-scale N|max" and "-loop" are found the same way, each
// value being the word after its option.
void ParseWinCommandLine(const char* line);
// Second pass (video options, -bpp with its value), last to first: the flags.
uint32_t ParseVideoOptions(int argc, char** argv);

// Options both builds add to the documented ones: "-scale N" shows the
// window N times larger with square pixels (N from 1 to kMaxWindowScale, or
// "max": the largest that fits the desktop, FitWindowScale), "-fps N" paces
// the loop to at most N frames a second (SetFrameRate), each with the value
// that follows it; "-loop" starts the music track again whenever it ends
// (engine/sound/music_loop.h). As with the documented options the leftmost of
// a repeated option wins; a bad value is reported and the option left out.
// ParseAddedOptions reads them from the SDL build's arguments; the DirectDraw
// build's ParseWinCommandLine finds them in its command line.
constexpr int32_t kScaleToFit = -1;
extern int32_t windowScale;  // 0 without -scale: the documented 640 x 480 window
// The scale the window opens at on a desktop of that size: -scale's, unless
// its window would not fit (FitWindowScale), which is said; the fitting one
// for "max"; with -scale the scale taken is said ("Window scale: N"). 1
// without -scale.
float WindowScaleFor(int32_t desktopWidth, int32_t desktopHeight);
void ParseAddedOptions(int argc, char** argv);

// The options (with the track -loop would start again) and the quit flag as
// the program starts.
void ResetStartup();
// Every module's run state as the program starts (the loaded world, the
// special names and the archive's index aside): options, clock and pacing,
// language, texts on screen, dialogue, walk, panel, display switches, input,
// the last frame's lists, the save notice; the trace file is closed.
void ResetRunState();

// Loads the world and prepares the first frame. Returns 1.
int DoInit(const char* configFileName);
// What the last DoInit could not do and the player must be told (a
// configuration file that cannot be read), as printed; empty when nothing.
const char* StartupProblem();
