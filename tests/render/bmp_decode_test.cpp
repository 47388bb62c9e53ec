// BMP headers that announce more than a picture can hold are refused before
// the decoder allocates for them, from memory and from a file alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/front_end.h"
#include "render/bmp_fixture.h"
#include "support/test_env.h"

namespace {
void PutLe32(std::string& bmp, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

std::string Solid(int w, int h)
{
    return MakeBmp(w, h, [](int, int) { return Rgb{1, 2, 3}; });
}

// Decodes bytes from memory and from a file; both must agree. "" when decoded,
// else SDL's error text.
std::string Decode(const std::string& bytes)
{
    SurfaceHandle fromMemory = DecodeBmpMemory(bytes.data(), bytes.size());
    const std::string memoryError = fromMemory == nullptr ? SpriteError() : "";
    WriteFile("p.bmp", bytes);
    FILE* f = std::fopen("p.bmp", "rb");
    SurfaceHandle fromFile = DecodeBmpStream(f);
    std::fclose(f);
    const std::string fileError = fromFile == nullptr ? SpriteError() : "";
    EXPECT_EQ(fromMemory == nullptr, fromFile == nullptr);
    EXPECT_EQ(memoryError, fileError);
    FreePicture(fromMemory);
    FreePicture(fromFile);
    return memoryError;
}
}

TEST(BmpDecode, HeadersAnnouncingMoreThanThePictureHoldsAreRefused)
{
    MakeScratchDir();
    std::string tall = Solid(16, 2);
    PutLe32(tall, 22, 0x01010009);  // 16 x 16842761 pixels in 150 bytes
    std::string shortRows = Solid(40, 30);
    shortRows.resize(shortRows.size() - 1);
    std::string wide = Solid(2, 2);
    PutLe32(wide, 18, 5000);
    PutLe32(wide, 22, static_cast<uint32_t>(-4000));  // top-down, 20 million pixels
    // Found by fuzzing: a header cut short (SDL reads zeros past the end)
    // still announced 16 x 16842761 pixels, and the decoder took 269 MB.
    const std::string cut = tall.substr(0, 26);

    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"tall", tall, "picture of 16 x 16842761 pixels, more than 16777216"},
        {"rows cut", shortRows, "picture data shorter than its header announces"},
        {"wide top-down", wide, "picture of 5000 x 4000 pixels, more than 16777216"},
        {"header cut", cut, "picture of 16 x 16842761 pixels, more than 16777216"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.error) << c.what;
    }
}

TEST(BmpDecode, PicturesThatHoldWhatTheyAnnounceDecode)
{
    MakeScratchDir();
    std::string topDown = Solid(3, 2);
    PutLe32(topDown, 22, static_cast<uint32_t>(-2));
    for (const std::string& bytes : {Solid(1, 1), Solid(4096, 1), topDown, Solid(7, 5) + "trailing"}) {
        EXPECT_EQ(Decode(bytes), "");
    }
}
