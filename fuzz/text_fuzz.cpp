// Text on arbitrary bytes: DrawText with a fuzzed string, length, position and
// box, then the same bytes as a Text resource put into a text slot (fuzzed
// slot index, duration and reveal) and drawn by the slot pass over a few
// frames of a stepping clock. The font has narrow, wide (over 50 pixels),
// empty and missing glyphs, and glyphs beyond byte 127.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "engine/base/clock.h"
#include "engine/world/bound_names.h"
#include "engine/world/text.h"
#include "engine/world/world.h"
#include "fuzz_support.h"
#include "support/fixture_world.h"
#include "support/test_env.h"

namespace {
int32_t Position(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-700, 700)
                            : in.ConsumeIntegral<int32_t>();
}

// Slot indices: the valid ones, 0 (the first free one) and any other value.
int32_t SlotIndex(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, kTextSlotCount)
                            : in.ConsumeIntegral<int32_t>();
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartTestScreen();
    FixtureWorld world;
    world.AddFont("F", {{'\0', {6, 6, {0, 0, 0}, 0}},
                        {'a', {8, 12, {0, 0, 0}, 0}},
                        {'W', {60, 20, {0, 0, 0}, 0}},
                        {'/', {9, 9, {0, 0, 0}, 0}},
                        {'\xe9', {7, 30, {0, 0, 0}, 0}}});
    world.AddText("T", "");
    LoadFixtureWorld(world);
    SetFontRes("F");
    UseSteppingClock(1, 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    std::memset(textSlots, 0, sizeof textSlots);
    SetLanguage(in.ConsumeBool() ? 1 : 0);
    const int32_t x = Position(in);
    const int32_t y = Position(in);
    const int32_t boxed = in.ConsumeIntegral<int32_t>();
    const int32_t index = SlotIndex(in);
    const uint32_t duration = in.ConsumeIntegralInRange<uint32_t>(0, 100);
    const bool reveal = in.ConsumeBool();
    const uint32_t revealTime = in.ConsumeIntegral<uint32_t>();
    const std::string text = in.ConsumeRemainingBytesAsString();
    const int32_t length = static_cast<int32_t>(text.size());

    DrawText(text.c_str(), length, x, y, boxed);

    Ressource& r = FindRessource("T");
    r.SetTextFr(text.c_str());
    r.SetTextEng(text.c_str());
    const int32_t slot = SetTextSlot(length % 2 == 0 ? "T" : "missing", x, y, duration, index, boxed);
    FUZZ_CHECK(slot >= 0 && slot < kTextSlotCount);
    if (reveal) {
        SetTextReveal(slot, revealTime);
    }
    for (int frame = 0; frame < 4; ++frame) {
        ClockFrameStep();
        AdvanceClock(duration / 3);
        DrawTextSlots();
    }
    return 0;
}
