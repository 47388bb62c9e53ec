// WAV loading on arbitrary bytes: the sound loaded and converted into a mixer
// channel (from a loose file), then mixed by the device's callback for two
// periods. The device stays paused, so only this thread runs the callback.
#include <SDL.h>
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/sound/mixer.h"
#include "front_sdl/sdl_front.h"
#include "fuzz_support.h"

namespace {
// Where the channel's play stands lies inside its sound.
void CheckChannel(const SoundChannel& c)
{
    FUZZ_CHECK(c.remaining <= c.length);
    if (c.remaining > 0) {
        FUZZ_CHECK(c.pos >= c.buffer && c.pos + c.remaining == c.buffer + c.length);
    }
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFolder();
    FUZZ_CHECK(SDL_Init(SDL_INIT_AUDIO) == 0);
    FUZZ_CHECK(OpenAudio() == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int count = in.ConsumeIntegralInRange(0, 3);
    const std::vector<uint8_t> wav = in.ConsumeRemainingBytes<uint8_t>();
    LoadSoundChannel(InputFile("s.wav", wav.data(), wav.size()), kEffectChannel, count);
    static Uint8 period[kMixPeriodBytes];
    for (int i = 0; i < 2; ++i) {
        MixerCallback(nullptr, period, static_cast<int>(sizeof period));
        for (const SoundChannel& c : soundChannels) {
            CheckChannel(c);
        }
    }
    return 0;
}
