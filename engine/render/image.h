// Pictures: one Image node per picture file of a resource, linked in a list
// whose first node lives inside the resource record. Pictures are loaded on
// first draw and kept until exit (the sprite cache).
#pragma once
#include <cstdint>

#include "engine/base/types.h"

constexpr int kImagePathSize = 256;  // 255 characters and a terminator

struct Image {
    Image* next = nullptr;           // next picture of the same resource
    int32_t tempo = 0;               // ms this picture stays on screen in an animation
    int32_t keyed = 1;               // drawn with its colour key
    SurfaceHandle surface = nullptr; // display-format picture, null until loaded
    SurfaceHandle scaled = nullptr;  // a front end's scaled copy of surface, or null
    float scaledBy = 0.0f;           // the scale of that copy
    Rect rect = {0, 0, 0, 0};        // 0, 0, width, height once loaded
    char path[kImagePathSize] = {};  // file path, also its archive entry name
};

// List operations: walk position links from the first node, appending empty
// nodes where the list ends, then set the node's path or tempo. Return 1.
int SetImagePath(Image* list, int position, const char* path);
int SetImageTempo(Image* list, int position, int32_t tempo);
// The node after image, appended empty when image is the last.
Image* NextImageCreating(Image* image);
// The node at position, or null when the list is shorter (never appends).
Image* ImageAt(Image* list, int position);

// Releases the picture and its scaled copy; both become null.
void ReleaseImageSurfaces(Image* image);

// Loads the picture named by path (archive entry first, then the loose file)
// into image. Returns 1, or 0 after printing the loader's message.
int LoadImage(Image* image, const char* path);
// Loads image's own picture on its first use (a node with a path and no picture yet).
void LoadOnFirstUse(Image* image);

// Draws image on dest with its top-left corner at (x, y), clipped to the
// 640 x 480 screen; scaled when scale is not 0, wrapped by (wrapX, wrapY).
void DrawImage(Image* image, SurfaceHandle dest, int32_t x, int32_t y, float scale,
               int32_t wrapX, int32_t wrapY);

// The stretching blit that draws a picture scaled: the clipped part clip of
// the picture, at the clipped position (x, y), scale times its size (each
// product truncated). Both rectangles are cut so that the destination stays
// on the 640 x 480 screen, the source in proportion. False when nothing is
// left to draw (or the scale is not positive).
bool ScaledBlitRects(const Rect& clip, int32_t x, int32_t y, float scale, Rect* source,
                     Rect* dest);
// Cuts a w x h blit from (sx, sy) to (dx, dy) so that it stays on a
// destination of destWidth x destHeight. False when nothing is left.
bool ClipBlit(int32_t* sx, int32_t* sy, int32_t* w, int32_t* h, int32_t* dx, int32_t* dy,
              int32_t destWidth, int32_t destHeight);
