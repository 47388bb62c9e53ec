/*
 * Builds sound files in memory for the tests. Little-endian writers assemble a PCM WAV header
 * around the given samples, and the OutputFormat functions produce 16-bit stereo data that is easy
 * to recognise. MakeFakeCd writes silent MP3 tracks into a scratch folder and points
 * sdl12-compat's fake CD-ROM drive at that folder through the environment.
 */
#include "support/sound_files.h"

#include <cstdio>
#include <cstdlib>

#include "support/test_env.h"

namespace {
void Put16(std::string& s, uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
// Low 16 bits first: Put32(s, 0x12345678) appends the bytes 78 56 34 12.
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// An MPEG-1 layer III stream of silent 128 kbit/s frames (about 26 ms each).
std::string SilentMp3(int frames)
{
    // Header: sync, MPEG-1 layer III without CRC, 128 kbit/s, 44100 Hz, stereo;
    // all-zero side information and main data decode as silence.
    std::string frame(417, '\0');
    // The frame is 417 bytes, which is 144 × 128000 / 44100 rounded down, the length of an
    // unpadded frame at these settings; these three header bytes are its only non-zero bytes.
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    std::string s;
    for (int i = 0; i < frames; ++i) {
        s += frame;
    }
    return s;
}
}

std::string MakeWav(uint32_t rate, uint16_t channels, uint16_t bits, const std::string& data)
{
    // For 22050 Hz stereo 16-bit this gives blockAlign 4 and a byte rate of 88200; the RIFF size
    // 36 + data counts "WAVE", the 24-byte fmt chunk and the 8-byte data header.
    uint32_t blockAlign = channels * bits / 8;
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * blockAlign);
    Put16(s, blockAlign);
    Put16(s, bits);
    s += "data";
    Put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

std::string SampleBytes(const std::vector<int16_t>& samples)
{
    std::string s;
    for (int16_t v : samples) {
        Put16(s, static_cast<uint16_t>(v));
    }
    return s;
}

std::string OutputFormatSamples(int frames, int16_t base)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<int16_t>(base + i));
        // frames 2 with base 100 gives the samples 100, -100, 101, -101: the left channel rises
        // and the right channel is its negative.
        samples.push_back(static_cast<int16_t>(-(base + i)));
    }
    return SampleBytes(samples);
}

std::string OutputFormatWav(int frames, int16_t base)
{
    return MakeWav(22050, 2, 16, OutputFormatSamples(frames, base));
}

std::string MakeFakeCd(int tracks, int mp3Frames)
{
    std::string dir = MakeScratchDir(false);
    for (int i = 1; i <= tracks; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/track%02d.mp3", i);
        WriteFile(dir + name, SilentMp3(mp3Frames));
    }
    // The variable is set only after the tracks are written; SDL_AUDIODRIVER is only added, so a
    // driver already chosen is kept.
    SetEnv("SDL12COMPAT_FAKE_CDROM_PATH", dir.c_str());
    SetEnv("SDL_AUDIODRIVER", "dummy", false);  // the stand-in drive plays through an audio device
    return dir;
}
