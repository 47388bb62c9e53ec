// SDL 1.2 waits and quitting: a wait runs frame steps without touching the
// event queue, and quitting sets the loop's flag.
#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"

bool WaitStep()
{
    DoFrame();
    return true;
}

void DropQueuedClicks()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_PumpEvents();
    SDL_Event clicks[16];
    while (SDL_PeepEvents(clicks, 16, SDL_GETEVENT,
                          SDL_MOUSEBUTTONDOWNMASK | SDL_MOUSEBUTTONUPMASK) > 0) {
    }
}

void QuitGame()
{
    StopCD();
    CloseCD();
    quitRequested = 1;
}
