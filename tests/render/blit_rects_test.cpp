// Rectangles of the DirectDraw build's blits: the stretched copy of a scaled
// picture, the part of the back buffer a window shows, and a blit cut to its
// destination; and the scale of a window that fits the desktop (-scale max),
// and the point of the game's screen under a point of a scaled window.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/image.h"
#include "engine/render/screen.h"

namespace {
std::string Show(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}
}

TEST(BlitRects, ScaledPictureStretchesTheClippedPartFromItsPosition)
{
    struct Case {
        const char* what;
        Rect clip;
        int32_t x, y;
        float scale;
        bool drawn;
        Rect source, dest;
    };
    const Case cases[] = {
        {"doubled", {0, 0, 100, 50}, 10, 20, 2.0f, true, {0, 0, 100, 50}, {10, 20, 210, 120}},
        {"products truncated", {0, 0, 101, 51}, 0, 0, 0.5f, true, {0, 0, 101, 51}, {0, 0, 50, 25}},
        {"clipped at the left: the visible part", {10, 0, 100, 50}, 0, 0, 1.5f, true,
         {10, 0, 100, 50}, {0, 0, 135, 75}},
        {"cut at the right edge", {0, 0, 100, 50}, 600, 0, 2.0f, true, {0, 0, 20, 50},
         {600, 0, 640, 100}},
        {"cut at the bottom edge", {0, 0, 100, 50}, 0, 460, 2.0f, true, {0, 0, 100, 10},
         {0, 460, 200, 480}},
        {"at the right edge", {0, 0, 100, 50}, 640, 0, 1.0f, false, {}, {}},
        {"shrunk to nothing", {0, 0, 5, 5}, 0, 0, 0.1f, false, {}, {}},
        {"huge scale", {0, 0, 100, 50}, 0, 0, 1e9f, false, {}, {}},
        {"negative scale", {0, 0, 100, 50}, 0, 0, -1.0f, false, {}, {}},
        {"scale not a number", {0, 0, 100, 50}, 0, 0, std::nanf(""), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect source = {};
        Rect dest = {};
        ASSERT_EQ(ScaledBlitRects(c.clip, c.x, c.y, c.scale, &source, &dest), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(Show(source), Show(c.source));
            EXPECT_EQ(Show(dest), Show(c.dest));
        }
    }
}

TEST(BlitRects, WindowShowsAtMostTheWholeBackBuffer)
{
    struct Case {
        int32_t w, h;
        Rect part;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {100, 50, {0, 0, 100, 50}},     // small: what fits, no more
        {1024, 768, {0, 0, 640, 480}},  // large: never past the back buffer
        {0, 0, {0, 0, 0, 0}},           // minimised
        {-5, 10, {0, 0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(Show(WindowCopyRect(c.w, c.h)), Show(c.part));
    }
}

TEST(BlitRects, BlitIsCutToItsDestination)
{
    struct Case {
        const char* what;
        int32_t sx, sy, w, h, dx, dy;
        bool drawn;
        int32_t csx, csy, cw, ch, cdx, cdy;
    };
    const Case cases[] = {
        {"inside", 0, 0, 10, 10, 5, 5, true, 0, 0, 10, 10, 5, 5},
        {"left of the destination", 2, 0, 10, 10, -5, 0, true, 7, 0, 5, 10, 0, 0},
        {"above it", 0, 0, 10, 10, 0, -3, true, 0, 3, 10, 7, 0, 0},
        {"past the right and bottom", 0, 0, 10, 10, 635, 475, true, 0, 0, 5, 5, 635, 475},
        {"wholly outside", 0, 0, 10, 10, 640, 0, false, 0, 0, 0, 0, 0, 0},
        {"wholly left of it", 0, 0, 10, 10, -10, 0, false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t sx = c.sx, sy = c.sy, w = c.w, h = c.h, dx = c.dx, dy = c.dy;
        ASSERT_EQ(ClipBlit(&sx, &sy, &w, &h, &dx, &dy, 640, 480), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(std::vector<int32_t>({sx, sy, w, h, dx, dy}),
                      std::vector<int32_t>({c.csx, c.csy, c.cw, c.ch, c.cdx, c.cdy}));
        }
    }
}

TEST(BlitRects, LargestWindowScaleThatFitsTheDesktop)
{
    struct Case {
        int32_t w, h;
        float scale;
    };
    const Case cases[] = {
        {640, 480, 1},  // only the documented window: it fits or not, 1 anyway
        {320, 200, 1},
        {0, 0, 1},
        {800, 600, 1},     // 1.125 fits: the whole 1 is near enough
        {1280, 1067, 2},   // 960 rows leave a tenth for panels
        {1920, 1080, 2},
        {1920, 1200, 2},
        {2560, 1600, 3},
        {3840, 2160, 4},
        {7680, 4320, 4},   // never more than 4
        {1280, 800, 1.5f},  // laptops: the whole 1 would leave the window far smaller
        {1366, 768, 1.4f},
        {1024, 768, 1.4f},
        {1280, 1024, 1.9f},
        {2560, 1440, 2.7f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindowScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
        // The window and a tenth of its height fit, unless even 1 does not.
        if (c.scale > 1) {
            EXPECT_LE(kScreenWidth * c.scale, c.w);
            EXPECT_LE(kScreenHeight * c.scale / 0.9f, c.h + 0.01f);
        }
    }
}

TEST(BlitRects, PointInAScaledWindowMapsBackToTheScreen)
{
    struct Case {
        float scale;
        int32_t x, y;
        Point screen;
    };
    const Case cases[] = {
        {1, 0, 0, {0, 0}},
        {1, 639, 479, {639, 479}},
        {1, -7, 500, {-7, 500}},  // an unscaled window's captured drag, unchanged
        {2, 0, 0, {0, 0}},
        {2, 1, 1, {0, 0}},        // a game pixel is a 2 x 2 block
        {2, 3, 2, {1, 1}},
        {2, 1279, 959, {639, 479}},
        {2, 1280, 960, {640, 480}},  // past the picture: past the screen
        {2, -1, -1, {-1, -1}},       // left of and above the window: never row or column 0
        {2, -3, -4, {-2, -2}},
        {1.5f, 2, 2, {1, 1}},
        {1.5f, 3, 4, {2, 2}},
        {1.5f, 959, 719, {639, 479}},
        {1.5f, 960, 720, {640, 480}},
        {1.5f, -1, -2, {-1, -2}},
        {1.4f, 7, 14, {5, 10}},
        {1.4f, 895, 671, {639, 479}},
        {1.4f, 896, 672, {640, 480}},
        {1.1f, 11, 11, {10, 10}},  // 1.1f is a little more than 1.1: the picture's size decides
        {1.1f, 703, 527, {639, 479}},
        {1.1f, 704, 528, {640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + ": " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        const Point p = WindowToScreenPoint(c.x, c.y, c.scale);
        EXPECT_EQ(p.x, c.screen.x);
        EXPECT_EQ(p.y, c.screen.y);
    }
    const Point picture = ScaledScreenSize(1.4f);
    EXPECT_EQ(picture.x, 896);
    EXPECT_EQ(picture.y, 672);
}
