// Basic value types and string helpers shared by every subsystem.
#pragma once
#include <cstddef>
#include <cstdint>

// A screen position in pixels: origin top left, y downwards.
struct Point {
    int32_t x;
    int32_t y;
};

// A rectangle; right and bottom are exclusive.
struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// v clamped to the range of int32_t: coordinates computed in 64 bits (from
// configured positions anywhere in that range) handed back to 32-bit callers.
constexpr int32_t SaturateInt32(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// Opaque handle to a front end's picture or drawing surface (an SDL surface,
// a DirectDraw surface). The engine passes it around but never looks into it.
using SurfaceHandle = void*;

// Copies at most maxChars characters of src (null counts as "") into dst,
// which holds maxChars + 1 bytes; the result is always terminated.
void CopyString(char* dst, const char* src, size_t maxChars);

// Same, but fills the unused part of the maxChars bytes with terminators.
void CopyStringPadded(char* dst, const char* src, size_t maxChars);
