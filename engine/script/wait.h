// The end of every wait when the program quits: once the front end's wait step
// has reported the quit, or the window has gone, no script waits any more, so
// the script in progress runs to its end and the program's loop can finish.
#pragma once

void EndWaits();        // every wait from now on returns at once
bool AreWaitsEnded();
void ResetWaits();      // waits run again (a new run)
