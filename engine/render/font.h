// The bitmap font: one picture per byte value (a resource's picture list),
// drawn glyph after glyph on the back buffer; "/" starts a new line 25 pixels
// lower, and a boxed text gets the framed white box behind it.
#pragma once
#include <cstdint>

#include "engine/base/types.h"

struct Image;

// The glyphs of a font by byte value: one walk of the picture list per text
// drawn instead of one per character.
struct Glyphs {
    Image* glyph[256];
    int count;  // byte values from count on have no glyph

    explicit Glyphs(Image* pictures);  // the font's first picture, or null for none
    Image* Of(char c) const
    {
        unsigned char b = static_cast<unsigned char>(c);
        return b < count ? glyph[b] : nullptr;
    }
};

// Draws the first length bytes of s at (x, y); boxed draws the box first: as
// wide as the glyphs narrower than 50 pixels, down to the bottom of the last
// glyph measured.
void DrawGlyphs(const Glyphs& font, const char* s, int32_t length, int32_t x, int32_t y,
                int32_t boxed);

// The size of what DrawGlyphs draws for the first length bytes of s: the
// widest line and the bottom of the lowest glyph, from (0, 0). Glyphs not yet
// loaded are loaded, as drawing them would.
Point TextSize(const Glyphs& font, const char* s, int32_t length);
