/*
 * Test doubles for the engine's script hooks. Each hook appends a HookCall with its arguments to
 * hookLog. Then, for the five hooks that have a matching std::function, it runs whatever the test
 * installed, so hooks called from inside that callback are logged after the call that ran it.
 * ResetRecordingHooks empties the log and removes every installed behaviour, but leaves
 * recordedGameState as it is.
 */
#include "support/recording_hooks.h"

#include "engine/script/hooks.h"

std::vector<HookCall> hookLog;
std::function<void()> onBindNames;
std::function<void(int32_t)> onClickObject;
std::function<void(int32_t, int32_t)> onUseObject;
std::function<void(const char*)> onSceneEnter;
std::function<void(int32_t)> onMouseEnterObject;
int32_t recordedGameState[4] = {};

void ResetRecordingHooks()
{
    hookLog.clear();
    onBindNames = nullptr;
    onClickObject = nullptr;
    onUseObject = nullptr;
    onSceneEnter = nullptr;
    onMouseEnterObject = nullptr;
}

void OnKeyF3() { hookLog.push_back({"OnKeyF3"}); }
// BindSceneNames and BindResourceNames only log and return 0; onBindNames is run by
// BindObjectNames alone.
int BindSceneNames()
{
    hookLog.push_back({"BindSceneNames"});
    return 0;
}
int BindResourceNames()
{
    hookLog.push_back({"BindResourceNames"});
    return 0;
}
int BindObjectNames()
{
    hookLog.push_back({"BindObjectNames"});
    if (onBindNames) {
        onBindNames();
    }
    return 0;
}
int OnFunctionKey(int32_t key)
{
    hookLog.push_back({"OnFunctionKey", key});
    return 0;
}
void OnClickObject(int32_t object)
{
    hookLog.push_back({"OnClickObject", object});
    if (onClickObject) {
        onClickObject(object);
    }
}
void OnUseObject(int32_t dragged, int32_t target)
{
    hookLog.push_back({"OnUseObject", dragged, target});
    if (onUseObject) {
        onUseObject(dragged, target);
    }
}
void OnMouseEnterObject(int32_t object)
{
    hookLog.push_back({"OnMouseEnterObject", object});
    if (onMouseEnterObject) {
        onMouseEnterObject(object);
    }
}
void OnMouseLeaveObject(int32_t object) { hookLog.push_back({"OnMouseLeaveObject", object}); }
void OnSceneEnter(const char* name)
{
    hookLog.push_back({"OnSceneEnter", 0, 0, name});
    if (onSceneEnter) {
        onSceneEnter(name);
    }
}
GameStateBlock GameState()
{
    // sizeof gives 16 bytes (4 × 4), and the pointer refers to the array itself, not to a copy.
    return {recordedGameState, sizeof recordedGameState};
}
