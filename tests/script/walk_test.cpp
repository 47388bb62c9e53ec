// The character's walk: direction, glide, strides, arrival, placing, scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/clock.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "engine/script/display.h"
#include "engine/script/primitives.h"
#include "engine/script/walk.h"
#include "engine/world/bound_names.h"
#include "engine/world/world.h"
#include "support/stage.h"
#include "support/test_env.h"

namespace {
// The stage with walking pictures of the given tempo (0: a new picture every
// frame, so the strides come at fixed frames).
FixtureWorld WalkWorld(int32_t tempo)
{
    // Copies the stage world and gives every frame of the standing and the two walking animations
    // the same tempo.
    FixtureWorld w = StageWorld();
    for (FixtureResource& r : w.resources) {
        for (FixtureFrame& f : r.frames) {
            if (r.name == "R_Idle" || r.name == "R_Right" || r.name == "R_Left") {
                f.tempo = tempo;
            }
        }
    }
    return w;
}

Objet& Perso()
{
    // The stage's walking character.
    return FindObject("ObjectId_Perso");
}

// From the character's (unscaled) hot spot to the walk target.
Point Offset()
{
    // Offsets are taken from the unscaled hot spot, so they match the walk test numbers only in a
    // scene without scale.
    const Objet& p = Perso();
    return {ptWalkTarget.x - (p.ptCurrent.x + p.ptHotSpot.x),
            ptWalkTarget.y - (p.ptCurrent.y + p.ptHotSpot.y)};
}
}

TEST(Walk, TargetWithin29PixelsOnBothAxesDoesNotMove)
{
    LoadStage(WalkWorld(0));
    // PlacePerso puts the hot spot (10, 40) on the point, so the corner goes to (290, 260).
    PlacePerso(300, 300);
    // The target is 29 pixels right of the hot spot and 29 above it, inside the arrived range on
    // both axes.
    SetWalkTarget(329, 271);
    EXPECT_TRUE(IsPersoArrived());
    // Twenty frames leave the character where it was, still on the standing picture.
    for (int i = 0; i < 20; ++i) {
        DoFrame();
    }
    EXPECT_EQ(Perso().ptCurrent.x, 290);
    EXPECT_EQ(Perso().ptCurrent.y, 260);
    EXPECT_EQ(Perso().pFirstFrame, &FindRessource("R_Idle").frames);
    EXPECT_LE(nStrideCount, 1) << "reset every frame, then one picture change";
    // 30 pixels on one axis is outside the range, so the character is no longer arrived.
    SetWalkTarget(330, 300);
    EXPECT_FALSE(IsPersoArrived());
}

TEST(Walk, WalkToTheRightGlidesStridesAndStopsShortOfTheTarget)
{
    LoadStage(WalkWorld(0));
    PlacePerso(300, 350);
    SetWalkTarget(500, 350);
    // One pixel a frame; 30-pixel strides after 5 picture changes, then every
    // 4 (frames 6, 10, 14, 18 and 22).
    const int32_t expected[] = {199, 198, 197, 196, 195, 164, 163, 162, 161, 130, 129, 128, 127,
                                96,  95,  94,  93,  62,  61,  60,  59,  28,  28,  28};
    for (int32_t dx : expected) {
        DoFrame();
        EXPECT_EQ(Offset().x, dx);
        EXPECT_EQ(Offset().y, 0);
        // Drawn where it stands after this frame's stride, before its glide.
        const int32_t left = Perso().ptCurrent.x - Perso().ptSpeed.x;
        const int32_t y = Perso().ptCurrent.y + 20;
        EXPECT_NE(ProbeFond(left, y), Mapped(kBackColour)) << dx;
        EXPECT_EQ(ProbeFond(left - 1, y), Mapped(kBackColour)) << dx;
    }
    // Once arrived, the glide speed is zero and the standing animation is back.
    EXPECT_EQ(Perso().ptSpeed.x, 0);
    EXPECT_EQ(Perso().pFirstFrame, &FindRessource("R_Idle").frames);
    EXPECT_LE(nStrideCount, 1);
}

TEST(Walk, DirectionChoosesTheAnimation)
{
    struct Case {
        Point target;
        Point speed;
        const char* anim;
    };
    const Case cases[] = {
        {{400, 300}, {1, 0}, "R_Right"},
        {{200, 300}, {-1, 0}, "R_Left"},
        {{300, 400}, {0, 1}, "R_Right"},  // down walks with the right-walking pictures
        {{300, 200}, {0, -1}, "R_Left"},  // up with the left-walking ones
        {{360, 360}, {0, 1}, "R_Right"},  // equal distances: vertical
    };
    // The stage is reloaded for each case so that no walk state carries over.
    for (const Case& c : cases) {
        LoadStage(WalkWorld(0));
        PlacePerso(300, 300);
        SetWalkTarget(c.target.x, c.target.y);
        // A single UpdateWalk chooses the speed and the animation without running a frame.
        UpdateWalk();
        EXPECT_EQ(Perso().ptSpeed.x, c.speed.x) << c.target.x << "," << c.target.y;
        EXPECT_EQ(Perso().ptSpeed.y, c.speed.y) << c.target.x << "," << c.target.y;
        EXPECT_EQ(Perso().pFirstFrame, &FindRessource(c.anim).frames) << c.anim;
    }
}

TEST(Walk, DiagonalTargetMakesAStaircase)
{
    LoadStage(WalkWorld(100000));  // the standing picture never ends: no stride
    PlacePerso(300, 300);
    // The offset is (100, 80): x, the longer distance, is walked first.
    SetWalkTarget(400, 380);
    // Along x until both distances are 80, then one axis after the other.
    for (int i = 0; i < 20; ++i) {
        DoFrame();
        ASSERT_EQ(Offset().y, 80);
    }
    EXPECT_EQ(Offset().x, 80);
    std::vector<Point> steps;
    Point before = Offset();
    // From (80, 80) to (29, 29) takes 51 steps on each axis, 102 steps in all, alternating and
    // starting vertical.
    while (!IsPersoArrived()) {
        DoFrame();
        Point now = Offset();
        steps.push_back({before.x - now.x, before.y - now.y});
        before = now;
        // Stops the test if the walk never arrives.
        ASSERT_LT(steps.size(), 200u);
    }
    ASSERT_EQ(steps.size(), 102u);
    for (size_t i = 0; i < steps.size(); ++i) {
        bool vertical = i % 2 == 0;  // a tie goes vertical first
        EXPECT_EQ(steps[i].x, vertical ? 0 : 1) << i;
        EXPECT_EQ(steps[i].y, vertical ? 1 : 0) << i;
    }
    EXPECT_EQ(Offset().x, 29);
    EXPECT_EQ(Offset().y, 29);
}

TEST(Walk, NeverOvershootsByMoreThanOnePixel)
{
    LoadStage(WalkWorld(0));
    // Targets on both sides and on both axes, including one just past the 29-pixel range.
    const Point targets[] = {{331, 300}, {359, 300}, {300, 361}, {240, 240}, {500, 123}};
    for (Point t : targets) {
        PlacePerso(300, 300);
        SetWalkTarget(t.x, t.y);
        Point start = Offset();
        // Capped at 400 frames; the check after the loop fails if the walk has not arrived by
        // then.
        for (int i = 0; i < 400 && !IsPersoArrived(); ++i) {
            DoFrame();
            Point d = Offset();
            // The hot spot never ends up more than one pixel beyond the target.
            EXPECT_GE(d.x * (start.x >= 0 ? 1 : -1), -1) << t.x << "," << t.y;
            EXPECT_GE(d.y * (start.y >= 0 ? 1 : -1), -1) << t.x << "," << t.y;
        }
        EXPECT_TRUE(IsPersoArrived()) << t.x << "," << t.y;
    }
}

TEST(Walk, ScaleChangesTheHotSpotUsed)
{
    FixtureWorld w = WalkWorld(0);
    FindFixtureObject(w, "ObjectId_Perso").ptHotSpot = {40, 101};
    LoadStage(w);
    // The hot spot then counts at half size: (40, 101) becomes (20, 50).
    ChangeScene("S_Garden");  // ScalePerso 0.5
    EXPECT_FLOAT_EQ(Perso().fScale, 0.5f);
    // The corner is the point minus the scaled hot spot: 500 - 20 = 480 and 350 - 50 = 300.
    PlacePerso(500, 350);
    EXPECT_EQ(Perso().ptCurrent.x, 480);
    EXPECT_EQ(Perso().ptCurrent.y, 300) << "101 x 0.5 truncated to 50";
    // The scaled hot spot (500, 350) is 10 pixels below this target, so the character is already
    // arrived.
    SetWalkTarget(500, 340);
    EXPECT_TRUE(IsPersoArrived());

    // Back to an unscaled scene: the position stays, the point measured moves.
    ChangeScene("S_Room");
    // Unscaled, the hot spot is (480 + 40, 300 + 101), 61 pixels below the target, outside the
    // range.
    EXPECT_EQ(Perso().ptCurrent.x, 480);
    EXPECT_FALSE(IsPersoArrived()) << "hot spot now at (520, 401)";
}

TEST(Walk, PlacePersoKeepsTheTargetAndTheAtFormsUseHotSpots)
{
    LoadStage(WalkWorld(0));
    SetWalkTarget(10, 20);
    // PlacePerso moves only the character; the walk target set above stays.
    PlacePerso(200, 250);
    EXPECT_EQ(ptWalkTarget.x, 10);
    EXPECT_EQ(ptWalkTarget.y, 20);
    EXPECT_EQ(Perso().ptCurrent.x, 190);
    EXPECT_EQ(Perso().ptCurrent.y, 210);

    SetWalkTargetAt("O_Chest");  // (100, 300) + (30, 40)
    EXPECT_EQ(ptWalkTarget.x, 130);
    EXPECT_EQ(ptWalkTarget.y, 340);
    PlacePersoAt("O_Door");  // (300, 200) + (25, 120)
    EXPECT_EQ(Perso().ptCurrent.x, 315);
    EXPECT_EQ(Perso().ptCurrent.y, 280);
    // An object name that is not found sets the target to (0, 0).
    SetWalkTargetAt("O_Nobody");
    EXPECT_EQ(ptWalkTarget.x, 0);
    EXPECT_EQ(ptWalkTarget.y, 0);
}

TEST(Walk, WalkingGoesOnWhileHiddenOrOutsideTheCurrentScene)
{
    LoadStage(WalkWorld(0));
    HidePerso();
    Perso().SetSceneName("S_Garden");
    PlacePerso(300, 300);
    // From 100 pixels away the offsets run 99 to 95, a stride to 64, 63 to 61, a stride to 30,
    // then 29 at frame 11, so twelve frames end at 29.
    SetWalkTarget(400, 300);
    for (int i = 0; i < 12; ++i) {
        DoFrame();
    }
    EXPECT_EQ(Offset().x, 29);
    // Undoes HidePerso for later tests.
    ShowPerso();
}

TEST(Walk, WalkToRunsFramesUntilArrivedAndReturnsAtOnceWhenThere)
{
    LoadStage(WalkWorld(0));
    PlacePersoAt("O_Chest");
    // The frame count is taken before WalkTo, so it is unchanged when WalkTo returns without
    // running a frame.
    int32_t frames = frameClock.nFrameCount;
    EXPECT_EQ(WalkTo("O_Chest"), 1);
    EXPECT_EQ(frameClock.nFrameCount, frames) << "already there: no frame";

    // The hot spot is now 270 pixels right of the chest at (130, 340), so the walk takes more than
    // 20 frames.
    PlacePerso(400, 340);
    EXPECT_EQ(WalkTo("O_Chest"), 1);
    EXPECT_TRUE(IsPersoArrived());
    EXPECT_GT(frameClock.nFrameCount, frames + 20);
    // WalkTo aims at the chest's hot spot: 100 + 30 = 130.
    EXPECT_EQ(ptWalkTarget.x, 130);
}
