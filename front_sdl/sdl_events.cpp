// Ticks, the pointer and the event pump: the same calls in SDL 1.2 and SDL 2,
// shared by the SDL game and the browser build.
#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/core/startup.h"
#include "engine/delivery/delivery.h"
#include "front_sdl/sdl_front.h"

uint32_t PlatformTicks()
{
    return SDL_GetTicks();
}

void PlatformSleep(uint32_t ms)
{
    SDL_Delay(ms);
}

void ReadPointer(int32_t* x, int32_t* y)
{
    int mx = 0;
    int my = 0;
    SDL_GetMouseState(&mx, &my);
    *x = mx;
    *y = my;
}

void PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                quitRequested = 1;
            } else if (event.key.keysym.sym == SDLK_F1) {
                OnDeliveryKey();  // from the loaded world; the game goes on
            } else if (event.key.keysym.sym == SDLK_F7) {
                OnSaveKey();
                KeepSaves();
            } else if (event.key.keysym.sym == SDLK_F8) {
                OnRestoreKey();
            }
            break;
        case SDL_MOUSEMOTION:
            OnMouseMove(event.motion.x, event.motion.y, event.motion.state);
            break;
        case SDL_MOUSEBUTTONDOWN:
            OnMouseDown(event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            OnMouseUp(event.button.x, event.button.y);
            break;
        case SDL_QUIT:
            quitRequested = 1;
            break;
        default:
            break;
        }
    }
}
