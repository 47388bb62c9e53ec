/*
 * Starts SDL, falling back to a smaller set of subsystems, and ends the process when neither set
 * starts.
 */
#include "front_sdl/sdl_start.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

void StartSDL(uint32_t flags, uint32_t fallback)
{
    if (SDL_Init(flags) < 0) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        if (SDL_Init(fallback) < 0) {
            std::fprintf(stderr, "Couldn't initialize SDL without AUDIO neither: %s\n",
                         SDL_GetError());
            std::exit(1);
        }
    }
    // Registered only after one of the two starts has succeeded.
    std::atexit(SDL_Quit);
}
