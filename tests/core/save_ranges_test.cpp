// A save is untrusted input: saves whose checksum holds but whose numbers lie
// outside the ranges the game keeps are refused and change nothing, and a
// save at the very ends of those ranges is restored and plays on, within them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/script/display.h"
#include "engine/script/panel.h"
#include "engine/script/walk.h"
#include "engine/world/bound_names.h"
#include "engine/world/world.h"
#include "support/recording_hooks.h"
#include "support/stage.h"

namespace {
using Bytes = std::vector<uint8_t>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The chest is the object whose timed move StartStage starts, so its destination and fractions
// hold live values in every save made here.
Objet& Chest() { return FindObject("O_Chest"); }
// The character is looked up through the bound name, so these tests follow whichever object the
// world binds as the character.
Objet& Perso() { return FindObject(specialNames.PersoObject); }
Objet& Sign() { return FindObject("O_Sign"); }

// Each coordinate is checked on its own, so a failure names x or y.
void ExpectPoint(const Point& is, const Point& expected)
{
    EXPECT_EQ(is.x, expected.x);
    EXPECT_EQ(is.y, expected.y);
}

// A label for SCOPED_TRACE and the one change to make to the running game.
struct Change {
    const char* what;
    std::function<void()> apply;
};

// The running game changed by one value and saved: the checksum holds.
Bytes SavedWith(const Bytes& good, const Change& c)
{
    // The change is made to live state before encoding, so the checksum that EncodeSave writes
    // covers the out-of-range value.
    c.apply();
    Bytes save = EncodeSave();
    // Restoring the good save puts the game back before the next case; the expectation makes sure
    // that restore itself was accepted.
    EXPECT_EQ(RestoreSave(good.data(), good.size()), SaveStatus::Done);
    return save;
}

void StartStage()
{
    ResetRecordingHooks();
    LoadStage(StageWorld());
    DoFrame();
    // A 3000 ms move toward the door leaves a destination, a time and fractions to save; the
    // frames on either side make the draw state current.
    Chest().MoveToObject("O_Door", 3000);
    DoFrame();
}
}

TEST(SaveRanges, ExtremeValuesAreRefusedAndChangeNothing)
{
    StartStage();
    // Taken before any change, this is both the state each case restores to and the bytes each
    // refused save must leave in place.
    const Bytes good = EncodeSave();
    const Change changes[] = {
        {"a position at INT_MIN", [] { Chest().ptCurrent.x = INT_MIN; }},
        {"a position at INT_MAX", [] { Perso().ptCurrent.y = INT_MAX; }},
        {"a configured position", [] { Chest().ptCoord.x = INT_MAX; }},
        {"a position past the coordinates", [] { Chest().ptCurrent.x = kMaxCoordinate + 1; }},
        {"a size at INT_MAX", [] { Chest().ptSize.x = INT_MAX; }},
        {"a size at INT_MIN", [] { Chest().ptSize.y = INT_MIN; }},
        {"a hot spot", [] { Perso().ptHotSpot.x = INT_MIN; }},
        {"a text offset", [] { Chest().ptText.y = INT_MAX; }},
        {"a destination", [] { Chest().ptDest.x = INT_MIN; }},
        {"a speed", [] { Chest().ptSpeed.x = INT_MAX; }},
        {"a scroll speed", [] { Chest().ptScrollSpeed.y = INT_MIN; }},
        {"a scroll offset", [] { Chest().ptScroll.x = INT_MAX; }},
        {"a scale NaN", [] { Perso().fScale = kNaN; }},
        {"a scale +inf", [] { Perso().fScale = kInf; }},
        {"a scale -inf", [] { Chest().fScale = -kInf; }},
        {"a scale 1e30", [] { Chest().fScale = 1e30f; }},
        {"a negative scale", [] { Chest().fScale = -1.0f; }},
        {"a move's fraction NaN", [] { Chest().fFracX = kNaN; }},
        {"a move's fraction 1e30", [] { Chest().fFracY = 1e30f; }},
        {"the scene's scale NaN", [] { World.currentScene.ScalePerso = kNaN; }},
        {"the scene's scale 1e30", [] { World.currentScene.ScalePerso = 1e30f; }},
        {"the panel's position", [] { panel.obj.ptCurrent.y = INT_MAX; }},
        {"the panel's state", [] { panel.nPanelState = 4; }},
        {"the panel's state negative", [] { panel.nPanelState = -1; }},
        {"the panel's speed INT_MIN", [] { panel.nPanelSpeed = INT_MIN; }},
        {"the panel's speed INT_MAX", [] { panel.nPanelSpeed = INT_MAX; }},
        {"the panel's shown row", [] { panel.yShown = INT_MIN; }},
        {"the panel's hidden row", [] { panel.yHidden = INT_MAX; }},
        {"the panel's scroll", [] { panel.PanelScroll = INT_MAX; }},
        {"the walk target", [] { ptWalkTarget.x = INT_MIN; }},
        {"the stride count", [] { nStrideCount = INT_MAX; }},
        {"the shake frames", [] { nShakeFrames = INT_MIN; }},
        {"the shake offset", [] { ptShake.y = INT_MAX; }},
    };
    // Each case builds a save that only the range checks can refuse, because its checksum and
    // structure are sound.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const Bytes bad = SavedWith(good, c);
        EXPECT_EQ(RestoreSave(bad.data(), bad.size()), SaveStatus::Corrupt);
        // Comparing whole encodings shows that no field was partly applied before the refusal; for
        // example, kMaxCoordinate + 1 is refused here while kMaxCoordinate is accepted in the next
        // test.
        EXPECT_TRUE(EncodeSave() == good) << "nothing changed";
    }
}

TEST(SaveRanges, ASaveAtTheEndsOfTheRangesPlaysOn)
{
    StartStage();
    const Bytes good = EncodeSave();
    // Every value is at an end of its range in one save, so each end is accepted alongside the
    // others, with panel state 3 as the highest state while 4 and -1 are refused above.
    const Bytes edge = SavedWith(good, {"every value at an end of its range", [] {
        Chest().ptCurrent = {kMaxCoordinate, -kMaxCoordinate};
        Chest().ptSize = {kMaxCoordinate, kMaxCoordinate};
        Chest().ptDest = {-kMaxCoordinate, kMaxCoordinate};
        Sign().ptCurrent = {kMaxCoordinate, -kMaxCoordinate};
        Sign().ptSpeed = {kMaxCoordinate, -kMaxCoordinate};
        Sign().ptScroll = {kMaxCoordinate, -kMaxCoordinate};
        Sign().ptScrollSpeed = {kMaxCoordinate, kMaxCoordinate};
        Perso().ptHotSpot = {kMaxCoordinate, -kMaxCoordinate};
        Perso().fScale = kScales.max;
        World.currentScene.ScalePerso = kScales.max;
        panel.nPanelState = 3;
        panel.nPanelSpeed = kMaxCoordinate;
        panel.yHidden = 470;
        panel.yShown = -kMaxCoordinate;
        ptWalkTarget = {-kMaxCoordinate, kMaxCoordinate};
    }});
    ASSERT_EQ(RestoreSave(edge.data(), edge.size()), SaveStatus::Done);
    // The speed comes back as saved rather than clamped.
    EXPECT_EQ(Sign().ptSpeed.x, kMaxCoordinate);
    // Moving the pointer to the middle of the screen, away from the panel's row, lets the panel
    // close over these five frames.
    for (int i = 0; i < 5; ++i) {
        DoFrame();
        OnMouseMove(320, 240, 0);
    }
    EXPECT_EQ(panel.nPanelState, 0) << "the panel closed at full speed";
    // 470 is the yHidden set in the save, so the closed panel rests exactly at its hidden row.
    EXPECT_EQ(panel.obj.ptCurrent.y, 470);
    // The sign's speed and scroll kept running: the game keeps its position
    // and offset within the ranges, so a save made now restores too.
    ExpectPoint(Sign().ptCurrent, {kMaxCoordinate, -kMaxCoordinate});
    EXPECT_LE(Sign().ptScroll.x, kMaxCoordinate);
    // A save of the state after play must pass the same range checks, so the running game keeps
    // its values within them.
    const Bytes later = EncodeSave();
    EXPECT_EQ(RestoreSave(later.data(), later.size()), SaveStatus::Done);
}

// The panel's items are laid out from the panel's position: at the end of its
// range they stay within the coordinates, so a save made then restores too.
TEST(SaveRanges, APanelAtTheEndOfItsRangeKeepsItsItemsWithin)
{
    StartStage();
    const Bytes good = EncodeSave();
    const Bytes edge = SavedWith(good, {"the panel at the ends of the coordinates", [] {
        // With the shown and hidden rows equal to the position, the panel has no distance to
        // travel, so its items are laid out from the corner of the coordinates.
        panel.obj.ptCurrent = {kMaxCoordinate, kMaxCoordinate};
        panel.yShown = kMaxCoordinate;
        panel.yHidden = kMaxCoordinate;
    }});
    ASSERT_EQ(RestoreSave(edge.data(), edge.size()), SaveStatus::Done);
    DoFrame();
    // Without items this test would check nothing about layout.
    ASSERT_GT(nPanelItemCount, 0) << "the items were laid out";
    const Bytes later = EncodeSave();
    EXPECT_EQ(RestoreSave(later.data(), later.size()), SaveStatus::Done);
}
