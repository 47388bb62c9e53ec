// The window's icon where the desktop reads it from the window (X11 and
// Wayland desktops): the game's icon, drawn from its art when the program is
// built. A Windows program shows the icon of its resources instead.
#include <SDL.h>

#include "front_sdl/sdl_front.h"

#if defined(_WIN32)
void SetWindowIcon()
{
}
#else
#include "window_icon.h"

void SetWindowIcon()
{
    // SDL may keep the surface until the window is made: it lives as long as
    // the program, made once.
    static SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(
        const_cast<uint32_t*>(kWindowIconPixels), kWindowIconSide, kWindowIconSide, 32,
        kWindowIconSide * 4, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u);
    if (icon != nullptr) {
        SDL_WM_SetIcon(icon, nullptr);
    }
}
#endif
