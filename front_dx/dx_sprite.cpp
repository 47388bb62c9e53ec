// DirectDraw sprites: a decoded picture converted by SDL to the surface's
// 16-bit format and copied into an off-screen surface with the magenta colour
// key; fast blits and stretching blits onto fond.
//
// A lost sprite (another application took the display) is released rather
// than restored: restoring gives back the memory but not the pixels, so the
// picture is decoded again at its next draw.
#include <windows.h>
#include <ddraw.h>

#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/transform.h"
#include "front_dx/dx_surface.h"

namespace {
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Runs one blit until it is no longer still drawing. A lost destination is
// restored; a lost sprite is dropped so that it is loaded again. Returns 0,
// or -1 when the image is not to be drawn further this time.
template <typename Blit>
int BlitResult(Image* image, Blit blit)
{
    HRESULT r;
    do {
        r = blit();
    } while (r == DDERR_WASSTILLDRAWING);
    if (r != DDERR_SURFACELOST) {
        return 0;
    }
    RestoreScreen();
    if (DxSurface(image->surface)->IsLost() == DDERR_SURFACELOST) {
        ReleaseImageSurfaces(image);
    }
    return -1;
}
}

SurfaceHandle MakeSprite(SurfaceHandle picture, int32_t width, int32_t height)
{
    IDirectDrawSurface7* surface = CreatePlainSurface(width, height);
    if (surface == nullptr) {
        return nullptr;
    }
    SetSourceColorKey(surface, kMagenta);
    PixelView view;
    if (!LockSurface(surface, &view)) {
        surface->Release();
        return nullptr;
    }
    DDPIXELFORMAT format;
    format.dwSize = sizeof format;
    surface->GetPixelFormat(&format);
    SDL_Surface* converted = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16,
                                                  format.dwRBitMask, format.dwGBitMask,
                                                  format.dwBBitMask, 0);
    bool copied = converted != nullptr &&
                  SDL_BlitSurface(static_cast<SDL_Surface*>(picture), nullptr, converted, nullptr) == 0;
    if (copied) {
        for (int32_t y = 0; y < height && y < view.height; ++y) {
            WriteRow(&view, static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch, y);
        }
    }
    UnlockSurface(surface);
    SDL_FreeSurface(converted);
    if (!copied) {
        surface->Release();
        return nullptr;
    }
    return surface;
}

int BlitSprite(Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, SurfaceHandle dest,
               int32_t dx, int32_t dy)
{
    if (image == nullptr || image->surface == nullptr || dest == nullptr ||
        !ClipBlit(&sx, &sy, &w, &h, &dx, &dy, kScreenWidth, kScreenHeight)) {
        return 0;
    }
    RECT from = {sx, sy, sx + w, sy + h};
    DWORD flags = image->keyed ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY;
    return BlitResult(image, [&] {
        return DxSurface(dest)->BltFast(dx, dy, DxSurface(image->surface), &from, flags);
    });
}

void DrawScaledSprite(Image* image, SurfaceHandle dest, int32_t x, int32_t y, float scale,
                      const Rect& clip)
{
    Rect source;
    Rect target;
    if (dest == nullptr || !ScaledBlitRects(clip, x, y, scale, &source, &target)) {
        return;
    }
    RECT from = {source.left, source.top, source.right, source.bottom};
    RECT to = {target.left, target.top, target.right, target.bottom};
    BlitResult(image, [&] {
        return DxSurface(dest)->Blt(&to, DxSurface(image->surface), &from, DDBLT_KEYSRC, nullptr);
    });
}

void FreeSurface(SurfaceHandle surface)
{
    if (surface != nullptr) {
        DxSurface(surface)->Release();
    }
}
