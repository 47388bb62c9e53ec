/*
 * Checks the argument parsers and the globals they set. ParseCommandLine reads -C, -E, -F and -D
 * from whole words, ParseVideoOptions turns words into video flags, ParseAddedOptions reads
 * -scale, -fps and -loop, and ParseWinCommandLine finds all of these as substrings of one string.
 * Most cases call ResetRunState first, so each starts from the defaults: vorlane.dat, language 1,
 * pollMouse 0, scale 0, frame rate 0 and no loop; the video cases check only the returned flags.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/core/startup.h"
#include "engine/sound/music_loop.h"
#include "engine/world/ressource.h"

namespace {
// Builds argc and argv from words with "vorlane_sdl" put first as argv[0]; argv points into the
// strings held by words, so it stays valid only while the Args lives and words is not changed.
struct Args {
    std::vector<std::string> words;
    std::vector<char*> argv;
    explicit Args(std::vector<std::string> w) : words(std::move(w))
    {
        words.insert(words.begin(), "vorlane_sdl");
        for (std::string& s : words) {
            argv.push_back(s.data());
        }
    }
    int argc() const { return static_cast<int>(argv.size()); }
};

// The options the first pass (or the Windows search) sets.
void ExpectOptions(const std::string& config, int expectedLanguage, int expectedPollMouse)
{
    EXPECT_EQ(ConfigFileName, config);
    EXPECT_EQ(language, expectedLanguage);
    EXPECT_EQ(pollMouse, expectedPollMouse);
}
}

TEST(CommandLine, FirstPass)
{
    struct Case {
        std::vector<std::string> args;
        std::string config;
        int language;
        int pollMouse;
    };
    const std::string longName(300, 'x');
    // Between -E and -F the leftmost is taken, as with -C; a -C value ends at its first blank and
    // is cut to 254 characters, each word is compared whole, and -D sets pollMouse.
    const Case cases[] = {
        {{}, "vorlane.dat", 1, 0},
        {{"-F"}, "vorlane.dat", 0, 0},
        {{"-F", "-E"}, "vorlane.dat", 0, 0},  // leftmost wins
        {{"-E", "-F"}, "vorlane.dat", 1, 0},
        {{"-Ca.dat", "-Cb.dat"}, "a.dat", 1, 0},
        {{"-Cmy world.dat"}, "my", 1, 0},       // cut at the blank
        {{"-C"}, "", 1, 0},
        {{"-D"}, "vorlane.dat", 1, 1},
        {{"-d", "-Fx", "x"}, "vorlane.dat", 1, 0},  // compared whole
        {{"-C" + longName}, std::string(254, 'x'), 1, 0},
        {{"-fps", "60", "-scale", "2", "-F"}, "vorlane.dat", 0, 0},  // the added options pass
    };
    for (const Case& c : cases) {
        ResetRunState();
        Args a(c.args);
        ParseCommandLine(a.argc(), a.argv.data());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ExpectOptions(c.config, c.language, c.pollMouse);
    }
}

TEST(CommandLine, VideoOptions)
{
    struct Case {
        std::vector<std::string> args;
        uint32_t flags;
    };
    // The default is a hardware surface; -D or -fullscreen adds fullscreen and -hw the hardware
    // palette. -bpp takes the next word as its depth whatever it is, so "-bpp -D" loses the -D
    // while "-bpp -warp -D" keeps it.
    const Case cases[] = {
        {{}, kVideoHwSurface},
        {{"-D"}, kVideoHwSurface | kVideoFullscreen},
        {{"-fullscreen"}, kVideoHwSurface | kVideoFullscreen},
        {{"-warp", "-hw"}, kVideoHwSurface | kVideoHwPalette},
        {{"-bpp", "8"}, kVideoHwSurface},
        {{"-bpp", "-D"}, kVideoHwSurface},           // -D consumed as the depth
        {{"-bpp", "-warp", "-D"}, kVideoHwSurface | kVideoFullscreen},
        {{"-bpp"}, kVideoHwSurface},
        {{"-T", "-E", "-Cx"}, kVideoHwSurface},
        {{"-scale", "2", "-fps", "60"}, kVideoHwSurface},  // the added options add no flag
    };
    for (const Case& c : cases) {
        Args a(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(ParseVideoOptions(a.argc(), a.argv.data()), c.flags);
    }
}

TEST(CommandLine, WindowsCommandLineIsSearchedForSubstrings)
{
    struct Case {
        std::string line;
        std::string config;
        int language;
        int pollMouse;
    };
    // Here -F wins over -E in either order, and options are found anywhere, even inside a word or
    // a path, as the "-D" in "-Data" shows; only the first -C counts, up to the next space.
    const Case cases[] = {
        {"", "vorlane.dat", 1, 0},
        {"-F -E", "vorlane.dat", 0, 0},  // -F is applied last, in either order
        {"-E -F", "vorlane.dat", 0, 0},
        {"-E", "vorlane.dat", 1, 0},
        {"-D", "vorlane.dat", 1, 1},
        {"-Cc:\\jeu\\-Data\\monde.dat", "c:\\jeu\\-Data\\monde.dat", 1, 1},  // "-D" inside the path
        {"x-Fy", "vorlane.dat", 0, 0},                                       // inside a word
        {"-Cmy world.dat -Cother.dat", "my", 1, 0},                          // first -C, to the space
        {"-C", "", 1, 0},
        {"-C" + std::string(300, 'x'), std::string(254, 'x'), 1, 0},
    };
    for (const Case& c : cases) {
        ResetRunState();
        SCOPED_TRACE(c.line);
        ParseWinCommandLine(c.line.c_str());
        ExpectOptions(c.config, c.language, c.pollMouse);
    }
}

TEST(CommandLine, AddedOptionsTakeTheirValueFromTheNextArgument)
{
    struct Case {
        std::vector<std::string> args;
        int32_t scale;
        uint32_t fps;
    };
    // -scale accepts 1 to 4 or the exact word max, -fps 1 to 1000, and the leftmost of each wins.
    // A refused or missing value leaves the option unset and is not consumed, so in "-fps -scale
    // 2" the -scale is still read.
    const Case cases[] = {
        {{}, 0, 0},
        {{"-scale", "2"}, 2, 0},
        {{"-scale", "1"}, 1, 0},
        {{"-scale", "4"}, 4, 0},
        {{"-scale", "max"}, kScaleToFit, 0},
        {{"-fps", "60"}, 0, 60},
        {{"-fps", "1000"}, 0, 1000},
        {{"-D", "-fps", "30", "-scale", "3", "-F"}, 3, 30},
        {{"-scale", "1", "-scale", "3"}, 1, 0},  // leftmost wins
        {{"-fps", "30", "-fps", "60"}, 0, 30},
        // Refused values leave the option out.
        {{"-scale", "5"}, 0, 0},
        {{"-scale", "0"}, 0, 0},
        {{"-scale", "2x"}, 0, 0},
        {{"-scale", "Max"}, 0, 0},
        {{"-scale", ""}, 0, 0},
        {{"-fps", "0"}, 0, 0},
        {{"-fps", "1001"}, 0, 0},
        {{"-fps", "-60"}, 0, 0},
        {{"-fps", "99999999999999999999"}, 0, 0},
        {{"-fps"}, 0, 0},  // no value
        {{"-scale"}, 0, 0},
        {{"-fps", "-scale", "2"}, 2, 0},  // "-scale" is no number of frames
        {{"-Scale", "2", "-FPS", "60"}, 0, 0},  // compared whole
    };
    for (const Case& c : cases) {
        ResetRunState();
        Args a(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ParseAddedOptions(a.argc(), a.argv.data());
        EXPECT_EQ(windowScale, c.scale);
        EXPECT_EQ(GetFrameRate(), c.fps);
    }
    ResetRunState();
}

TEST(CommandLine, TheWindowOpensAtAScaleThatFitsTheScreen)
{
    struct Case {
        std::vector<std::string> args;
        int32_t w, h;
        float scale;
    };
    // Without -scale the window opens at 1 on any screen. A fixed scale is kept when the window
    // fits and otherwise lowered: 2 on 1280 x 800 and 4 on 1366 x 768 give the same 1.5 and 1.4 as
    // max, and 3 on 800 x 600 gives 1.
    const Case cases[] = {
        {{}, 1280, 800, 1},
        {{}, 320, 200, 1},  // the documented window, whatever the screen
        {{"-scale", "max"}, 1280, 800, 1.5f},
        {{"-scale", "max"}, 1366, 768, 1.4f},
        {{"-scale", "max"}, 1920, 1080, 2},
        {{"-scale", "2"}, 1920, 1080, 2},
        {{"-scale", "1"}, 1920, 1080, 1},
        {{"-scale", "2"}, 1280, 800, 1.5f},  // 1280 x 960 would leave the screen
        {{"-scale", "4"}, 1366, 768, 1.4f},
        {{"-scale", "3"}, 800, 600, 1},
    };
    for (const Case& c : cases) {
        ResetRunState();
        Args a(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args) + " on " + std::to_string(c.w) + " x " +
                     std::to_string(c.h));
        ParseAddedOptions(a.argc(), a.argv.data());
        EXPECT_EQ(WindowScaleFor(c.w, c.h), c.scale);
    }
    ResetRunState();
}

TEST(CommandLine, LoopIsAnAddedOptionWithoutValue)
{
    // -loop takes no value and is compared whole, so "-Loop", "-loops" and a -C word holding
    // "-loop" leave it off.
    const std::pair<std::vector<std::string>, bool> args[] = {
        {{}, false},
        {{"-loop"}, true},
        {{"-fps", "60", "-loop"}, true},
        {{"-loop", "-scale", "2", "-D"}, true},
        {{"-Loop"}, false},  // compared whole
        {{"-loops"}, false},
        {{"-C-loop"}, false},
    };
    for (const auto& [words, loop] : args) {
        ResetRunState();
        Args a(words);
        SCOPED_TRACE(::testing::PrintToString(words));
        ParseAddedOptions(a.argc(), a.argv.data());
        EXPECT_EQ(MusicLoop(), loop);
    }
    ResetRunState();
    // The refused frame rate value is not consumed: the -loop after it is still read as an option.
    Args valueOfFps({"-fps", "-loop"});
    ParseAddedOptions(valueOfFps.argc(), valueOfFps.argv.data());
    EXPECT_TRUE(MusicLoop());
    EXPECT_EQ(GetFrameRate(), 0u);  // "-loop" is no number of frames
    ResetRunState();
}

TEST(CommandLine, WindowsCommandLineFindsTheAddedOptions)
{
    struct Case {
        std::string line;
        uint32_t fps;
        bool loop;
        int32_t scale;
    };
    // The line is searched for each option, whose value may follow after several spaces; a refused
    // value leaves that option unset without stopping the others, and the first -fps and -scale
    // win.
    const Case cases[] = {
        {"", 0, false, 0},
        {"-fps 60", 60, false, 0},
        {"-D -fps   25 -Cmonde.dat", 25, false, 0},
        {"-fps", 0, false, 0},
        {"-fps x60", 0, false, 0},
        {"-fps 0", 0, false, 0},
        {"-fps 60 -fps 30", 60, false, 0},
        {"-loop", 0, true, 0},
        {"-D -fps 60 -loop", 60, true, 0},
        {"-LOOP", 0, false, 0},
        // The window shortcut's options, in any order.
        {"-scale max -fps 60 -loop", 60, true, kScaleToFit},
        {"-loop -fps 60 -scale max", 60, true, kScaleToFit},
        {"-scale 2", 0, false, 2},
        {"-scale   3 -D", 0, false, 3},
        {"-scale 1 -scale 3", 0, false, 1},
        {"-scale 5", 0, false, 0},
        {"-scale 0", 0, false, 0},
        {"-scale Max", 0, false, 0},
        {"-scale 2x -fps 60", 60, false, 0},
        {"-scale", 0, false, 0},
        {"-scale -fps 60", 60, false, 0},  // "-fps" is no scale
    };
    for (const Case& c : cases) {
        ResetRunState();
        SCOPED_TRACE(c.line);
        ParseWinCommandLine(c.line.c_str());
        EXPECT_EQ(GetFrameRate(), c.fps);
        EXPECT_EQ(MusicLoop(), c.loop);
        EXPECT_EQ(windowScale, c.scale);
    }
    ResetRunState();
    ParseWinCommandLine("-D -fps 25 -Cmonde.dat");
    // The added options do not disturb the documented ones: -D and -C are still read from the same
    // line.
    ExpectOptions("monde.dat", 1, 1);
    ResetRunState();
    // The window shortcut's line sets none of the documented options.
    ParseWinCommandLine("-scale max -fps 60 -loop");
    ExpectOptions("vorlane.dat", 1, 0);
    ResetRunState();
}
