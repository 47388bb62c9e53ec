// Pictures decoded by SDL: every build decodes its BMP files this way, the
// SDL build and the DirectDraw build alike.
#include <SDL.h>

#include <climits>

#include "engine/render/sprite.h"

namespace {
SDL_Surface* Surf(SurfaceHandle h) { return static_cast<SDL_Surface*>(h); }
}

SurfaceHandle DecodeBmpMemory(const void* data, size_t size)
{
    if (data == nullptr || size > static_cast<size_t>(INT_MAX)) {
        SDL_SetError("BMP data too large");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return rw != nullptr ? SDL_LoadBMP_RW(rw, 1) : nullptr;
}

SurfaceHandle DecodeBmpStream(FILE* stream)
{
    SDL_RWops* rw = SDL_RWFromFP(stream, 0);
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
