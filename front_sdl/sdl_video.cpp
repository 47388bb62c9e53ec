// SDL 1.2 screen: video mode, back buffer and presenting.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/base/front_end.h"
#include "engine/base/platform_names.h"
#include "engine/render/screen.h"
#include "front_sdl/sdl_compat.h"
#include "front_sdl/sdl_front.h"

int InitVideo(int width, int height, int depth, uint32_t flags)
{
    std::printf("Set SDL video Mode\n");
    // In a window, the desktop's pixel depth replaces the requested one, so the display and the
    // back buffer below share that depth; fullscreen keeps the requested depth.
    if ((flags & SDL_FULLSCREEN) == 0) {
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        if (info != nullptr && info->vfmt != nullptr && info->vfmt->BitsPerPixel != 0) {
            depth = info->vfmt->BitsPerPixel;
        }
    }
    SDL_WM_SetCaption(kGameTitle, kGameTitle);
    // The icon has to be given before SDL_SetVideoMode creates the window.
    SetWindowIcon();
    SDL_Surface* video = SDL_SetVideoMode(width, height, depth, flags | SDL_HWSURFACE);
    if (video == nullptr) {
        std::fprintf(stderr, "Couldn't set 640x480x%d video mode: %s\n", depth, SDL_GetError());
        return 0;
    }
    screen.display = video;
    // The back buffer has the display's size and depth; zero masks leave the channel layout to
    // SDL.
    SDL_Surface* back = SDL_CreateRGBSurface(SDL_HWSURFACE, width, height, depth, 0, 0, 0, 0);
    if (back == nullptr) {
        std::fprintf(stderr, "Couldn't create the back buffer: %s\n", SDL_GetError());
        return 0;
    }
    screen.fond = back;
    std::printf("Init fond\n");

    // The display is zeroed row by row over its full pitch, which may be wider than the visible
    // pixels, and then shown whole.
    if (SDL_LockSurface(video) < 0) {
        std::fprintf(stderr, "Couldn't lock the display surface: %s\n", SDL_GetError());
        return 0;
    }
    Uint8* row = static_cast<Uint8*>(video->pixels);
    for (int y = 0; y < video->h; ++y, row += video->pitch) {
        std::memset(row, 0, video->pitch);
    }
    SDL_UnlockSurface(video);
    SDL_UpdateRect(video, 0, 0, 0, 0);
    return 1;
}

void Flip()
{
    SDL_Surface* video = static_cast<SDL_Surface*>(screen.display);
    // Nothing is presented while either surface is missing.
    if (video == nullptr || FondSurface() == nullptr) {
        return;
    }
    // Copies the whole back buffer onto the display, then updates the full display (a 0,0,0,0
    // rectangle means the whole surface).
    SDL_BlitSurface(FondSurface(), nullptr, video, nullptr);
    SDL_UpdateRect(video, 0, 0, 0, 0);
}

// Frames are presented as composed.
void FinishFrame() {}
