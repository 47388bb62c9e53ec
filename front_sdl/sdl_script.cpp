// SDL 1.2 waits and quitting: a wait runs frame steps without touching the
// event queue, and quitting sets the loop's flag.
#include "engine/base/front_end.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"

bool WaitStep()
{
    DoFrame();
    return true;
}

void QuitGame()
{
    StopCD();
    CloseCD();
    quitRequested = 1;
}
