// SDL 1.2 start-up: the subsystems, the audio device, the window scale and the
// video mode.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/startup.h"
#include "engine/render/screen.h"
#include "front_sdl/sdl_front.h"
#include "front_sdl/sdl_start.h"

namespace {
// -scale: sdl12-compat draws the 640 x 480 screen into a window that many
// times larger, each game pixel drawn as the nearest screen pixels (sharp, not
// smoothed), opens it in the middle of the screen, and hands the pointer back
// in game coordinates. The library reads these settings when the video mode
// is set.
void ScaleWindow()
{
    if (windowScale == 0) {
        return;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const float scale = info != nullptr ? WindowScaleFor(info->current_w, info->current_h) : 1;
    static char scaling[64];
    static char method[] = "SDL12COMPAT_SCALE_METHOD=nearest";
    std::snprintf(scaling, sizeof scaling, "SDL12COMPAT_WINDOW_SCALING=%g", static_cast<double>(scale));
    SDL_putenv(scaling);
    SDL_putenv(method);
}
}

int InitSDL(int argc, char** argv)
{
    std::printf("Init SDL\n");
    StartSDL(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_CDROM,
             SDL_INIT_VIDEO | SDL_INIT_CDROM);
    OpenAudio();

    char name[128];
    if (SDL_VideoDriverName(name, sizeof name) != nullptr) {
        std::printf("Driver Video : [%s]\n", name);
    } else {
        std::printf("No Video Driver....\n");
    }
    if (SDL_AudioDriverName(name, sizeof name) != nullptr) {
        std::printf("Driver Audio : [%s]\n", name);
    } else {
        std::printf("No Audio Driver....\n");
    }
    std::printf("Init Param\n");
    uint32_t flags = ParseVideoOptions(argc, argv);
    ScaleWindow();
    if (InitVideo(kScreenWidth, kScreenHeight, 16, flags) == 0) {
        // The game cannot draw without a screen: stop here rather than run blind.
        std::fprintf(stderr, "No screen: the game cannot start\n");
        std::exit(1);
    }
    return 1;
}

// The save is a file in a folder that lasts: nothing more to do.
void KeepSaves() {}
