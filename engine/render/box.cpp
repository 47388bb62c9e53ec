/*
 * Draws filled boxes into a pixel view and does the arithmetic for showing the fixed-size screen
 * in a scaled window. ClampBox and BoxRowSpan shape a box whose corners are cut back by up to
 * three pixels. DrawBoxPixels fills that box row by row through PixelAt and FillRow, copying later
 * spans from the first complete row; FillPixels fills a plain rectangle the same way. The last
 * four functions convert between screen size, window size and scale.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/screen.h"
#include "engine/render/transform.h"

Screen screen;

void ClampBox(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom,
              int32_t width, int32_t height)
{
    *left = std::min(std::max(*left, 0), width - 1);
    *right = std::min(std::max(*right, 0), width - 1);
    *top = std::min(std::max(*top, 0), height - 1);
    *bottom = std::min(std::max(*bottom, 0), height - 1);
}

void BoxRowSpan(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t y,
                int32_t* x0, int32_t* x1)
{
    // Rows more than three pixels from both the top and the bottom span the whole width.
    if (y > top + 3 && y < bottom - 3) {
        *x0 = left;
        *x1 = right;
        return;
    }
    // Near an edge the inset is 3 - m. At y == top, m is 0 and the span is [left + 3, right - 3);
    // at top + 2 it is [left + 1, right - 1), which rounds the corner.
    int32_t m = std::min(y - top, bottom - y);
    *x0 = left + 3 - m;
    *x1 = right + m - 3;
}

namespace {
uint8_t* PixelAt(const PixelView* view, int32_t x, int32_t y)
{
    // y is widened before it is multiplied by pitch, so a large row offset does not overflow 32
    // bits.
    return view->pixels + static_cast<ptrdiff_t>(y) * view->pitch + x * view->bytesPerPixel;
}

// Stores colour in the count pixels from p: the first one written, then
// copied onto the rest in doubling blocks.
void FillRow(uint8_t* p, int32_t count, int32_t bytesPerPixel, uint32_t colour)
{
    StorePixel(p, bytesPerPixel, colour);
    const size_t total = static_cast<size_t>(count) * bytesPerPixel;
    // Each copy takes at most done bytes, so source and destination never overlap. For 5 pixels of
    // 4 bytes, copies of 4, 8 and 4 bytes fill all 20.
    for (size_t done = bytesPerPixel; done < total;) {
        const size_t n = std::min(done, total - done);
        std::memcpy(p + done, p, n);
        done += n;
    }
}
}

void FillPixels(PixelView* view, int32_t left, int32_t top, int32_t right, int32_t bottom,
                uint32_t colour)
{
    // Right and bottom are exclusive, and nothing is clamped here, so the rectangle must already
    // lie inside the view.
    if (right <= left || bottom <= top) {
        return;
    }
    const uint8_t* first = PixelAt(view, left, top);
    FillRow(PixelAt(view, left, top), right - left, view->bytesPerPixel, colour);
    const size_t rowBytes = static_cast<size_t>(right - left) * view->bytesPerPixel;
    for (int32_t y = top + 1; y < bottom; ++y) {
        std::memcpy(PixelAt(view, left, y), first, rowBytes);
    }
}

void DrawBoxPixels(PixelView* view, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   uint32_t colour)
{
    ClampBox(&left, &top, &right, &bottom, view->width, view->height);
    // Every row's span lies within [left, right): once a whole row holds the
    // colour, the other rows copy their span from it.
    const uint8_t* whole = nullptr;
    for (int32_t y = top; y < bottom; ++y) {
        int32_t x0 = 0;
        int32_t x1 = 0;
        BoxRowSpan(left, top, right, bottom, y, &x0, &x1);
        if (x1 <= x0) {
            continue;
        }
        uint8_t* at = PixelAt(view, x0, y);
        if (whole != nullptr) {
            // The span lies inside the whole row, x0 - left pixels from its start.
            std::memcpy(at, whole + (x0 - left) * view->bytesPerPixel,
                        static_cast<size_t>(x1 - x0) * view->bytesPerPixel);
            continue;
        }
        FillRow(at, x1 - x0, view->bytesPerPixel, colour);
        if (x0 == left && x1 == right) {
            whole = at;
        }
    }
}

Rect WindowCopyRect(int32_t clientWidth, int32_t clientHeight)
{
    // The client size is limited to the screen size, and a negative size becomes 0.
    return {0, 0, std::min(std::max(clientWidth, 0), kScreenWidth),
            std::min(std::max(clientHeight, 0), kScreenHeight)};
}

Point ScaledScreenSize(float scale)
{
    return {static_cast<int32_t>(std::lround(kScreenWidth * scale)),
            static_cast<int32_t>(std::lround(kScreenHeight * scale))};
}

Point WindowToScreenPoint(int32_t x, int32_t y, float scale)
{
    const Point picture = ScaledScreenSize(scale);
    // The result is the floor of the ratio against the rounded picture size. At scale 2, window x
    // 3 gives screen x 1.
    return {static_cast<int32_t>(std::floor(static_cast<double>(x) * kScreenWidth / picture.x)),
            static_cast<int32_t>(std::floor(static_cast<double>(y) * kScreenHeight / picture.y))};
}

float FitWindowScale(int32_t desktopWidth, int32_t desktopHeight)
{
    const float fit = std::min({static_cast<float>(desktopWidth) / kScreenWidth,
                                static_cast<float>(desktopHeight) * 0.9f / kScreenHeight,
                                static_cast<float>(kMaxWindowScale)});
    // A fit of 1 or less, or a fit that is not a number, gives 1.
    if (!(fit > 1)) {
        return 1;
    }
    const float whole = std::floor(fit);
    // The whole scale is kept when it is at least 3/4 of the fit. A fit of 2.5 gives 2, while 1.57
    // gives 1.5 because 1 is below 1.18.
    return whole >= fit * 0.75f ? whole : std::floor(fit * 10) / 10;
}
