// Object animation: choosing the animation, picture timing, timed moves,
// drawing with offsets, hit boxes and widths.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/front_end.h"
#include "engine/core/startup.h"
#include "engine/render/screen.h"
#include "engine/world/world.h"
#include "support/stage.h"
#include "support/test_env.h"

namespace {
// A four-picture animation (100 ms each), a two-picture one, a still picture
// and an object that shows them.
FixtureWorld AnimWorld()
{
    FixtureWorld w;
    w.AddScene("S_Room");
    w.AddAnim("R_Four", {{10, 10, {255, 0, 0}, 100},
                         {10, 10, {0, 255, 0}, 100},
                         {10, 10, {0, 0, 255}, 100},
                         {10, 10, {255, 255, 0}, 100}});
    w.AddAnim("R_Two", {{30, 20, {0, 255, 255}, 100}, {30, 20, {255, 0, 255 - 1}, 100}});
    // A single picture with tempo 0, to show how a zero-length picture is timed.
    w.AddAnim("R_Zero", {{5, 5, {255, 255, 255}, 0}});
    w.AddPicture("R_Still", 40, 30, {128, 128, 128});
    // The first picture is 10 x 10 and the second 40 x 30, so the hit-box test can tell which
    // picture's size a method uses.
    w.AddAnim("R_Grow", {{10, 10, {255, 0, 0}, 100}, {40, 30, {0, 255, 0}, 100}});
    // O_Thing starts at (100, 100) showing R_Four; its hot spot (5, 10) is what a timed move
    // carries to the destination.
    w.AddObject("O_Thing", "S_Room", "R_Four", {100, 100}).ptHotSpot = {5, 10};
    // No animation name: this object never gets pictures, so it serves as a move target and as a
    // picture-less zone.
    w.AddObject("O_Target", "S_Room", "", {300, 200});
    return w;
}

// Returns the k-th picture of a resource's frame list, so tests can compare the object's picture
// pointers by identity.
Image* Frame(const char* res, int k)
{
    return ImageAt(&FindRessource(res).frames, k);
}

// Advances the clock by ms and animates o once.
int AnimateAfter(Objet& o, uint32_t ms)
{
    // The clock moves first, so Animate compares the current picture's end against the later time.
    AdvanceClock(ms);
    return o.Animate();
}
}

TEST(Animation, SetAnimIndexSwitchesAtOnceAndZeroClearsThePictures)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    o.nFrameEnd = 12345;
    o.SetAnimIndex(FindRessourceIndex("R_Two"));
    EXPECT_EQ(o.nFrameEnd, 12345u) << "the running picture's end is kept";
    EXPECT_EQ(o.pFirstFrame, Frame("R_Two", 0));
    EXPECT_EQ(o.pCurFrame, Frame("R_Two", 0));
    EXPECT_STREQ(o.ResAnimName, "R_Two");

    // Index 0 is the empty entry, so both picture pointers become null.
    o.SetAnimIndex(0);
    EXPECT_EQ(o.pFirstFrame, nullptr);
    EXPECT_EQ(o.pCurFrame, nullptr);
    EXPECT_STREQ(o.ResAnimName, "R_Two") << "the name is kept";

    // An index beyond the table is treated as no resource.
    o.SetAnimIndex(kMaxRessources + 7);
    EXPECT_EQ(o.pCurFrame, nullptr);
    o.SetAnimIndex(-3);
    EXPECT_EQ(o.pCurFrame, nullptr);
    EXPECT_EQ(o.nFrameEnd, 12345u);
    o.Animate();
    EXPECT_EQ(o.nFrameEnd, 0u) << "without pictures Animate resets it";
}

TEST(Animation, SetAnimWithAnUnknownNameRestartsThePreviousAnimationAtTheNextDraw)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    o.SetAnim("R_Two");
    // nFrameEnd is still 0 after loading, so this single Animate already moves on to the second
    // picture.
    AnimateAfter(o, 150);
    ASSERT_EQ(o.pCurFrame, Frame("R_Two", 1));
    o.SetAnim("R_Nothing");
    EXPECT_EQ(o.pCurFrame, nullptr);
    // Draw resolves ResAnimName again, and it still names R_Two, so the animation restarts at its
    // first picture.
    o.Draw(screen.fond, 0, 0);
    EXPECT_EQ(o.pCurFrame, Frame("R_Two", 0));
}

TEST(Animation, PicturesChangeStrictlyAfterTheirTempoAndWrap)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    o.SetAnim("R_Four");
    // nFrameEnd is still 0: the first picture lasts one Animate only.
    EXPECT_EQ(AnimateAfter(o, 1), 1);
    EXPECT_EQ(o.pCurFrame, Frame("R_Four", 1));
    // Trace: the first step set the end to now + 100; after 100 more ms the clock equals the end,
    // which is not past it.
    EXPECT_EQ(AnimateAfter(o, 100), 0) << "exactly at its end the picture stays";
    EXPECT_EQ(AnimateAfter(o, 1), 1);
    EXPECT_EQ(o.pCurFrame, Frame("R_Four", 2));
    EXPECT_EQ(AnimateAfter(o, 101), 1);
    EXPECT_EQ(o.pCurFrame, Frame("R_Four", 3));
    EXPECT_EQ(AnimateAfter(o, 101), 1) << "the wrap counts as a change";
    EXPECT_EQ(o.pCurFrame, Frame("R_Four", 0));
    EXPECT_EQ(AnimateAfter(o, 50), 0);

    // A picture of tempo 0 is replaced by the next Animate one millisecond later.
    o.SetAnim("R_Zero");
    // After a long wait the picture's end becomes the current time plus its tempo of 0; a call at
    // that same time keeps the picture, and one ms later it changes.
    AnimateAfter(o, 1000);
    EXPECT_EQ(AnimateAfter(o, 0), 0);
    EXPECT_EQ(AnimateAfter(o, 1), 1);
}

TEST(Animation, SetAnimNamePlaysTheRunningCycleToItsEnd)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    o.SetAnim("R_Four");
    AnimateAfter(o, 1);
    AnimateAfter(o, 101);
    ASSERT_EQ(o.pCurFrame, Frame("R_Four", 2));
    o.SetAnimName("R_Two");
    // SetAnimName does not switch at once: picture 2 ends and picture 3 follows, as in the old
    // cycle.
    AnimateAfter(o, 101);
    EXPECT_EQ(o.pCurFrame, Frame("R_Four", 3));
    // Drawing during the cycle keeps the old animation; the pending name is not resolved yet.
    o.Draw(screen.fond, 0, 0);
    EXPECT_EQ(o.pCurFrame, Frame("R_Four", 3));
    AnimateAfter(o, 101);
    EXPECT_EQ(o.pCurFrame, nullptr) << "the cycle ended, the new name is not resolved yet";
    o.Draw(screen.fond, 0, 0);
    EXPECT_EQ(o.pCurFrame, Frame("R_Two", 0));
    EXPECT_STREQ(o.ResAnimName, "R_Two");
}

TEST(Animation, SpeedAndScrollApplyEveryFrame)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    o.ptSpeed = {2, -1};
    o.ptScrollSpeed = {3, 4};
    // No clock is needed: each Animate adds ptSpeed to ptCurrent and ptScrollSpeed to ptScroll, so
    // five calls give x 100 + 10 = 110, y 100 - 5 = 95 and a scroll of (15, 20).
    for (int i = 0; i < 5; ++i) {
        o.Animate();
    }
    EXPECT_EQ(o.ptCurrent.x, 110);
    EXPECT_EQ(o.ptCurrent.y, 95);
    EXPECT_EQ(o.ptScroll.x, 15);
    EXPECT_EQ(o.ptScroll.y, 20);
}

TEST(Animation, TimedMoveCarriesTheHotSpotToItsDestinationInTimeInEveryDirection)
{
    // The whole pixels are the floor of the exact position: moving left or up
    // the fraction carried stays in [0, 1) as well.
    struct Case {
        int32_t dx, dy;  // from O_Target at (300, 200)
    } cases[] = {{15, 30}, {-400, 30}, {15, -250}, {-400, -250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        LoadStage(AnimWorld());
        Objet& o = FindObject("O_Thing");  // at (100, 100), hot spot (5, 10)
        o.ptSpeed = {1, 1};
        frameClock.nLastFrameTick = 1000;
        frameClock.nAvgFrameMs = 20;
        // The destination is the target's position plus the offset, and the arrival time is the
        // last frame tick plus the duration: 1000 + 400.
        o.MoveToObjectOffset("O_Target", c.dx, c.dy, 400);
        EXPECT_EQ(o.ptDest.x, 300 + c.dx);
        EXPECT_EQ(o.ptDest.y, 200 + c.dy);
        EXPECT_EQ(o.nDestTime, 1400);
        for (uint32_t t = 1000; t < 1400; t += 20) {
            frameClock.nLastFrameTick = t;
            o.Animate();
            ASSERT_GE(o.fFracX, 0.0f) << t;
            ASSERT_LT(o.fFracX, 1.0f) << t;
            ASSERT_GE(o.fFracY, 0.0f) << t;
            ASSERT_LT(o.fFracY, 1.0f) << t;
        }
        // Within a pixel of the destination, speed not applied during the move.
        EXPECT_NEAR(o.ptCurrent.x + o.ptHotSpot.x, 300 + c.dx, 1);
        EXPECT_NEAR(o.ptCurrent.y + o.ptHotSpot.y, 200 + c.dy, 1);
        Point arrived = o.ptCurrent;
        frameClock.nLastFrameTick = 1400;
        // At tick 1400 the arrival time is reached, so the move stops and ptSpeed (1, 1) moves the
        // object one pixel each way.
        o.Animate();
        EXPECT_EQ(o.ptCurrent.x, arrived.x + 1) << "the move is over, speed applies again";
        EXPECT_EQ(o.ptCurrent.y, arrived.y + 1);
    }
}

TEST(Animation, TimedMoveOfZeroDurationAndToAMissingObject)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    frameClock.nLastFrameTick = 500;
    frameClock.nAvgFrameMs = 20;
    o.MoveToObject("O_Target", 0);
    o.Animate();
    EXPECT_EQ(o.ptCurrent.x, 100) << "no move starts";
    EXPECT_EQ(o.ptCurrent.y, 100);

    o.MoveToObject("O_Nobody", 100);  // towards entry 0, at (0, 0)
    EXPECT_EQ(o.ptDest.x, 0);
    EXPECT_EQ(o.ptDest.y, 0);
    o.Animate();
    // The destination lies left of (100, 100), so the first step already lowers x.
    EXPECT_LT(o.ptCurrent.x, 100);
}

TEST(Animation, DrawPutsThePictureAtItsPlacePlusTheOffsets)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    o.SetAnim("R_Still");
    Fill(0, 0, kScreenWidth, kScreenHeight, kRawBackground);
    // ptCurrent plus the offsets puts the 40 x 30 picture's top-left corner at (107, 97); the hot
    // spot does not shift it. Its last pixel is (107 + 39, 97 + 29) = (146, 126), and the probes
    // just outside each edge keep the background.
    o.Draw(screen.fond, 7, -3);
    EXPECT_EQ(ProbeFond(107, 97), Mapped({128, 128, 128}));
    EXPECT_EQ(ProbeFond(106, 97), kRawBackground);
    EXPECT_EQ(ProbeFond(107, 96), kRawBackground);
    EXPECT_EQ(ProbeFond(146, 126), Mapped({128, 128, 128}));
    EXPECT_EQ(ProbeFond(147, 126), kRawBackground);

    // Without a resolvable animation nothing is drawn.
    Objet& empty = FindObject("O_Target");
    Fill(0, 0, kScreenWidth, kScreenHeight, kRawBackground);
    empty.Draw(screen.fond, 0, 0);
    EXPECT_EQ(empty.pCurFrame, nullptr);
    EXPECT_EQ(ProbeFond(300, 200), kRawBackground);
}

TEST(Animation, HitBoxIncludesItsEdgesAndWidthFollowsTheCurrentPicture)
{
    LoadStage(AnimWorld());
    Objet& o = FindObject("O_Thing");
    // Pictures never drawn: a zero-sized box, only ptCurrent itself.
    o.SetAnim("R_Still");
    EXPECT_TRUE(o.Contains(100, 100));
    EXPECT_FALSE(o.Contains(101, 100));
    EXPECT_EQ(o.GetWidth(), 0);

    // Drawing resolves the pictures; from then on the box is the 40 x 30 picture at ptCurrent,
    // edges included: x 100..140, y 100..130.
    o.Draw(screen.fond, 0, 0);
    struct Case {
        int32_t x, y;
        bool inside;
    };
    const Case cases[] = {{100, 100, true}, {140, 130, true}, {141, 130, false},
                          {140, 131, false}, {99, 110, false}, {120, 99, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(o.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_EQ(o.GetWidth(), 40);
    o.fScale = 0.5f;
    EXPECT_TRUE(o.Contains(140, 130)) << "the box ignores the scale";

    // The box is the first picture's, whichever picture is shown.
    o.fScale = 0.0f;
    // R_Grow's first picture is 10 x 10, so after the switch to the 40 x 30 second picture the box
    // still ends at (110, 110), while GetWidth reports 40.
    o.SetAnim("R_Grow");
    o.Draw(screen.fond, 0, 0);
    AnimateAfter(o, 1);
    o.Draw(screen.fond, 0, 0);
    ASSERT_EQ(o.pCurFrame, Frame("R_Grow", 1));
    EXPECT_EQ(o.GetWidth(), 40);
    EXPECT_TRUE(o.Contains(110, 110));
    EXPECT_FALSE(o.Contains(111, 110));
    EXPECT_FALSE(o.Contains(130, 120));

    // Without pictures the box is ptSize.
    Objet& zone = FindObject("O_Target");
    // O_Target is at (300, 200), so the box spans x 300..350 and y 200..210 inclusive; GetWidth
    // still gives 0 because there is no picture.
    zone.ptSize = {50, 10};
    EXPECT_TRUE(zone.Contains(350, 210));
    EXPECT_FALSE(zone.Contains(351, 210));
    EXPECT_EQ(zone.GetWidth(), 0);
}
