// DirectDraw surfaces as the display and the sprites of this build use them.
#pragma once
#include <windows.h>
#include <ddraw.h>

#include <cstdint>

#include "engine/base/types.h"
#include "engine/render/transform.h"

inline IDirectDrawSurface7* DxSurface(SurfaceHandle h) { return static_cast<IDirectDrawSurface7*>(h); }

// Locks the whole surface (retried while it is still drawing) and describes
// its memory. False when the lock failed: the caller skips its write.
bool LockSurface(IDirectDrawSurface7* surface, PixelView* view);
void UnlockSurface(IDirectDrawSurface7* surface);
// A new off-screen plain surface in system memory, of the 16-bit format that
// frames are composed in, or null.
IDirectDrawSurface7* CreatePlainSurface(int32_t width, int32_t height);
// Restores the display surfaces after they were lost.
void RestoreScreen();
// The raw pixel value the driver stores for a colour on that surface, found by
// writing it through the surface's device context (-1: only read pixel 0);
// -1 when the surface cannot be locked.
int64_t ColorMatch(IDirectDrawSurface7* surface, COLORREF colour);
// Sets the surface's source colour key to the raw value of colour.
void SetSourceColorKey(IDirectDrawSurface7* surface, COLORREF colour);
