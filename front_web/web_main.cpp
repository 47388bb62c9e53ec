// Entry point of the browser build. The page runs it after the player's first
// click (which lets the browser play sound), with the game's folder as the
// working directory; saves go to the browser's storage (web_saves.cpp).
#include <cstdio>
#include <cstdlib>

#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "front_sdl/sdl_front.h"
#include "front_web/web_front.h"

int main(int argc, char** argv)
{
    ParseCommandLine(argc, argv);
    ParseAddedOptions(argc, argv);
    if (InitWeb() == 0 || DoInit(ConfigFileName) == 0) {
        EndWeb();
        return 0;
    }
    std::printf("Go\n");
    quitRequested = 0;
    while (quitRequested == 0) {
        DoFrame();
        PollEvents();
    }
    std::printf("Termine\n");
    EndWeb();
    std::exit(0);
}
