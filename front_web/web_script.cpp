// The browser's waits and quitting, on SDL 2: a wait runs frame steps (each
// hands the browser a turn when it presents) and leaves the events queued for
// the main loop; quitting sets the loop's flag. During a cut scene each step
// also looks for the hurry key (Space) without taking anything from the queue.
#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "engine/script/wait.h"

namespace {
constexpr int kEventsAtOnce = 32;  // events looked at or taken from the queue at once

// Space held now, or a press of it waiting in the queue.
bool IsHurryKeyPressed()
{
    SDL_PumpEvents();
    if (SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_SPACE] != 0) {
        return true;
    }
    SDL_Event keys[kEventsAtOnce];
    const int count = SDL_PeepEvents(keys, kEventsAtOnce, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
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
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
}

void QuitGame()
{
    StopCD();
    CloseCD();
    quitRequested = 1;
}
