// SDL sprites (1.2 and 2): pictures converted to the frame's format with the
// magenta colour key, blits, and the rotate-scale transform on SDL surfaces.
#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/render/image.h"
#include "engine/render/transform.h"
#include "front_sdl/sdl_compat.h"
#include "front_sdl/sdl_front.h"
#include "front_sdl/sdl_view.h"

namespace {
SDL_Surface* Surf(SurfaceHandle h) { return static_cast<SDL_Surface*>(h); }

// Blits the w x h rectangle at (sx, sy) of src to (dx, dy), with src's colour
// key; clipped by the destination.
void Blit(SDL_Surface* src, int32_t sx, int32_t sy, int32_t w, int32_t h, SDL_Surface* dest,
          int32_t dx, int32_t dy)
{
    if (src == nullptr || dest == nullptr || w <= 0 || h <= 0) {
        return;
    }
    SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
    SDL_Rect to = {static_cast<Sint16>(dx), static_cast<Sint16>(dy), 0, 0};
    SDL_BlitSurface(src, &from, dest, &to);
}

bool Lock(SDL_Surface* s) { return !SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0; }
void Unlock(SDL_Surface* s)
{
    if (SDL_MUSTLOCK(s)) {
        SDL_UnlockSurface(s);
    }
}
}

SurfaceHandle MakeSprite(SurfaceHandle picture, int32_t /*width*/, int32_t /*height*/)
{
    SDL_Surface* converted = ToFrameFormat(Surf(picture));
    if (converted != nullptr) {
        SetSurfaceColourKey(converted, SDL_MapRGB(converted->format, 255, 0, 255));
    }
    return converted;
}

int BlitSprite(Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, SurfaceHandle dest,
               int32_t dx, int32_t dy)
{
    if (image != nullptr) {
        Blit(Surf(image->surface), sx, sy, w, h, Surf(dest), dx, dy);
    }
    return 0;
}

void DrawScaledSprite(Image* image, SurfaceHandle dest, int32_t x, int32_t y, float scale,
                      const Rect& /*clip*/)
{
    // The whole transformed square at the clipped corner: a scaled picture
    // starting off screen is shifted, not cut. The copy is made once per
    // picture and scale, and kept with the picture.
    if (image->scaled == nullptr || image->scaledBy != scale) {
        FreeSurface(image->scaled);
        image->scaled = RotateScaleSurface(image->surface, 0, scale, 0);
        image->scaledBy = scale;
    }
    SDL_Surface* copy = Surf(image->scaled);
    if (copy != nullptr) {
        Blit(copy, 0, 0, copy->w, copy->h, Surf(dest), x, y);
    }
}

void FreeSurface(SurfaceHandle surface)
{
    if (surface != nullptr) {
        SDL_FreeSurface(Surf(surface));
    }
}

SurfaceHandle RotateScaleSurface(SurfaceHandle source, int32_t angle, float scale,
                                 uint32_t background)
{
    SDL_Surface* s = Surf(source);
    int32_t side = s != nullptr ? RotateScaleSide(s->w, s->h, scale) : -1;
    if (side < 0) {
        return nullptr;
    }
    const SDL_PixelFormat* f = s->format;
    SDL_Surface* out = SDL_CreateRGBSurface(SDL_SWSURFACE, side, side, f->BitsPerPixel, f->Rmask,
                                            f->Gmask, f->Bmask, f->Amask);
    if (out == nullptr) {
        SDL_SetError("SGE - Out of memory");
        return nullptr;
    }
    if (f->palette != nullptr) {
        CopyPalette(out, f->palette);
    }
    if (!Lock(s)) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    PixelView to = SdlPixelView(out);
    RotateScaleInto(SdlPixelView(s), angle, scale, background, &to);
    Unlock(s);
    if (to.keyed) {
        SetSurfaceColourKey(out, to.colourKey);
    }
    return out;
}
