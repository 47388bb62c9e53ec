#include "engine/render/image.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/archive/archive.h"
#include "engine/base/front_end.h"
#include "engine/base/loose_file.h"
#include "engine/render/screen.h"
#include "engine/render/transform.h"

namespace {
// Decodes the picture named path: its archive entry when there is one,
// otherwise the loose file. Null with the reason in why on failure.
SurfaceHandle DecodePicture(const char* path, char* why, size_t whySize)
{
    unsigned char* data = nullptr;
    int size = 0;
    SurfaceHandle picture = nullptr;
    if (LoadArchiveEntry(path, &data, &size) == 0) {
        picture = DecodeBmpMemory(data, static_cast<size_t>(size));
        std::free(data);
    } else if (FILE* f = OpenLooseFile(path, "rb")) {
        picture = DecodeBmpStream(f);
        std::fclose(f);
    } else {
        std::snprintf(why, whySize, "Couldn't open %s", path);
        return nullptr;
    }
    if (picture == nullptr) {
        std::snprintf(why, whySize, "%s", SpriteError());
    }
    return picture;
}

// Clips one axis to [0, limit]: a start left of 0 cuts the first pixels, a
// span past the limit cuts the last ones.
void ClipAxis(int64_t* pos, int64_t* lo, int64_t* hi, int64_t limit)
{
    if (*pos < 0) {
        *lo -= *pos;
        if (*lo > *hi) {
            *lo = *hi;
        }
        *pos = 0;
    }
    if (*pos > limit) {
        *pos = limit;
    }
    if (*pos + (*hi - *lo) > limit) {
        *hi = limit - *pos + *lo;
    }
}

// The offset reduced into [0, span): negative offsets scroll the other way.
int64_t WrapOffset(int64_t offset, int64_t span)
{
    int64_t r = offset % span;
    return r < 0 ? r + span : r;
}

// Blits one piece of the image; false when the image must not be drawn further.
bool Blit(Image* image, int64_t sx, int64_t sy, int64_t w, int64_t h, SurfaceHandle dest,
          int64_t dx, int64_t dy)
{
    return BlitSprite(image, static_cast<int32_t>(sx), static_cast<int32_t>(sy),
                      static_cast<int32_t>(w), static_cast<int32_t>(h), dest,
                      static_cast<int32_t>(dx), static_cast<int32_t>(dy)) == 0;
}
}

void ReleaseImageSurfaces(Image* image)
{
    FreeSurface(image->surface);
    FreeSurface(image->scaled);
    image->surface = nullptr;
    image->scaled = nullptr;
}

int LoadImage(Image* image, const char* path)
{
    if (image == nullptr) {
        return 0;
    }
    if (path != image->path) {
        CopyString(image->path, path, kImagePathSize - 1);
    }
    char why[kImagePathSize + 64];
    SurfaceHandle picture = DecodePicture(image->path, why, sizeof why);
    if (picture == nullptr) {
        std::fprintf(stderr, "Pb chargement fichier [%s](%s)\n", image->path, why);
        return 0;
    }
    int32_t width = 0;
    int32_t height = 0;
    SurfaceSize(picture, &width, &height);
    SurfaceHandle sprite = MakeSprite(picture, width, height);
    FreePicture(picture);
    if (sprite == nullptr) {
        return 0;
    }
    ReleaseImageSurfaces(image);
    image->surface = sprite;
    image->rect = {0, 0, width, height};
    return 1;
}

void LoadOnFirstUse(Image* image)
{
    if (image->surface == nullptr && image->path[0] != '\0') {
        LoadImage(image, image->path);
    }
}

void DrawImage(Image* image, SurfaceHandle dest, int32_t x, int32_t y, float scale,
               int32_t wrapX, int32_t wrapY)
{
    if (image == nullptr) {
        return;
    }
    LoadOnFirstUse(image);
    if (image->surface == nullptr) {
        return;
    }
    int64_t L = image->rect.left, T = image->rect.top;
    int64_t R = image->rect.right, B = image->rect.bottom;
    int64_t X = x, Y = y;
    ClipAxis(&X, &L, &R, kScreenWidth);
    ClipAxis(&Y, &T, &B, kScreenHeight);

    if (scale != 0.0f) {
        Rect clip = {static_cast<int32_t>(L), static_cast<int32_t>(T), static_cast<int32_t>(R),
                     static_cast<int32_t>(B)};
        DrawScaledSprite(image, dest, static_cast<int32_t>(X), static_cast<int32_t>(Y), scale, clip);
        return;
    }
    const int64_t w = R - L;
    const int64_t h = B - T;
    if (w <= 0 || h <= 0) {
        return;
    }
    if (wrapX == 0 && wrapY == 0) {
        Blit(image, L, T, w, h, dest, X, Y);
        return;
    }
    // Shifted by (wx, wy) inside its visible rectangle, the cut parts
    // reappearing at its right and bottom.
    const int64_t wx = WrapOffset(wrapX, w);
    const int64_t wy = WrapOffset(wrapY, h);
    const int64_t pieces[4][6] = {
        {L + wx, T + wy, w - wx, h - wy, X, Y},
        {L + wx, T, w - wx, wy, X, Y + h - wy},
        {L, T + wy, wx, h - wy, X + w - wx, Y},
        {L, T, wx, wy, X + w - wx, Y + h - wy},
    };
    for (const auto& p : pieces) {
        if (!Blit(image, p[0], p[1], p[2], p[3], dest, p[4], p[5])) {
            return;
        }
    }
}

bool ScaledBlitRects(const Rect& clip, int32_t x, int32_t y, float scale, Rect* source,
                     Rect* dest)
{
    if (!(scale > 0.0f)) {  // also refuses a scale that is not a number
        return false;
    }
    // The span of the clipped picture that still fits on the screen once
    // scaled, and its scaled size, truncated as the blit's destination is.
    auto fit = [scale](int32_t lo, int32_t hi, int32_t pos, int32_t limit, int32_t* outHi,
                       int32_t* outSize) {
        double span = static_cast<double>(hi) - lo;
        double room = static_cast<double>(limit) - pos;
        if (span * scale > room) {
            span = std::floor(room / scale);
        }
        *outHi = lo + static_cast<int32_t>(span);
        *outSize = static_cast<int32_t>(span * scale);
    };
    int32_t dw = 0;
    int32_t dh = 0;
    *source = clip;
    fit(clip.left, clip.right, x, kScreenWidth, &source->right, &dw);
    fit(clip.top, clip.bottom, y, kScreenHeight, &source->bottom, &dh);
    *dest = {x, y, x + dw, y + dh};
    return dw > 0 && dh > 0 && source->right > source->left && source->bottom > source->top;
}

bool ClipBlit(int32_t* sx, int32_t* sy, int32_t* w, int32_t* h, int32_t* dx, int32_t* dy,
              int32_t destWidth, int32_t destHeight)
{
    auto axis = [](int32_t* src, int32_t* size, int32_t* dst, int32_t limit) {
        if (*dst < 0) {
            *src -= *dst;
            *size += *dst;
            *dst = 0;
        }
        if (*size > limit - *dst) {
            *size = limit - *dst;
        }
        return *size > 0;
    };
    return axis(sx, w, dx, destWidth) && axis(sy, h, dy, destHeight);
}
