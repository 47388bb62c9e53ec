// CD audio with sdl12-compat's stand-in drive: a folder of trackNN.mp3 files
// named by SDL12COMPAT_FAKE_CDROM_PATH, which plays through SDL's audio. The
// test watches the drive through a handle of its own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/front_end.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "engine/script/primitives.h"
#include "engine/sound/music_loop.h"
#include "support/recording_hooks.h"
#include "support/sound_files.h"
#include "support/test_env.h"

namespace {
const char* kNoDriveMessage = "Couldn't open default CD-ROM drive: ";

int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class CdTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_ON_WINDOWS(kNoStandInCd); }
    void TearDown() override
    {
        if (watch != nullptr) {
            SDL_CDClose(watch);
        }
        CloseCD();
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_CDROM);
        UnsetEnv("SDL12COMPAT_FAKE_CDROM_PATH");
    }

    // Starts SDL's CD-ROM subsystem over a stand-in disc of the given tracks.
    void StartDrive(int tracks, int mp3Frames = 80)
    {
        MakeFakeCd(tracks, mp3Frames);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_CDROM), 0) << SDL_GetError();
        OpenWatch();
        OpenCD();
    }

    // A handle of the test's own, opened before any track plays: with the
    // stand-in drive, a handle opened later does not see the playing track.
    void OpenWatch()
    {
        watch = SDL_CDOpen(0);
        ASSERT_NE(watch, nullptr) << SDL_GetError();
    }

    SDL_CD* watch = nullptr;
};

// No drive at all: sdl12-compat without its stand-in. The Windows build plays
// its music through the multimedia control interface instead (mci_test.cpp).
class NoCdDriveTest : public CdTest {
protected:
    void SetUp() override { SKIP_ON_WINDOWS("the Windows programs' music is not SDL's"); }
};

TEST_F(CdTest, StartUpOpensTheDriveAndPlaysTrackOne)
{
    StartTestScreen();
    MakeScratchDir();
    MakeFakeCd(2);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_CDROM), 0) << SDL_GetError();
    OpenWatch();
    ResetRecordingHooks();
    DoInit("missing.dat");
    EXPECT_EQ(SDL_CDStatus(watch), CD_PLAYING);
    EXPECT_EQ(watch->cur_track, 1);
}

TEST_F(CdTest, TrackOneIsTheDiscsSecondTrack)
{
    StartDrive(2);
    PlayCDTrack(1);
    EXPECT_EQ(SDL_CDStatus(watch), CD_PLAYING);
    EXPECT_EQ(watch->cur_track, 1);
}

TEST_F(CdTest, EveryTrackOfADiscPlaysAndANewTrackReplacesTheOldOne)
{
    StartDrive(3);
    for (int track : {0, 2, 1}) {
        PlayCDTrack(track);
        EXPECT_EQ(SDL_CDStatus(watch), CD_PLAYING) << "track " << track;
        EXPECT_EQ(watch->cur_track, track);
    }
}

TEST_F(CdTest, TrackBeyondTheDiscIsRefusedAndNothingPlays)
{
    StartDrive(2);
    for (int track : {2, 7, -1}) {
        PlayCDTrack(track);
        EXPECT_EQ(SDL_CDStatus(watch), CD_STOPPED) << "track " << track;
    }
}

TEST_F(CdTest, StopStopsPlayback)
{
    StartDrive(2);
    PlayCDTrack(0);
    StopCD();
    EXPECT_EQ(SDL_CDStatus(watch), CD_STOPPED);
}

TEST_F(CdTest, DriveWithoutADiscIsSilentAndReportsNothing)
{
    testing::internal::CaptureStderr();
    StartDrive(0);
    PlayCDTrack(1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SDL_CDStatus(watch), CD_TRAYEMPTY);
    EXPECT_EQ(CountOf(err, kNoDriveMessage), 0) << err;
}

TEST_F(NoCdDriveTest, IsReportedOnceAndEverythingElseIsSilent)
{
    UnsetEnv("SDL12COMPAT_FAKE_CDROM_PATH");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_CDROM), 0) << SDL_GetError();
    ASSERT_EQ(SDL_CDNumDrives(), 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(OpenCD(), 0);
    std::string open = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    PlayCDTrack(1);
    PlayCDTrack(0);
    StopCD();
    CloseCD();
    CloseCD();
    std::string after = testing::internal::GetCapturedStderr();

    EXPECT_EQ(CountOf(open, kNoDriveMessage), 1) << open;
    EXPECT_EQ(after, "");
}

// -loop on a track of about half a second that really plays, with frame
// steps of the stepping clock that keep pace with the drive's time.
class MusicLoopTest : public CdTest {
protected:
    static constexpr uint32_t kStepMs = 50;
    static constexpr uint32_t kStart = 1000;

    void SetUp() override
    {
        CdTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        StartTestScreen();
        ResetRunState();
        UseSteppingClock(kStart, kStepMs);
        StartDrive(2, 20);
    }
    void TearDown() override
    {
        ResetRunState();
        CdTest::TearDown();
    }

    // Frame steps for forMs of the clock: the ticks after kStart at which a
    // frame step started the stopped track again.
    std::vector<uint32_t> RunFrames(uint32_t forMs)
    {
        std::vector<uint32_t> restarts;
        while (GetTicks() - kStart < forMs) {
            SDL_Delay(kStepMs);
            const bool stopped = SDL_CDStatus(watch) == CD_STOPPED;
            DoFrame();
            if (stopped && SDL_CDStatus(watch) == CD_PLAYING) {
                restarts.push_back(GetTicks() - kStart);
                EXPECT_EQ(watch->cur_track, 1);
            }
        }
        return restarts;
    }
};

TEST_F(MusicLoopTest, TheTrackStartsAgainWhenItEndsOnlyWithTheOption)
{
    struct Case {
        bool loop;
        bool stopped;  // StopCD after the start, as quitting does
        bool restarts;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", stopped " << c.stopped);
        SetMusicLoop(c.loop);
        PlayCDTrack(1);
        ASSERT_EQ(SDL_CDStatus(watch), CD_PLAYING);
        if (c.stopped) {
            StopCD();
        }
        // Two checks after the track's end, or one when it cannot restart.
        const std::vector<uint32_t> restarts = RunFrames(c.restarts ? 2100 : 1500);
        if (c.restarts) {
            // The drive is asked once a second after the track started: a
            // restart falls on those ticks, never on the first frame after the end.
            EXPECT_GE(restarts.size(), 2u);
            for (uint32_t at : restarts) {
                EXPECT_EQ(at % kMusicCheckMs, 0u) << at;
            }
        } else {
            EXPECT_TRUE(restarts.empty());
            EXPECT_EQ(SDL_CDStatus(watch), CD_STOPPED);
        }
        StopCD();
        UseSteppingClock(kStart, kStepMs);
    }
}

TEST_F(CdTest, ClosingTwiceIsHarmless)
{
    StartDrive(2);
    PlayCDTrack(1);
    StopCD();
    CloseCD();
    CloseCD();
    StopCD();
    PlayCDTrack(0);
    EXPECT_EQ(SDL_CDStatus(watch), CD_STOPPED);
}
}
