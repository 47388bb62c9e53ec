// The scripts' wait: frame steps until the time is up, counted so that a key
// handled meanwhile knows a script is running; a hurried cut scene's waits
// end after one step.
#include "engine/script/wait.h"

#include "engine/base/clock.h"
#include "engine/base/front_end.h"
#include "engine/script/primitives.h"
#include "engine/world/observer.h"

namespace {
int32_t nWaits = 0;       // WaitMs calls entered and not yet returned
bool waitsEnded = false;  // the program is quitting
int32_t nCutScenes = 0;   // entry scripts entered and not yet returned
bool hurried = false;     // the hurry key came during the running cut scene
}

void WaitMs(uint32_t ms)
{
    if (scriptObserver != nullptr) {
        scriptObserver->wait(ms);
    }
    nWaits += 1;
    // Elapsed time, so that a wait across the wrap of the 32-bit tick lasts as long as any other.
    const uint32_t t0 = GetTicks();
    while (!waitsEnded) {
        if (!WaitStep()) {
            waitsEnded = true;
        } else if (GetTicks() - t0 >= ms || hurried) {
            break;
        }
    }
    nWaits -= 1;
}

bool IsScriptRunning()
{
    return nWaits > 0;
}

void EndWaits()
{
    waitsEnded = true;
}

bool AreWaitsEnded()
{
    return waitsEnded;
}

void ResetWaits()
{
    waitsEnded = false;
}

void EnterCutScene()
{
    nCutScenes += 1;
}

void LeaveCutScene()
{
    nCutScenes -= 1;
    if (nCutScenes == 0) {
        hurried = false;
    }
}

bool IsCutSceneRunning()
{
    return nCutScenes > 0;
}

bool IsCutSceneHurried()
{
    return hurried;
}

void HurryCutScene()
{
    hurried = nCutScenes > 0;
}
