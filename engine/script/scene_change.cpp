/*
 * Makes a scene current, scales the character for it and runs its entry hook as a cut scene whose
 * waits can be hurried.
 */
#include "engine/script/hooks.h"
#include "engine/script/primitives.h"
#include "engine/script/wait.h"
#include "engine/world/bound_names.h"
#include "engine/world/world.h"

void ChangeScene(const char* name)
{
    World.currentScene = GetScene(name);
    FindObject(specialNames.PersoObject).fScale = World.currentScene.ScalePerso;
    EnterCutScene();
    OnSceneEnter(name != nullptr ? name : "");
    LeaveCutScene();
}
