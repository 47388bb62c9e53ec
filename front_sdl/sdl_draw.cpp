// Fills and boxes on the back buffer: the same calls in SDL 1.2 and SDL 2,
// shared by the SDL game and the browser build.
#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/render/screen.h"
#include "engine/render/transform.h"
#include "front_sdl/sdl_view.h"

void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour)
{
    if (FondSurface() == nullptr || right <= left || bottom <= top) {
        return;
    }
    SDL_Rect r = {static_cast<Sint16>(left), static_cast<Sint16>(top),
                  static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
    SDL_FillRect(FondSurface(), &r, colour & 0xFFFF);
}

void DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
             uint8_t red, uint8_t green, uint8_t blue)
{
    SDL_Surface* s = FondSurface();
    if (s == nullptr) {
        return;
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) < 0) {
        return;
    }
    if (s->pixels != nullptr) {
        PixelView view = SdlPixelView(s);
        DrawBoxPixels(&view, left, top, right, bottom, SDL_MapRGB(s->format, red, green, blue));
    }
    if (SDL_MUSTLOCK(s)) {
        SDL_UnlockSurface(s);
    }
}
