// Shared helpers for the tests: a headless screen, pixel probes, scratch
// folders and small file helpers.
#pragma once
#include <cstdint>
#include <string>

// Starts SDL's video with the dummy driver and sets the 640 x 480 x 16
// full-screen mode with its back buffer, or with windowed set a 640 x 480
// window at the desktop's depth, which presents frames several times faster
// (the full screen is scaled to the dummy display). Once per process: the
// first call decides.
void StartTestScreen(bool windowed = false);
// Puts a key press (an SDL key code) into SDL's event queue; false when the
// queue refused it.
bool PushKeyDown(int key);
// Raw pixel value of the back buffer at (x, y).
uint32_t ProbeFond(int x, int y);
// Raw pixel value of the video surface (what the last Flip presented) at (x, y).
uint32_t ProbeDisplay(int x, int y);
// The raw value the back buffer's format gives to an RGB colour.
uint32_t MapFond(uint8_t r, uint8_t g, uint8_t b);

// Skips the calling test in the Windows build, giving the reason: for what only
// Linux or sdl12-compat offers (symbolic links, /proc, the stand-in CD drive).
#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#else
#define SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

// Sets (or, with overwrite false, only adds) an environment variable; removes one.
void SetEnv(const char* name, const char* value, bool overwrite = true);
void UnsetEnv(const char* name);

// A new empty folder under the system's temporary folder; the test's working
// directory is changed into it when chdir is true.
std::string MakeScratchDir(bool chdir = true);
void WriteFile(const std::string& path, const std::string& bytes);
// The text with every line feed preceded by a carriage return.
std::string WithCrLf(const std::string& text);
std::string ReadFile(const std::string& path);
