// The browser's screen: SDL 2's window on the page's canvas, the 16-bit back
// buffer the frame is composed in, and presenting it.
#include <SDL.h>

#include <cstdio>

#include "engine/base/front_end.h"
#include "engine/base/platform_names.h"
#include "engine/render/screen.h"
#include "front_sdl/sdl_compat.h"
#include "front_sdl/sdl_front.h"
#include "front_sdl/sdl_start.h"
#include "front_web/web_front.h"

namespace {
SDL_Window* window = nullptr;
}

int InitWeb()
{
    StartSDL(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO, SDL_INIT_TIMER | SDL_INIT_VIDEO);
    OpenAudio();
    window = SDL_CreateWindow(kGameTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              kScreenWidth, kScreenHeight, 0);
    SDL_Surface* display = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // The game's colours are 16-bit 5-6-5, as on the desktop.
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16,
                                                       SDL_PIXELFORMAT_RGB565);
    if (display == nullptr || back == nullptr) {
        std::fprintf(stderr, "No screen: %s\n", SDL_GetError());
        return 0;
    }
    screen.display = display;
    screen.fond = back;
    return 1;
}

// Presents the frame. Updating the window's surface also hands the browser a
// turn (emscripten_sleep under ASYNCIFY), so the page paints and delivers its
// events once a frame, whether the main loop or a script's wait ran it.
void Flip()
{
    SDL_Surface* display = static_cast<SDL_Surface*>(screen.display);
    if (display == nullptr || FondSurface() == nullptr) {
        return;
    }
    SDL_BlitSurface(FondSurface(), nullptr, display, nullptr);
    SDL_UpdateWindowSurface(window);
}

// Frames are presented as composed.
void FinishFrame() {}
