#include <algorithm>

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
    if (y > top + 3 && y < bottom - 3) {
        *x0 = left;
        *x1 = right;
        return;
    }
    int32_t m = std::min(y - top, bottom - y);
    *x0 = left + 3 - m;
    *x1 = right + m - 3;
}

void FillPixels(PixelView* view, int32_t left, int32_t top, int32_t right, int32_t bottom,
                uint32_t colour)
{
    for (int32_t y = top; y < bottom; ++y) {
        uint8_t* p = view->pixels + y * view->pitch + left * view->bytesPerPixel;
        for (int32_t x = left; x < right; ++x, p += view->bytesPerPixel) {
            StorePixel(p, view->bytesPerPixel, colour);
        }
    }
}

void DrawBoxPixels(PixelView* view, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   uint32_t colour)
{
    ClampBox(&left, &top, &right, &bottom, view->width, view->height);
    for (int32_t y = top; y < bottom; ++y) {
        int32_t x0 = 0;
        int32_t x1 = 0;
        BoxRowSpan(left, top, right, bottom, y, &x0, &x1);
        FillPixels(view, x0, y, x1, y + 1, colour);
    }
}

Rect WindowCopyRect(int32_t clientWidth, int32_t clientHeight)
{
    return {0, 0, std::min(std::max(clientWidth, 0), kScreenWidth),
            std::min(std::max(clientHeight, 0), kScreenHeight)};
}

int32_t FitWindowScale(int32_t desktopWidth, int32_t desktopHeight)
{
    int32_t scale = kMaxWindowScale;
    while (scale > 1 && (kScreenWidth * scale > desktopWidth ||
                         kScreenHeight * scale * 10 > desktopHeight * 9)) {
        --scale;
    }
    return scale;
}
