/*
 * Reads the start-up options, from an argument vector or from the DirectDraw build's single
 * command line, into the globals here and into the clock, language, trace and music setters. The
 * argument passes walk from the last argument to the first, so the leftmost of a repeated option
 * is applied last and wins. ResetStartup and ResetRunState restore the start-up values. DoInit
 * reads the archive index and the configuration, keeps a failed configuration read in
 * startupProblem, then sets up the start scene, panel and character.
 */
#include "engine/core/startup.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/archive/archive.h"
#include "engine/base/clock.h"
#include "engine/base/front_end.h"
#include "engine/base/platform_names.h"
#include "engine/base/types.h"
#include "engine/config/config_reader.h"
#include "engine/core/diagnostics.h"
#include "engine/core/frame.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/render/screen.h"
#include "engine/script/hooks.h"
#include "engine/script/panel.h"
#include "engine/script/primitives.h"
#include "engine/script/wait.h"
#include "engine/script/walk.h"
#include "engine/sound/music_loop.h"
#include "engine/world/bound_names.h"
#include "engine/world/text.h"
#include "engine/world/world.h"

char ConfigFileName[kConfigFileNameSize] = "vorlane.dat";
int quitRequested = 0;
int pollMouse = 0;
int32_t windowScale = 0;

namespace {
// Sized for the longest configuration name plus the message around it; snprintf cuts anything
// longer.
char startupProblem[kConfigFileNameSize + 64] = "";
constexpr Point kStartPoint = {500, 350};  // where the character stands at start

// The name runs to the end of the text or its first blank, cut to what
// ConfigFileName holds.
void SetConfigFileName(const char* name)
{
    // Stops at the first space and keeps at most 254 characters: "-Cgame.dat" gives "game.dat",
    // and a bare "-C" argument gives an empty name.
    size_t n = std::strcspn(name, " ");
    if (n > kConfigFileNameSize - 1) {
        n = kConfigFileNameSize - 1;
    }
    std::memcpy(ConfigFileName, name, n);
    ConfigFileName[n] = '\0';
}

// The whole of text as a number from low to high, or false.
bool ParseNumber(const char* text, long low, long high, long* value)
{
    char* end = nullptr;
    // strtol only sets errno on overflow, so it is cleared first. Empty text (end == text),
    // trailing characters as in "30x", overflow and values outside low..high all fail and leave
    // *value untouched.
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || v < low || v > high) {
        return false;
    }
    *value = v;
    return true;
}

void ApplyFrameRate(const char* value)
{
    long fps = 0;
    if (ParseNumber(value, 1, kMaxFrameRate, &fps)) {
        SetFrameRate(static_cast<uint32_t>(fps));
    } else {
        std::printf("-fps %s: a number of frames a second from 1 to %u is expected; the option "
                    "is left out\n", value, static_cast<unsigned>(kMaxFrameRate));
    }
}

void ApplyWindowScale(const char* value)
{
    long scale = 0;
    if (std::strcmp(value, "max") == 0) {
        windowScale = kScaleToFit;
    } else if (ParseNumber(value, 1, kMaxWindowScale, &scale)) {
        windowScale = static_cast<int32_t>(scale);
    } else {
        std::printf("-scale %s: 1 to %d or max is expected; the option is left out\n", value,
                    static_cast<int>(kMaxWindowScale));
    }
}

void ReportMissingValue(const char* option)
{
    std::printf("%s: its value is missing\n", option);
}

// An option of the Windows command line found anywhere in it, with its value:
// the word after it and its blanks, handed to apply (or reported missing when
// the line ends there).
void ApplyWinOptionValue(const char* line, const char* option, void (*apply)(const char*))
{
    const char* at = std::strstr(line, option);
    if (at == nullptr) {
        return;
    }
    at += std::strlen(option);
    // Blanks after the option are skipped, and the value is the next word, cut to 15 characters;
    // value's zero fill terminates it. When the line ends right after the option, the value is
    // empty and is reported missing.
    at += std::strspn(at, " ");
    char value[16] = {};
    std::memcpy(value, at, std::min(std::strcspn(at, " "), sizeof value - 1));
    if (value[0] == '\0') {
        ReportMissingValue(option);
    } else {
        apply(value);
    }
}
}

float WindowScaleFor(int32_t desktopWidth, int32_t desktopHeight)
{
    if (windowScale == 0) {
        return 1;
    }
    const float fit = FitWindowScale(desktopWidth, desktopHeight);
    float scale = static_cast<float>(windowScale);
    if (windowScale == kScaleToFit) {
        scale = fit;
    } else if (scale > fit) {
        std::printf("-scale %d: the window would not fit the %dx%d screen; scale %g is used\n",
                    static_cast<int>(windowScale), static_cast<int>(desktopWidth),
                    static_cast<int>(desktopHeight), static_cast<double>(fit));
        scale = fit;
    }
    std::printf("Window scale: %g\n", static_cast<double>(scale));
    return scale;
}

void ParseCommandLine(int argc, char** argv)
{
    // With "-E -F", i = 2 sets language 0 and then i = 1 sets language 1, so the leftmost option
    // wins. Unknown arguments are passed over.
    for (int i = argc - 1; i >= 1; --i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-D") == 0) {
            pollMouse = 1;
        } else if (std::strcmp(arg, "-T") == 0) {
            OpenTrace();
        } else if (std::strcmp(arg, "-E") == 0) {
            SetLanguage(1);
        } else if (std::strcmp(arg, "-F") == 0) {
            SetLanguage(0);
        } else if (std::strncmp(arg, "-C", 2) == 0) {
            SetConfigFileName(arg + 2);
        }
    }
}

void ParseWinCommandLine(const char* line)
{
    if (std::strstr(line, "-D") != nullptr) {
        pollMouse = 1;
    }
    if (std::strstr(line, "-T") != nullptr) {
        OpenTrace();
    }
    if (std::strstr(line, "-E") != nullptr) {
        SetLanguage(1);
    }
    if (std::strstr(line, "-F") != nullptr) {
        SetLanguage(0);
    }
    if (const char* c = std::strstr(line, "-C")) {
        SetConfigFileName(c + 2);
    }
    if (std::strstr(line, "-loop") != nullptr) {
        SetMusicLoop(true);
    }
    // strstr finds the first occurrence, so with a repeated -fps or -scale the leftmost value is
    // used, as in the argument passes.
    ApplyWinOptionValue(line, "-fps", ApplyFrameRate);
    ApplyWinOptionValue(line, "-scale", ApplyWindowScale);
}

void ParseAddedOptions(int argc, char** argv)
{
    // The value is the next argument, which this loop also tests as an option: in "-fps -loop",
    // the loop is switched on and "-loop" is reported as a bad frame rate.
    for (int i = argc - 1; i >= 1; --i) {
        if (std::strcmp(argv[i], "-loop") == 0) {
            SetMusicLoop(true);
        } else if (i + 1 < argc && std::strcmp(argv[i], "-fps") == 0) {
            ApplyFrameRate(argv[i + 1]);
        } else if (i + 1 < argc && std::strcmp(argv[i], "-scale") == 0) {
            ApplyWindowScale(argv[i + 1]);
        }
    }
    // Only an option in last place can lack its value, and the loop passes it over through its i +
    // 1 < argc test.
    const char* last = argc > 1 ? argv[argc - 1] : "";
    if (std::strcmp(last, "-fps") == 0 || std::strcmp(last, "-scale") == 0) {
        ReportMissingValue(last);
    }
}

uint32_t ParseVideoOptions(int argc, char** argv)
{
    // kVideoHwSurface is set from the start, so -hw adds nothing to the flags.
    uint32_t flags = kVideoHwSurface;
    for (int i = argc - 1; i >= 1; --i) {
        const char* arg = argv[i];
        // When the argument before this one is -bpp, this one is its value, and the pair is
        // stepped over: "-bpp -warp" never sets the palette flag.
        if (i - 1 >= 1 && std::strcmp(argv[i - 1], "-bpp") == 0) {
            // "-bpp N": the value is read but the depth request stays 16.
            (void)std::atoi(arg);
            --i;
            continue;
        }
        if (std::strcmp(arg, "-warp") == 0) {
            flags |= kVideoHwPalette;
        } else if (std::strcmp(arg, "-hw") == 0) {
            flags |= kVideoHwSurface;
        } else if (std::strcmp(arg, "-fullscreen") == 0 || std::strcmp(arg, "-D") == 0) {
            flags |= kVideoFullscreen;
        }
    }
    return flags;
}

void ResetStartup()
{
    SetConfigFileName("vorlane.dat");
    quitRequested = 0;
    pollMouse = 0;
    windowScale = 0;
    ResetMusicLoop();
}

const char* StartupProblem()
{
    return startupProblem;
}

void ResetRunState()
{
    ResetStartup();
    ResetClock();
    SetLanguage(1);  // English, as without -F
    ResetTextSlots();
    ResetDialogue();
    ResetWalk();
    ResetWaits();
    ResetPanel();
    ResetDisplay();
    ResetInput();
    ResetFrame();
    ResetSaveNotice();
    CloseTrace();
}

int DoInit(const char* configFileName)
{
    MemoryReport("debut DoInit");
    OpenCD();
    PlayCDTrack(1);
    ReadArchiveIndex(kArchiveFileName);  // a missing or bad archive is reported there
    M_loadConfig(configFileName);
    // Cleared only after the configuration load, so StartupProblem tells of the last DoInit alone.
    startupProblem[0] = '\0';
    if (ConfigLines.unreadable) {
        // The game goes on with an empty world; the player learns why.
        std::snprintf(startupProblem, sizeof startupProblem,
                      "Cannot read the configuration file %s",
                      configFileName != nullptr ? configFileName : ConfigLines.path);
        std::printf("%s\n", startupProblem);
    }
    BindSceneNames();
    BindResourceNames();
    BindObjectNames();
    ChangeScene(specialNames.StartScene);
    ComposeFrame();
    Flip();
    PreparePanel(FindObject(specialNames.PanelObject));
    InitPanel(0, kScreenHeight);
    ChangeScene(specialNames.StartScene);
    // The character is placed and its walk target set at the same point.
    PlacePerso(kStartPoint.x, kStartPoint.y);
    SetWalkTarget(kStartPoint.x, kStartPoint.y);
    MemoryReport("fin doInit");
    // 1 is returned even when the configuration could not be read; that problem is only printed
    // and kept for StartupProblem.
    return 1;
}
