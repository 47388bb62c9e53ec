// The screen: the 640 x 480 video surface and the back buffer `fond` into
// which every frame is composed, which the front end sets up and draws on
// (Fill, DrawBox, Flip: engine/base/front_end.h); the portable geometry and
// pixel writes of its boxes and window.
#pragma once
#include <cstdint>

#include "engine/base/types.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

struct Screen {
    SurfaceHandle display = nullptr;  // the video surface
    SurfaceHandle fond = nullptr;     // back buffer, same size and depth
};

extern Screen screen;

// The window scales of -scale: the largest scale, from 1 to kMaxWindowScale,
// whose window fits a desktop of that size with a tenth of its height left
// for the title bar and the desktop's panels; 1 when none fits. A whole
// number, every game pixel the same square, unless that leaves the window
// under three quarters of the size that fits: then the fitting scale to a
// tenth (1.5 on a 1280 x 800 desktop, 1.4 on 1366 x 768).
constexpr int32_t kMaxWindowScale = 4;
float FitWindowScale(int32_t desktopWidth, int32_t desktopHeight);

struct PixelView;

// The part of fond that a window's client area of the given size shows: the
// client size, at most the 640 x 480 of fond; empty for an empty (minimised)
// client area.
Rect WindowCopyRect(int32_t clientWidth, int32_t clientHeight);

// A window that shows the screen scale times larger: the size of the picture
// there (each side times the scale, rounded), and the screen point that a
// point of its client area shows (each coordinate times the screen's size
// over the picture's, rounded down). A point outside the picture (a drag held
// outside the window) stays outside the screen, as in an unscaled window.
Point ScaledScreenSize(float scale);
Point WindowToScreenPoint(int32_t x, int32_t y, float scale);

// Portable geometry of DrawBox. ClampBox clamps the four coordinates to the
// surface; BoxRowSpan gives the covered columns [x0, x1) of row y.
void ClampBox(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom,
              int32_t width, int32_t height);
void BoxRowSpan(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t y,
                int32_t* x0, int32_t* x1);
// Pixel writes of the front ends: FillPixels stores colour in rows top to
// bottom - 1, columns left to right - 1 (already inside the view);
// DrawBoxPixels clamps the box to the view and stores colour in its
// chamfered rows.
void FillPixels(PixelView* view, int32_t left, int32_t top, int32_t right, int32_t bottom,
                uint32_t colour);
void DrawBoxPixels(PixelView* view, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   uint32_t colour);
