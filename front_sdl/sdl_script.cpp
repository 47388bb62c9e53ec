// SDL waits and quitting (1.2 and 2): a wait runs frame steps and leaves the
// events queued for the main loop, and quitting sets the loop's flag. During
// a cut scene each step also looks for the hurry key (Space) without taking
// anything from the queue; a press then stays for the main loop, which
// ignores it.
#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "engine/script/wait.h"
#include "front_sdl/sdl_compat.h"

namespace {
constexpr int kEventsAtOnce = 32;  // events looked at or taken from the queue at once

// Space held now, or a press of it waiting in the queue (a tap between two
// frames). The queue holds 128 events: once the mouse's moves have filled
// it, a new press is lost, but the key's state still changes.
bool IsHurryKeyPressed()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    SDL_PumpEvents();
    if (IsSpaceHeld()) {
        return true;
    }
    SDL_Event keys[kEventsAtOnce];
    const int count = PeekKeyPresses(keys, kEventsAtOnce);
    for (int i = 0; i < count; ++i) {
        if (keys[i].key.keysym.sym == SDLK_SPACE) {
            return true;
        }
    }
    return false;
}
}

bool WaitStep()
{
    DoFrame();
    if (IsCutSceneRunning() && !IsCutSceneHurried() && IsHurryKeyPressed()) {
        HurryCutScene();
    }
    return true;
}

void DropQueuedClicks()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_PumpEvents();
    SDL_Event clicks[kEventsAtOnce];
    while (TakeClicks(clicks, kEventsAtOnce) > 0) {
    }
}

void QuitGame()
{
    StopCD();
    CloseCD();
    quitRequested = 1;
}
