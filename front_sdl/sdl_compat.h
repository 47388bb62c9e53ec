// The few surface and event calls whose form differs between SDL 1.2 (the SDL
// game, the Windows programs) and SDL 2 (the browser build, front_web/), so
// that the sprite, drawing and script code compiles unchanged against either;
// and the back buffer as an SDL surface, which both use.
#pragma once
#include <SDL.h>

#include "engine/render/screen.h"

// The back buffer the frame is composed in, as the SDL surface it is.
inline SDL_Surface* FondSurface()
{
    return static_cast<SDL_Surface*>(screen.fond);
}

// The surface's colour key into *key; false when it has none.
inline bool SurfaceColourKey(SDL_Surface* s, uint32_t* key)
{
#if SDL_MAJOR_VERSION >= 2
    Uint32 k = 0;
    const bool keyed = SDL_GetColorKey(s, &k) == 0;
    *key = k;
    return keyed;
#else
    *key = s->format->colorkey;
    return (s->flags & SDL_SRCCOLORKEY) != 0;
#endif
}

inline void SetSurfaceColourKey(SDL_Surface* s, uint32_t key)
{
#if SDL_MAJOR_VERSION >= 2
    SDL_SetColorKey(s, SDL_TRUE, key);
#else
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, key);
#endif
}

inline void CopyPalette(SDL_Surface* to, const SDL_Palette* from)
{
#if SDL_MAJOR_VERSION >= 2
    SDL_SetPaletteColors(to->format->palette, from->colors, 0, from->ncolors);
#else
    SDL_SetColors(to, from->colors, 0, from->ncolors);
#endif
}

// A copy of picture in the format the frame is composed in (the back buffer's
// under SDL 2, which has no display format of its own), or null.
inline SDL_Surface* ToFrameFormat(SDL_Surface* picture)
{
#if SDL_MAJOR_VERSION >= 2
    return SDL_ConvertSurface(picture, FondSurface()->format, 0);
#else
    return SDL_DisplayFormat(picture);
#endif
}

// Space held now, as of the last pump of the events.
inline bool IsSpaceHeld()
{
#if SDL_MAJOR_VERSION >= 2
    return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_SPACE] != 0;
#else
    return SDL_GetKeyState(nullptr)[SDLK_SPACE] != 0;
#endif
}

// Up to count key presses waiting in the queue, copied into events and left
// there; how many.
inline int PeekKeyPresses(SDL_Event* events, int count)
{
#if SDL_MAJOR_VERSION >= 2
    return SDL_PeepEvents(events, count, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
#else
    return SDL_PeepEvents(events, count, SDL_PEEKEVENT, SDL_KEYDOWNMASK);
#endif
}

// Up to count mouse button events taken from the queue into events; how many.
inline int TakeClicks(SDL_Event* events, int count)
{
#if SDL_MAJOR_VERSION >= 2
    return SDL_PeepEvents(events, count, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
#else
    return SDL_PeepEvents(events, count, SDL_GETEVENT, SDL_MOUSEBUTTONDOWNMASK | SDL_MOUSEBUTTONUPMASK);
#endif
}
