/*
 * Holds the one GameFlags instance and hands the engine its bytes.
 */
#include "game/flags.h"

#include "engine/script/hooks.h"

GameFlags gameFlags;

GameStateBlock GameState()
{
    return {&gameFlags, sizeof gameFlags};
}
