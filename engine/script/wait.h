// The end of every wait when the program quits: once the front end's wait step
// has reported the quit, or the window has gone, no script waits any more, so
// the script in progress runs to its end and the program's loop can finish.
//
// Hurrying a cut scene: a scene's entry script (OnSceneEnter, run inside
// ChangeScene) is a cut scene the player watches. The hurry key (Space, not
// otherwise used by the game) ends its waits, each after one step, until the
// outermost entry script returns; every sound, track, text and change it
// makes still happens, in order. Without the key nothing changes.
#pragma once

void EndWaits();        // every wait from now on returns at once
bool AreWaitsEnded();
void ResetWaits();      // waits run again (a new run)

void EnterCutScene();       // ChangeScene, around its OnSceneEnter
void LeaveCutScene();
bool IsCutSceneRunning();   // an entry script runs
bool IsCutSceneHurried();
void HurryCutScene();       // the hurry key; nothing when no cut scene runs
