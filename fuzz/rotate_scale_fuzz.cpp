// RotateScaleSurface on surfaces of fuzzed size, depth, colour key and pixels,
// with a fuzzed angle and scale: the result is null or the square of the side
// RotateScaleSide gives, with the source's colour key.
#include <SDL.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/front_end.h"
#include "engine/render/transform.h"
#include "front_sdl/sdl_front.h"
#include "fuzz_support.h"

namespace {
float AnyFloat(FuzzedDataProvider& in)
{
    uint32_t bits = in.ConsumeIntegral<uint32_t>();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Scales that give results of useful sizes most of the time.
float Scale(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? static_cast<float>(in.ConsumeIntegralInRange(0, 512)) / 128.0f
                            : AnyFloat(in);
}

// Small sides most of the time (fast inputs), up to twice the widest result otherwise.
int Side(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 160)
                            : in.ConsumeIntegralInRange(0, 2 * kRotateScaleMaxSide + 64);
}

// A software surface of the depth's usual masks, its pixels repeating pattern.
SDL_Surface* MakeSource(int w, int h, int depth, const std::vector<uint8_t>& pattern)
{
    const Uint32 r = depth == 16 ? 0xF800 : depth == 8 ? 0 : 0xFF0000;
    const Uint32 g = depth == 16 ? 0x07E0 : depth == 8 ? 0 : 0x00FF00;
    const Uint32 b = depth == 16 ? 0x001F : depth == 8 ? 0 : 0x0000FF;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, r, g, b, 0);
    if (s == nullptr || pattern.empty()) {
        return s;
    }
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    const size_t bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
    for (size_t at = 0; at < bytes; at += pattern.size()) {
        std::memcpy(pixels + at, pattern.data(), std::min(pattern.size(), bytes - at));
    }
    return s;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    static const int kDepths[] = {8, 16, 24, 32};
    const int depth = kDepths[in.ConsumeIntegralInRange(0, 3)];
    const int w = Side(in);
    const int h = Side(in);
    const bool keyed = in.ConsumeBool();
    const uint32_t key = in.ConsumeIntegral<uint32_t>();
    const int32_t angle = in.ConsumeBool() ? 0 : in.ConsumeIntegral<int32_t>();
    const float scale = Scale(in);
    const uint32_t background = in.ConsumeIntegral<uint32_t>();
    SDL_Surface* source = MakeSource(w, h, depth, in.ConsumeRemainingBytes<uint8_t>());
    if (source == nullptr) {
        return 0;
    }
    if (keyed) {
        SDL_SetColorKey(source, SDL_SRCCOLORKEY, key);
    }
    auto* result = static_cast<SDL_Surface*>(RotateScaleSurface(source, angle, scale, background));
    const int32_t side = RotateScaleSide(source->w, source->h, scale);
    FUZZ_CHECK(result == nullptr || (result->w == side && result->h == side));
    FUZZ_CHECK(side <= kRotateScaleMaxSide);
    if (result != nullptr) {
        FUZZ_CHECK(result->format->BitsPerPixel == source->format->BitsPerPixel);
        FUZZ_CHECK(((result->flags & SDL_SRCCOLORKEY) != 0) == keyed);
    }
    FreeSurface(result);
    SDL_FreeSurface(source);
    return 0;
}
