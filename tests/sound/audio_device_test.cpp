// The audio device itself: opened at the fixed output format, paused until the
// first sound, and the failure message when no device can be had.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/script/primitives.h"
#include "engine/sound/mixer.h"
#include "front_sdl/sdl_front.h"
#include "support/sound_files.h"
#include "support/test_env.h"

namespace {
// A scratch folder receives the written sound files, and the audio subsystem is shut before each
// test so OpenAudio starts from nothing; teardown closes the device and restores the dummy driver.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeScratchDir();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void TearDown() override
    {
        SDL_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SetEnv("SDL_AUDIODRIVER", "dummy");
    }
};

TEST_F(AudioDeviceTest, OpensPausedAndTheFirstSoundStartsIt)
{
    SetEnv("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(OpenAudio(), 0);
    // Opening leaves the device paused; only the first sound played below starts it.
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);

    WriteFile("a.wav", OutputFormatWav(10, 1));
    PlaySoundFile("a.wav");
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
}

TEST_F(AudioDeviceTest, NoDeviceIsReportedOnceAndSoundsAreStillLoaded)
{
    // A driver name SDL does not know makes the open fail.
    SetEnv("SDL_AUDIODRIVER", "no_such_driver");
    testing::internal::CaptureStderr();
    EXPECT_EQ(OpenAudio(), -1);
    std::string err = testing::internal::GetCapturedStderr();
    // rfind from position 0 finds the text only as a prefix, so this checks what the message
    // begins with.
    EXPECT_EQ(err.rfind("Couldn't open audio: ", 0), 0u) << err;

    WriteFile("a.wav", OutputFormatWav(10, 1));
    testing::internal::CaptureStderr();
    PlaySoundFile("a.wav");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The sound is still loaded into the effect channel, and playing it writes nothing to stderr.
    EXPECT_EQ(soundChannels[kEffectChannel].length, 40u);
}
}
