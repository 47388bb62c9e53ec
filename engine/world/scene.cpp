/*
 * Defines World, the tables the world files share, and the scene table within it. AddScene fills
 * the next entry after reserved entry 0. Name lookups give 0 when nothing matches, and GetScene
 * then returns entry 0.
 */
#include "engine/world/scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/types.h"
#include "engine/world/lookup.h"
#include "engine/world/world.h"

WorldTables World;

Scene::Scene() : Name(), ScalePerso(0.0f) {}

void ClearScenes()
{
    // Clearing empties only the names, including entry 0's, and leaves each ScalePerso as it was.
    for (int i = 0; i < std::max(World.sceneCount, 1); ++i) {
        World.scenes[i].Name[0] = '\0';
    }
    World.sceneCount = 0;
}

int AddScene(const char* name, float scale)
{
    if (World.sceneCount == 0) {
        World.sceneCount = 1;
    }
    if (World.sceneCount >= kMaxScenes) {
        std::printf("Too many scenes: %s ignored\n", name != nullptr ? name : "");
        return -1;
    }
    Scene& s = World.scenes[World.sceneCount++];
    CopyString(s.Name, name, kSceneNameSize - 1);
    s.ScalePerso = scale;
    return 0;
}

int FindScene(const char* name)
{
    return FindIndexByName(World.scenes, World.sceneCount, name);
}

Scene& GetScene(const char* name)
{
    return World.scenes[FindScene(name)];
}

const char* GetCurrentSceneName()
{
    return World.currentScene.Name;
}
