// SDL 1.2 script primitives that depend on the front end: a wait runs frame
// steps without touching the event queue, and quitting sets the loop's flag.
#include "engine/core/startup.h"
#include "engine/script/primitives.h"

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
