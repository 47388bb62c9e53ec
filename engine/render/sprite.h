// Sprites as the front end makes and draws them. Pictures are decoded by SDL
// in every build; the front end turns a decoded picture into a sprite of its
// own kind (an SDL surface in the display format, a DirectDraw surface) with
// the magenta colour key. The portable loader and DrawImage (image.h) are
// built on these.
//
//   DecodeBmpMemory / DecodeBmpStream  a decoded Windows BMP, or null
//   SpriteError                        the reason of the last failure
//   SurfaceSize                        width and height of a decoded picture
//   FreePicture                        releases a decoded picture
//   MakeSprite                         a decoded picture made into a sprite
//   BlitSprite                         copies a rectangle of an image with its key
//   DrawScaledSprite                   draws an image scaled
//   FreeSurface                        releases a sprite
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/core/types.h"
#include "engine/render/surface.h"

struct Image;

// Decode a Windows BMP from bytes in memory or from an open stream (left
// open). Null when the bytes are not a BMP the decoder accepts, or when the
// header announces more than 4096 x 4096 pixels or more uncompressed rows than
// the bytes hold (refused before the decoder allocates the picture).
SurfaceHandle DecodeBmpMemory(const void* data, size_t size);
SurfaceHandle DecodeBmpStream(FILE* stream);
// Text of the last decoding or transform failure.
const char* SpriteError();
void SurfaceSize(SurfaceHandle picture, int32_t* width, int32_t* height);
void FreePicture(SurfaceHandle picture);

// Front end: a new sprite made of picture (width x height) with the magenta
// colour key, or null. The picture itself is left to the caller.
SurfaceHandle MakeSprite(SurfaceHandle picture, int32_t width, int32_t height);
// Front end: blits the w x h rectangle at (sx, sy) of image's sprite to
// (dx, dy) on dest, with the colour key when image->keyed. Nothing when w or h
// is not positive. Returns 0, or -1 when the image must not be drawn further
// this time (its sprite or the destination was lost and is being restored).
int BlitSprite(Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, SurfaceHandle dest,
               int32_t dx, int32_t dy);
// Front end: draws image scaled by scale. (x, y) is the clipped position and
// clip the part of the picture that clipping at that position keeps, both as
// DrawImage computed them.
void DrawScaledSprite(Image* image, SurfaceHandle dest, int32_t x, int32_t y, float scale,
                      const Rect& clip);
// Front end: releases a sprite made by MakeSprite.
void FreeSurface(SurfaceHandle surface);
