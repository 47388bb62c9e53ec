// Starting SDL, shared by both games: the SDL build starts everything, the
// DirectDraw build only what it uses SDL for.
#pragma once
#include <cstdint>

// Initialises SDL's subsystems flags; when that fails, reports it and tries
// fallback instead; when that fails too, reports it and ends the process with
// status 1. SDL's shutdown is registered to run at process exit.
void StartSDL(uint32_t flags, uint32_t fallback);
