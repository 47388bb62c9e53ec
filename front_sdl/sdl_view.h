// The pixel memory of an SDL surface as the portable pixel code sees it.
#pragma once
#include <SDL.h>

#include "engine/render/transform.h"
#include "front_sdl/sdl_compat.h"

inline PixelView SdlPixelView(SDL_Surface* s)
{
    PixelView v;
    v.width = s->w;
    v.height = s->h;
    v.pitch = s->pitch;
    v.bytesPerPixel = s->format->BytesPerPixel;
    v.pixels = static_cast<uint8_t*>(s->pixels);
    v.keyed = SurfaceColourKey(s, &v.colourKey);
    return v;
}
