#include "engine/render/font.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/front_end.h"
#include "engine/base/types.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"

namespace {
constexpr int32_t kLineHeight = 25;
constexpr int32_t kMeasureMaxAdvance = 50;  // wider glyphs are not counted in the box
constexpr char kLineBreak = '/';

// The box behind a text. Positions are added up in 64 bits: a text may start
// anywhere in the 32-bit range.
void DrawTextBox(const Glyphs& font, const char* s, int32_t length, int64_t x0, int64_t y0)
{
    int64_t cx = x0;
    int64_t cy = y0;
    int64_t maxX = x0;
    int64_t bottom = y0;
    for (int32_t i = 0; i < length; ++i) {
        if (s[i] == kLineBreak) {
            cx = x0;
            cy += kLineHeight;
            continue;
        }
        const Image* g = s[i] != '\0' ? font.Of(s[i]) : nullptr;
        if (g == nullptr) {
            continue;
        }
        if (std::abs(g->rect.right) < kMeasureMaxAdvance) {
            cx += g->rect.right;
        }
        maxX = std::max(maxX, cx);
        bottom = cy + g->rect.bottom;
    }
    DrawBox(SaturateInt32(x0), SaturateInt32(y0), SaturateInt32(maxX), SaturateInt32(bottom), 0, 0, 0);
    DrawBox(SaturateInt32(x0 + 1), SaturateInt32(y0 + 1), SaturateInt32(maxX - 1),
            SaturateInt32(bottom - 1), 255, 255, 255);
}
}

Glyphs::Glyphs(Image* pictures) : glyph(), count(0)
{
    for (Image* node = pictures; node != nullptr && count < 256; node = node->next) {
        glyph[count++] = node;
    }
}

void DrawGlyphs(const Glyphs& font, const char* s, int32_t length, int32_t x0, int32_t y0,
                int32_t boxed)
{
    if (boxed) {
        DrawTextBox(font, s, length, x0, y0);
    }
    int64_t cx = x0;
    int64_t cy = y0;
    for (int32_t i = 0; i < length; ++i) {
        if (s[i] == kLineBreak) {
            cx = x0;
            cy += kLineHeight;
            continue;
        }
        Image* g = font.Of(s[i]);
        if (g != nullptr) {
            DrawImage(g, screen.fond, SaturateInt32(cx), SaturateInt32(cy), 0.0f, 0, 0);
            cx += g->rect.right;
        }
    }
}
