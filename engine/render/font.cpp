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

// Walks the first length bytes of s from (x0, y0), "/" starting a new line:
// each byte that has a glyph goes to visit (byte, glyph, x, y), which returns
// how far to advance. Positions are added up in 64 bits: a text may start
// anywhere in the 32-bit range.
template <class Visit>
void ForEachGlyph(const Glyphs& font, const char* s, int32_t length, int64_t x0, int64_t y0,
                  Visit visit)
{
    int64_t cx = x0;
    int64_t cy = y0;
    for (int32_t i = 0; i < length; ++i) {
        if (s[i] == kLineBreak) {
            cx = x0;
            cy += kLineHeight;
        } else if (Image* g = font.Of(s[i])) {
            cx += visit(s[i], g, cx, cy);
        }
    }
}

// The box behind a text.
void DrawTextBox(const Glyphs& font, const char* s, int32_t length, int64_t x0, int64_t y0)
{
    int64_t maxX = x0;
    int64_t bottom = y0;
    ForEachGlyph(font, s, length, x0, y0, [&](char c, const Image* g, int64_t cx, int64_t cy) {
        if (c == '\0') {
            return int64_t{0};  // not measured
        }
        const int64_t advance = std::abs(g->rect.right) < kMeasureMaxAdvance ? g->rect.right : 0;
        maxX = std::max(maxX, cx + advance);
        bottom = cy + g->rect.bottom;
        return advance;
    });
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
    ForEachGlyph(font, s, length, x0, y0, [](char, Image* g, int64_t cx, int64_t cy) {
        DrawImage(g, screen.fond, SaturateInt32(cx), SaturateInt32(cy), 0.0f, 0, 0);
        return int64_t{g->rect.right};
    });
}

Point TextSize(const Glyphs& font, const char* s, int32_t length)
{
    int64_t width = 0;
    int64_t height = 0;
    ForEachGlyph(font, s, length, 0, 0, [&](char, Image* g, int64_t cx, int64_t cy) {
        LoadOnFirstUse(g);
        width = std::max(width, cx + g->rect.right);
        height = std::max(height, cy + g->rect.bottom);
        return int64_t{g->rect.right};
    });
    return {SaturateInt32(width), SaturateInt32(height)};
}
