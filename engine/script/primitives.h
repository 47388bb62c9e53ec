// The script interface: everything a game's scripts and hooks may call, and
// the only engine header besides hooks.h that the game includes. Objects are
// named by string and looked up again at each use (FindObject never fails);
// the per-object primitives are members of Objet (SetVisible, SetAnim,
// SetAnimName, MoveToObject, MoveToObjectOffset, ResetPosition, SetNextScene,
// SayText, IsNamed, HasNextScene, and the fields ptSpeed, ptScrollSpeed and
// isAfficher).
#pragma once
#include <cstdint>

#include "engine/base/front_end.h"       // QuitGame
#include "engine/script/dialogue.h"      // BeginDialogue, SetChoices, EndDialogue
#include "engine/script/display.h"       // StartShake, Show/HideCursor, Show/HidePerso
#include "engine/script/panel.h"         // panel.PanelScroll
#include "engine/script/walk.h"          // PlacePerso(At), SetWalkTarget(At), WalkTo
#include "engine/world/bound_names.h"  // the Set... of the binding hooks
#include "engine/world/world.h"          // FindObject, FindRessource, World

// Makes the scene current, gives the character its scale, calls OnSceneEnter.
void ChangeScene(const char* name);

// Runs frame steps until ms have passed (at least one; just one in a hurried
// cut scene); none once the program quits (engine/script/wait.h).
void WaitMs(uint32_t ms);
// True while a script waits: WaitMs was entered and has not returned. A key
// handled then (the DirectDraw build dispatches messages during waits) comes
// in the middle of a script.
bool IsScriptRunning();

// Sounds and music; each is told to the script observer (engine/world/observer.h).
void PlaySoundRes(const char* name);   // the sound path of the named resource, once
void PlaySoundFile(const char* path);  // a WAV file, once
void PlayCDTrack(int track);           // a track of the game's CD; 0 is the first
