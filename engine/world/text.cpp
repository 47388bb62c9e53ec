#include "engine/world/text.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/render/font.h"
#include "engine/render/screen.h"
#include "engine/world/bound_names.h"
#include "engine/world/observer.h"
#include "engine/world/world.h"

TextSlot textSlots[kTextSlotCount];

namespace {
// One coordinate of a text of the given size: kept where it was put when the
// text fits there, else the nearest place inside the screen (its start when
// the text is larger than the screen).
int32_t Inside(int32_t at, int32_t size, int32_t screenSize)
{
    const int64_t last = int64_t{screenSize} - size;
    if (at >= 0 && at <= last) {
        return at;
    }
    return at < 0 || last < 0 ? 0 : static_cast<int32_t>(last);
}

// A text that would cross the screen's edge is moved inside it, once, on its
// first frame: the whole text counts, also one revealed letter by letter.
void KeepOnScreen(TextSlot* slot, Point size)
{
    slot->x = Inside(slot->x, size.x, kScreenWidth);
    slot->y = Inside(slot->y, size.y, kScreenHeight);
}

// Characters of a progressive text shown after elapsed ms; a reveal time of
// 0 shows the whole text at once.
int32_t RevealedLength(const TextSlot& slot, uint32_t elapsed, int32_t length)
{
    if (slot.revealTime == 0) {
        return length;
    }
    uint64_t shown = static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(length) / slot.revealTime;
    return static_cast<int32_t>(std::min<uint64_t>(shown, static_cast<uint64_t>(length)));
}
}

void DrawText(const char* s, int32_t length, int32_t x, int32_t y, int32_t boxed)
{
    DrawGlyphs(Glyphs(&FindRessource(specialNames.FontRes).frames), s, length, x, y, boxed);
}

int32_t SetTextSlot(const char* textName, int32_t x, int32_t y, uint32_t duration,
                    int32_t index, int32_t boxed)
{
    int32_t text = FindRessourceIndex(textName);
    if (index < 1 || index >= kTextSlotCount) {
        index = 0;
        for (int32_t i = 1; i < kTextSlotCount && index == 0; ++i) {
            if (textSlots[i].active == 0) {
                index = i;
            }
        }
        if (index == 0) {
            return 0;
        }
    }
    TextSlot& slot = textSlots[index];
    slot.active = 1;
    slot.x = x;
    slot.y = y;
    slot.duration = duration;
    slot.text = text;
    slot.start = 0;
    slot.box = boxed;
    slot.progressive = 0;
    return index;
}

void ClearTextSlot(int32_t index)
{
    if (index >= 1 && index < kTextSlotCount) {
        textSlots[index].active = 0;
        textSlots[index].box = 0;
    }
}

void ResetTextSlots()
{
    for (TextSlot& slot : textSlots) {
        slot = TextSlot{};
    }
}

void SetTextReveal(int32_t index, uint32_t revealTime)
{
    if (index >= 1 && index < kTextSlotCount) {
        textSlots[index].progressive = 1;
        textSlots[index].revealTime = revealTime;
    }
}

void DrawTextSlots()
{
    // The font cannot change between two slots of one frame: look it up once.
    const Glyphs font(&FindRessource(specialNames.FontRes).frames);
    uint32_t now = GetTicks();
    for (int32_t i = 1; i < kTextSlotCount; ++i) {
        TextSlot& slot = textSlots[i];
        if (slot.active != 1) {
            continue;
        }
        const Ressource& r = World.ressources[slot.text];
        if (slot.start == 0) {
            slot.start = now;
            KeepOnScreen(&slot, TextSize(font, r.GetText(), r.GetTextLength()));
        } else if (now - slot.start > slot.duration) {
            ClearTextSlot(i);  // drawn this frame for the last time
        }
        int32_t length = r.GetTextLength();
        if (slot.progressive) {
            length = RevealedLength(slot, now - slot.start, length);
        }
        DrawGlyphs(font, r.GetText(), length, slot.x, slot.y, slot.box);
    }
}

int Objet::SayText(const char* textName, uint32_t duration, int32_t boxed)
{
    if (scriptObserver != nullptr) {
        scriptObserver->say(*this, textName);
    }
    nTextSlot = SetTextSlot(textName, SaturateInt32(int64_t{ptCurrent.x} + ptText.x),
                            SaturateInt32(int64_t{ptCurrent.y} + ptText.y), duration, nTextSlot, boxed);
    return nTextSlot;
}
