// Picture loading and drawing on arbitrary bytes: the BMP decoded from a loose
// file or from an archive entry, converted into a sprite, then drawn into the
// back buffer by DrawImage at a fuzzed position, scale and wrap.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "engine/archive/archive.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "fuzz_support.h"
#include "support/test_env.h"

namespace {
// Positions near the screen most of the time, any 32-bit value otherwise.
int32_t Position(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-1024, 1024)
                            : in.ConsumeIntegral<int32_t>();
}

// 0 (unscaled) or a scale in steps of 1/32, or any float bits (NaN, infinities).
float Scale(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return 0.0f;
    case 1: return static_cast<float>(in.ConsumeIntegralInRange(0, 255)) / 32.0f;
    default: {
        uint32_t bits = in.ConsumeIntegral<uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    }
}

// The picture as the one entry "p.bmp" of an archive.
void WriteArchive(const std::string& picture)
{
    WriteFile("p.cre", "1\n" + std::to_string(picture.size()) + ":p.bmp\n" + kArchiveMarker + picture);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFolder();
    StartTestScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int32_t x = Position(in);
    const int32_t y = Position(in);
    const float scale = Scale(in);
    const int32_t wrapX = in.ConsumeBool() ? 0 : in.ConsumeIntegral<int32_t>();
    const int32_t wrapY = in.ConsumeBool() ? 0 : in.ConsumeIntegral<int32_t>();
    const bool fromArchive = in.ConsumeBool();
    const std::string picture = in.ConsumeRemainingBytesAsString();
    if (fromArchive) {
        WriteArchive(picture);
        FUZZ_CHECK(ReadArchiveIndex("p.cre") == 0);
    } else {
        WriteFile("p.bmp", picture);
    }

    Image image;
    std::strcpy(image.path, "p.bmp");
    DrawImage(&image, screen.fond, x, y, scale, wrapX, wrapY);
    if (image.surface != nullptr) {
        FUZZ_CHECK(image.rect.left == 0 && image.rect.top == 0);
        FUZZ_CHECK(image.rect.right >= 0 && image.rect.bottom >= 0);
    }
    ReleaseImageSurfaces(&image);
    CloseArchive();
    return 0;
}
