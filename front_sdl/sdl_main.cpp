// Entry point of vorlane_sdl.
#include <SDL.h>  // on Windows it renames main for SDL's entry shim

#include <cstdio>
#include <cstdlib>

#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "front_sdl/sdl_front.h"

int main(int argc, char** argv)
{
    ParseCommandLine(argc, argv);
    ParseAddedOptions(argc, argv);
    if (InitSDL(argc, argv) == 0 || DoInit(ConfigFileName) == 0) {
        return 0;
    }
    std::printf("Go\n");
    std::fflush(stdout);
    quitRequested = 0;
    while (quitRequested == 0) {
        DoFrame();
        PollEvents();
    }
    std::printf("Termine\n");
    std::fflush(stdout);
    std::exit(0);
}
