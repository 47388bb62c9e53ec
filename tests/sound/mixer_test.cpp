// The mixer driven through its SDL callback, one period at a time, with WAV
// files written by the tests. The audio device is not opened here, so no other
// thread runs the callback.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/script/primitives.h"
#include "engine/sound/mixer.h"
#include "engine/world/world.h"
#include "front_sdl/sdl_front.h"
#include "support/sound_files.h"
#include "support/test_env.h"

namespace {
// One whole period of zero bytes, the output expected whenever no channel has data left.
const std::string kSilentPeriod(kMixPeriodBytes, '\0');

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeScratchDir();
        // Frees each channel's buffer and resets it to its default. Running this in both SetUp and
        // TearDown keeps sounds from carrying over between tests.
        ResetChannels();
    }
    void TearDown() override { ResetChannels(); }

    static void ResetChannels()
    {
        for (SoundChannel& c : soundChannels) {
            std::free(c.buffer);
            c = SoundChannel{};
        }
    }

    // One period as the device would get it, starting from stale bytes.
    static std::string Period()
    {
        // The 0x5A fill stands for the device's stale bytes: any byte the callback fails to write
        // stays 0x5A and cannot pass as silence.
        std::string stream(kMixPeriodBytes, '\x5A');
        // The userdata argument is null, so the callback is expected to need nothing from it.
        MixerCallback(nullptr, reinterpret_cast<Uint8*>(&stream[0]), kMixPeriodBytes);
        return stream;
    }
};

TEST_F(MixerTest, OutputFormatWavIsPlayedByteForByteAtFullVolume)
{
    // A period is 1024 frames of 4 bytes, or 4096 bytes, so 12000 bytes fill 4096 + 4096 + 3808
    // bytes, and 288 bytes of the third period stay silent.
    const int frames = 3000;  // 12000 bytes: three periods, the last one short
    WriteFile("a.wav", OutputFormatWav(frames, 1000));
    const std::string data = OutputFormatSamples(frames, 1000);

    PlaySoundFile("a.wav");
    // The length equals the raw sample bytes because the file is already in the output format.
    EXPECT_EQ(soundChannels[kEffectChannel].length, data.size());  // no conversion

    std::string heard = Period();
    heard += Period();
    heard += Period();
    EXPECT_EQ(heard.substr(0, data.size()), data);
    EXPECT_EQ(heard.substr(data.size()), std::string(3 * kMixPeriodBytes - data.size(), '\0'));
    // Once the sound has ended, a further period is all silence.
    EXPECT_EQ(Period(), kSilentPeriod);
}

TEST_F(MixerTest, ShortSoundLeavesSilenceNotStaleBytesInItsPeriod)
{
    const int frames = 100;
    WriteFile("short.wav", OutputFormatWav(frames, 7));
    PlaySoundFile("short.wav");

    std::string p = Period();
    // 100 frames give 400 bytes of sound; the rest of the period must be zeros, not the 0x5A fill.
    EXPECT_EQ(p.substr(0, frames * 4), OutputFormatSamples(frames, 7));
    EXPECT_EQ(p.substr(frames * 4), std::string(kMixPeriodBytes - frames * 4, '\0'));
}

TEST_F(MixerTest, CountThreeIsHeardThreeTimesEachFromThePeriodStart)
{
    const int frames = 200;
    WriteFile("beep.wav", OutputFormatWav(frames, 300));
    const std::string data = OutputFormatSamples(frames, 300);
    // The 800 bytes of sound followed by zeros: each repeat starts in a new period rather than
    // right after the previous one.
    const std::string once = data + std::string(kMixPeriodBytes - data.size(), '\0');
    ASSERT_EQ(LoadSoundChannel("beep.wav", 0, 3), 0);

    EXPECT_EQ(Period(), once);
    EXPECT_EQ(Period(), once);
    EXPECT_EQ(Period(), once);
    EXPECT_EQ(Period(), kSilentPeriod);
    // The loop count runs down to 0 as the repeats are played.
    EXPECT_EQ(soundChannels[0].loops, 0);
}

TEST_F(MixerTest, ASoundEndingInsideAPeriodStopsEveryChannelThereWithoutSkipping)
{
    WriteFile("long.wav", OutputFormatWav(2048, 0));  // two periods
    WriteFile("short.wav", OutputFormatWav(100, 0));
    ASSERT_EQ(LoadSoundChannel("long.wav", 0, 1), 0);
    ASSERT_EQ(LoadSoundChannel("short.wav", 1, 1), 0);

    // The long sound has 8192 bytes and the short one 400. The first period takes only 400 from
    // each, so the long channel has 7792 left and skips none.
    Period();
    EXPECT_EQ(soundChannels[0].remaining, 2048u * 4 - 400);  // stopped with the short one
    EXPECT_EQ(soundChannels[1].remaining, 0u);
    Period();
    // The second period takes a full 4096 bytes: 7792 - 4096 = 3696 remain.
    EXPECT_EQ(soundChannels[0].remaining, 2048u * 4 - 400 - kMixPeriodBytes);
}

TEST_F(MixerTest, EmptySoundStaysSilentHoweverOftenItIsPlayed)
{
    WriteFile("empty.wav", OutputFormatWav(0, 0));
    // sdl12-compat loads a WAV without samples, the real SDL 1.2 refuses it:
    // the channel takes what SDL gives, and either way nothing is heard.
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // Asks SDL directly whether it loads a WAV without samples; the expected result of
    // LoadSoundChannel follows from the answer.
    const bool loads = SDL_LoadWAV("empty.wav", &spec, &samples, &length) != nullptr;
    SDL_FreeWAV(samples);
    ASSERT_EQ(LoadSoundChannel("empty.wav", kEffectChannel, 3), loads ? 0 : -1);
    EXPECT_EQ(Period(), kSilentPeriod);
    EXPECT_EQ(Period(), kSilentPeriod);
    // Whichever way the load went, the channel has nothing left to play after two periods.
    EXPECT_EQ(soundChannels[kEffectChannel].remaining, 0u);
}

TEST_F(MixerTest, SecondSoundCutsTheFirstAtOnce)
{
    WriteFile("first.wav", OutputFormatWav(4096, 100));
    WriteFile("second.wav", OutputFormatWav(500, 9000));

    PlaySoundFile("first.wav");
    // The first period is filled entirely from the first sound: 1024 of its 4096 frames.
    EXPECT_EQ(Period(), OutputFormatSamples(1024, 100));
    PlaySoundFile("second.wav");
    // The second sound replaces the first on the effect channel, so this period holds 500 frames
    // of it (2000 bytes), then zeros.
    std::string p = Period();
    EXPECT_EQ(p.substr(0, 2000), OutputFormatSamples(500, 9000));
    EXPECT_EQ(p.substr(2000), std::string(kMixPeriodBytes - 2000, '\0'));
    EXPECT_EQ(Period(), kSilentPeriod);
}

TEST_F(MixerTest, OtherFormatsAreConvertedToTheOutputFormat)
{
    // 11025 Hz, mono, unsigned 8-bit: twice the rate, twice the channels,
    // twice the bytes per sample. A constant level stays that level.
    const int samples = 1000;
    WriteFile("u8.wav", MakeWav(11025, 1, 8, std::string(samples, '\xC0')));

    PlaySoundFile("u8.wav");
    // The 1000 source bytes become 1000 × 2 (rate) × 2 (channels) × 2 (bytes per sample) = 8000
    // bytes.
    ASSERT_EQ(soundChannels[kEffectChannel].length, samples * 8u);
    std::string p = Period();
    // Samples are checked in the middle of the sound, well away from its start and end.
    for (int frame = 200; frame < 800; frame += 100) {
        // Builds each signed 16-bit sample from two little-endian bytes. The unsigned level 0xC0
        // is 0x40 above the midpoint 0x80, which is 0x4000 at 16 bits.
        int16_t left = static_cast<int16_t>((uint8_t)p[frame * 4] | ((uint8_t)p[frame * 4 + 1] << 8));
        int16_t right = static_cast<int16_t>((uint8_t)p[frame * 4 + 2] | ((uint8_t)p[frame * 4 + 3] << 8));
        EXPECT_NEAR(left, 0x4000, 64) << "frame " << frame;  // the resampler's gain is near 1
        EXPECT_EQ(right, left) << "frame " << frame;
    }
}

TEST_F(MixerTest, BackslashPathsAreOpenedAsLooseFiles)
{
    // The folder is made with a forward slash, while the loader is given a backslash path.
    std::filesystem::create_directory("sons");
    WriteFile("sons/hello.wav", OutputFormatWav(10, 1));
    EXPECT_EQ(LoadSoundChannel("sons\\hello.wav", kEffectChannel, 1), 0);
    // 10 frames of 4 bytes each.
    EXPECT_EQ(soundChannels[kEffectChannel].length, 40u);
}

// A compact delivery carries its sounds only in the archive.
TEST_F(MixerTest, ArchiveEntryIsPlayedBeforeTheLooseFile)
{
    const std::string packed = OutputFormatWav(10, 7);
    // The archive text here is a count line, then "size:name" for each entry, then the "### START
    // ###" marker followed by the entry's bytes.
    WriteFile("vorlane.cre", "1\n" + std::to_string(packed.size()) + ":sons\\packed.wav\n" +
                                 "### START ###" + packed);
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);
    // No loose file of that name is written, so the sound can only have come from the archive.
    EXPECT_EQ(LoadSoundChannel("sons\\packed.wav", kEffectChannel, 1), 0);
    const SoundChannel& c = soundChannels[kEffectChannel];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.buffer), c.length),
              OutputFormatSamples(10, 7));
    // Closing the archive makes later tests load loose files again.
    CloseArchive();
}

struct BadSound {
    const char* name;
    // An empty bytes field gives the "missing file" case, because the loop removes bad.wav first.
    std::string bytes;  // written to "bad.wav" unless empty
    const char* message;
};

TEST_F(MixerTest, BadSoundIsReportedAndTheChannelKeepsItsSound)
{
    // Keeps the 12-byte RIFF header and the 24-byte fmt chunk, which leaves no data chunk.
    const std::string fmtOnly = MakeWav(22050, 2, 16, "").substr(0, 36);
    std::string mp3Tag = MakeWav(22050, 2, 16, std::string(64, 'x'));
    // Offset 20 is the low byte of the format tag in the fmt chunk, just after the RIFF header and
    // the chunk's own header.
    mp3Tag[20] = 0x55;  // a compressed format the loader does not know
    const BadSound cases[] = {
        {"missing file", "", "Couldn't open wav file: "},
        {"not a RIFF file", "hello, world", "Couldn't open wav file: "},
        {"no data chunk", fmtOnly, "Couldn't open wav file: "},
        {"cut in the header", OutputFormatWav(10, 0).substr(0, 20), "Couldn't open wav file: "},
        {"unknown encoding", mp3Tag, "Couldn't open wav file: "},
    };
    WriteFile("good.wav", OutputFormatWav(50, 5));
    for (const BadSound& c : cases) {
        SCOPED_TRACE(c.name);
        ResetChannels();
        // Removes the file left by the previous case, so the missing-file case really finds none.
        std::remove("bad.wav");
        if (!c.bytes.empty()) {
            WriteFile("bad.wav", c.bytes);
        }
        // A good sound is loaded first, so the check below shows that a failed load leaves the
        // channel as it was.
        ASSERT_EQ(LoadSoundChannel("good.wav", kEffectChannel, 1), 0);
        const SoundChannel before = soundChannels[kEffectChannel];

        testing::internal::CaptureStdout();
        PlaySoundFile("bad.wav");
        std::string out = testing::internal::GetCapturedStdout();
        // rfind with position 0 can only match at the start, so this checks that the output begins
        // with the message.
        EXPECT_EQ(out.rfind(c.message, 0), 0u) << out;
        EXPECT_EQ(out.back(), '\n');
        EXPECT_EQ(soundChannels[kEffectChannel].buffer, before.buffer);
        EXPECT_EQ(soundChannels[kEffectChannel].remaining, before.remaining);
    }
}

TEST_F(MixerTest, UnknownSoundResourcePlaysTheEmptyPathOfResourceZero)
{
    // With the table cleared, "RS_nobody" is not found; the test expects it to play an empty path,
    // which fails with the loader's message.
    ClearRessources();
    AddRessourceWav("RS_hello", "hello.wav");
    WriteFile("hello.wav", OutputFormatWav(10, 1));

    testing::internal::CaptureStdout();
    PlaySoundRes("RS_nobody");
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Couldn't open wav file: ", 0), 0u);
    EXPECT_EQ(soundChannels[kEffectChannel].buffer, nullptr);

    PlaySoundRes("RS_hello");
    // The known resource loads hello.wav: 10 frames, or 40 bytes.
    EXPECT_EQ(soundChannels[kEffectChannel].length, 40u);
}

TEST_F(MixerTest, ChannelOutsideTheMixerIsRefused)
{
    WriteFile("a.wav", OutputFormatWav(10, 1));
    testing::internal::CaptureStdout();
    // Channels 3 and -1 lie outside the mixer: each call returns -1 and prints something.
    EXPECT_EQ(LoadSoundChannel("a.wav", 3, 1), -1);
    EXPECT_EQ(LoadSoundChannel("a.wav", -1, 1), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}
}
