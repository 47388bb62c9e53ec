// Pictures decoded by SDL: every build decodes its BMP files this way, the
// SDL build and the DirectDraw build alike.
#include <SDL.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/front_end.h"

namespace {
SDL_Surface* Surf(SurfaceHandle h) { return static_cast<SDL_Surface*>(h); }

// Most pixels a picture may have: far beyond any screen picture, small enough
// that a few bytes of header cannot make the decoder take gigabytes.
constexpr uint64_t kMaxBmpPixels = 4096 * 4096;
constexpr size_t kBmpHeadBytes = 34;  // file header and the info header up to its compression

uint32_t Le(const unsigned char* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

// SDL allocates the whole picture before it reads its rows: refuse, with the
// reason as SDL's error text, a header announcing more pixels than kMaxBmpPixels
// or uncompressed rows that the total size cannot hold (SDL would fail on the
// first missing row anyway). Other headers are left to SDL. True when refused.
bool RefuseBmpHeader(const unsigned char* bytes, size_t size, uint64_t totalSize)
{
    // A header cut short reads as zeros past its end, as SDL reads it.
    unsigned char head[kBmpHeadBytes] = {};
    std::memcpy(head, bytes, size < kBmpHeadBytes ? size : kBmpHeadBytes);
    if (head[0] != 'B' || head[1] != 'M') {
        return false;
    }
    const uint32_t infoSize = Le(head + 14, 4);
    const bool core = infoSize == 12;  // the old header: 16-bit sizes, no compression
    const uint64_t w = core ? Le(head + 18, 2) : std::llabs(static_cast<int32_t>(Le(head + 18, 4)));
    const uint64_t h = core ? Le(head + 20, 2) : std::llabs(static_cast<int32_t>(Le(head + 22, 4)));
    const uint32_t bits = Le(head + (core ? 24 : 28), 2);
    const uint32_t compression = core ? 0 : Le(head + 30, 4);
    if (w * h > kMaxBmpPixels) {
        // SDL 1.2 formats its error texts itself and knows no long long.
        char text[96];
        std::snprintf(text, sizeof text, "picture of %llu x %llu pixels, more than %llu",
                      static_cast<unsigned long long>(w), static_cast<unsigned long long>(h),
                      static_cast<unsigned long long>(kMaxBmpPixels));
        SDL_SetError("%s", text);
        return true;
    }
    const bool plainRows = compression == 0 || compression == 3;  // BI_RGB, BI_BITFIELDS
    const uint64_t rowBytes = (w * bits + 31) / 32 * 4;
    if (plainRows && Le(head + 10, 4) + rowBytes * h > totalSize) {
        SDL_SetError("picture data shorter than its header announces");
        return true;
    }
    return false;
}
}

SurfaceHandle DecodeBmpMemory(const void* data, size_t size)
{
    if (data == nullptr || size > static_cast<size_t>(INT_MAX)) {
        SDL_SetError("BMP data too large");
        return nullptr;
    }
    if (RefuseBmpHeader(static_cast<const unsigned char*>(data), size, size)) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return rw != nullptr ? SDL_LoadBMP_RW(rw, 1) : nullptr;
}

SurfaceHandle DecodeBmpStream(FILE* stream)
{
    const long start = std::ftell(stream);
    unsigned char head[kBmpHeadBytes] = {};
    const size_t headSize = start >= 0 ? std::fread(head, 1, sizeof head, stream) : 0;
    const bool sized = start >= 0 && std::fseek(stream, 0, SEEK_END) == 0;
    const long end = sized ? std::ftell(stream) : -1;
    if (start < 0 || end < start || std::fseek(stream, start, SEEK_SET) != 0) {
        SDL_SetError("picture file cannot be read");
        return nullptr;
    }
    if (RefuseBmpHeader(head, headSize, static_cast<uint64_t>(end - start))) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_FALSE);
    return rw != nullptr ? SDL_LoadBMP_RW(rw, 1) : nullptr;
}

const char* SpriteError() { return SDL_GetError(); }

void SurfaceSize(SurfaceHandle picture, int32_t* width, int32_t* height)
{
    *width = picture != nullptr ? Surf(picture)->w : 0;
    *height = picture != nullptr ? Surf(picture)->h : 0;
}

void FreePicture(SurfaceHandle picture)
{
    if (picture != nullptr) {
        SDL_FreeSurface(Surf(picture));
    }
}
