// Script primitives whose timing scripts rely on, run through WaitMs on the
// stepping clock: walking to where the character stands, timed moves of 0 ms,
// a new animation name, and a shake started during a shake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/core/startup.h"
#include "engine/script/display.h"
#include "engine/script/primitives.h"
#include "engine/world/bound_names.h"
#include "engine/world/observer.h"
#include "support/fixture_world.h"
#include "support/recording_hooks.h"
#include "support/test_env.h"

namespace {
// Each frame of the stepping clock advances it by 16 ms, so WaitMs(10 * kStepMs - 1), that is 159
// ms, runs ten frames; 159 / 16 rounded up is 10.
constexpr uint32_t kStepMs = 16;

// Each test starts from one scene holding the character, a point, a box, a target and an animated
// flag, with the stepping clock at 1000 ms.
class PrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartTestScreen();
        FixtureWorld w;
        w.AddScene("S_Room");
        w.AddPicture("R_block", 20, 20, {200, 40, 40});
        // Four pictures of tempo 100 each; the anim test follows this chain through its next
        // links.
        w.AddAnim("RA_four", {{10, 10, {255, 0, 0}, 100}, {11, 10, {0, 255, 0}, 100},
                              {12, 10, {0, 0, 255}, 100}, {13, 10, {255, 255, 0}, 100}});
        w.AddAnim("RA_two", {{14, 10, {0, 255, 255}, 100}, {15, 10, {255, 0, 255}, 100}});
        // The character's hot spot is (10, 20), so placing it at a point puts its corner 10 left
        // and 20 above that point.
        w.AddObject("O_perso", "S_Room", "R_block", {300, 300}).ptHotSpot = {10, 20};
        w.AddObject("O_point", "S_Room", "", {200, 250});
        w.AddObject("O_box", "S_Room", "R_block", {100, 100}).ptHotSpot = {10, 10};
        w.AddObject("O_target", "S_Room", "", {400, 180});
        w.AddObject("O_flag", "S_Room", "RA_four", {50, 50});
        LoadFixtureWorld(w);
        ResetRecordingHooks();
        SetPersoObject("O_perso");
        SetPersoScene("S_Room");
        ResetRunState();  // timed moves scale with the average frame, from its start
        UseSteppingClock(1000, kStepMs);
        ChangeScene("S_Room");
        // Placing the character on O_point and aiming its walk there starts every test with the
        // character already arrived.
        PlacePersoAt("O_point");
        SetWalkTargetAt("O_point");
        // A wait of 0 ms still runs one frame, so the scene is drawn once before the test body.
        WaitMs(0);
    }
    void TearDown() override { UsePlatformClock(); }

    // Counts the frames a script ran from the change in nFrameCount; 0 means it returned without
    // running a frame.
    static int32_t FramesOf(void (*script)())
    {
        int32_t before = frameClock.nFrameCount;
        script();
        return frameClock.nFrameCount - before;
    }
};

TEST_F(PrimitivesTest, WalkToReturnsAtOnceWhenTheCharacterIsAlreadyThere)
{
    struct Case {
        Point offset;  // of O_point's hot spot from where the character stands
        bool atOnce;
    };
    // Up to 29 pixels on both axes counts as arrived; 30 on either axis makes WalkTo walk.
    const Case cases[] = {
        {{29, 29}, true}, {{-29, -29}, true}, {{0, 29}, true}, {{30, 0}, false}, {{0, -30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        // Each case re-places the character, because the walk of a case that is not at once moves
        // it.
        PlacePersoAt("O_point");
        Objet& point = FindObject("O_point");
        // Only the current position moves; ptCoord is kept, and ResetPosition below restores it
        // for the next case.
        point.ptCurrent = {point.ptCoord.x + c.offset.x, point.ptCoord.y + c.offset.y};
        // The lambda captures nothing so it converts to the function pointer FramesOf takes, which
        // is why it names the object rather than using c.
        int32_t frames = FramesOf([] { EXPECT_EQ(WalkTo("O_point"), 1); });
        EXPECT_EQ(frames == 0, c.atOnce) << frames << " frames";
        EXPECT_TRUE(IsPersoArrived());
        point.ResetPosition();
    }
}

TEST_F(PrimitivesTest, MoveToObjectOfNoTimeStartsNoMove)
{
    Objet& box = FindObject("O_box");
    box.MoveToObject("O_target", 0);
    // Even after 500 ms the box has not moved from (100, 100).
    WaitMs(500);
    EXPECT_EQ(box.ptCurrent.x, 100);
    EXPECT_EQ(box.ptCurrent.y, 100);

    // The same move given time glides the hot spot onto the target.
    box.MoveToObject("O_target", 320);
    // 500 ms outlasts the 320 ms move, so the box has finished; its hot spot (10, 10) ends on
    // (400, 180), within a pixel.
    WaitMs(500);
    EXPECT_NEAR(box.ptCurrent.x + box.ptHotSpot.x, 400, 1);
    EXPECT_NEAR(box.ptCurrent.y + box.ptHotSpot.y, 180, 1);
}

TEST_F(PrimitivesTest, SetAnimNameLetsTheRunningCycleFinishFirst)
{
    Objet& flag = FindObject("O_flag");
    // Collects the four pictures of RA_four by following the next links from its first frame.
    std::vector<const Image*> four;
    for (const Image* i = &FindRessource("RA_four").frames; i != nullptr; i = i->next) {
        four.push_back(i);
    }
    const Image* two = &FindRessource("RA_two").frames;
    ASSERT_EQ(four.size(), 4u);
    // Waits, at most 100 frames, until the second picture shows, so that the name changes in the
    // middle of a cycle.
    for (int n = 0; n < 100 && flag.pCurFrame != four[1]; ++n) {
        WaitMs(0);
    }
    ASSERT_EQ(flag.pCurFrame, four[1]);

    flag.SetAnimName("RA_two");
    // Records each picture change, collapsing frames that show the same picture.
    std::vector<const Image*> shown = {flag.pCurFrame};
    for (int n = 0; n < 60; ++n) {
        WaitMs(0);
        if (flag.pCurFrame != shown.back()) {
            shown.push_back(flag.pCurFrame);
        }
    }
    ASSERT_GE(shown.size(), 5u);
    // The rest of the old cycle (pictures 2 to 4) comes before the first two pictures of RA_two.
    const std::vector<const Image*> expected = {four[1], four[2], four[3], two, two->next};
    EXPECT_EQ(std::vector<const Image*>(shown.begin(), shown.begin() + 5), expected);
    EXPECT_STREQ(flag.ResAnimName, "RA_two");
}

TEST_F(PrimitivesTest, StartShakeDuringAShakeRestartsTheCount)
{
    // Ten frames after the start the count is 40, and a second start puts it back to 50 rather
    // than adding to it.
    StartShake();
    WaitMs(10 * kStepMs - 1);  // ten frames
    EXPECT_EQ(nShakeFrames, 40);
    StartShake();
    EXPECT_EQ(nShakeFrames, 50);
    int32_t frames = 0;
    // The cap of 100 frames ends the loop even if the shake never stops.
    while (isShaking && frames < 100) {
        WaitMs(0);
        ++frames;
    }
    EXPECT_EQ(frames, 50);  // 49 shaken frames, then the shake is off
    // Once the shake is over its offset is back at zero.
    EXPECT_EQ(ptShake.x, 0);
    EXPECT_EQ(ptShake.y, 0);
}
}

// The observer hears of every sound, track, text and wait as the engine
// starts it, the walk's waits included; nothing once it is removed.
TEST_F(PrimitivesTest, TheScriptObserverHearsOfWhatScriptsStart)
{
    // The lambdas capture nothing, so the record they append to is a static.
    static std::vector<std::string> heard;
    static const ScriptObserver observer = {
        [](const char* name) { heard.push_back(std::string("sound ") + name); },
        [](const char* path) { heard.push_back(std::string("file ") + path); },
        [](int track) { heard.push_back("track " + std::to_string(track)); },
        [](const Objet& o, const char* text) { heard.push_back(std::string(o.Name) + " says " + text); },
        [](uint32_t ms) { heard.push_back("wait " + std::to_string(ms)); },
    };
    heard.clear();
    // Everything from here to the reset is heard.
    scriptObserver = &observer;
    PlaySoundRes("RS_none");
    PlaySoundFile("snd\\x.wav");
    PlayCDTrack(3);
    FindObject("O_flag").SayText("RT_x", 100, 0);
    WaitMs(20);
    // The walk from O_point (200, 250) to O_target (400, 180) takes many frames, each heard as a
    // wait of 0.
    WalkTo("O_target");
    // Removed before PlayCDTrack(4), which is why the last entry is a wait and not "track 4".
    scriptObserver = nullptr;
    PlayCDTrack(4);
    ASSERT_GT(heard.size(), 6u) << "a walk waits frame after frame";
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 6),
              (std::vector<std::string>{"sound RS_none", "file snd\\x.wav", "track 3",
                                        "O_flag says RT_x", "wait 20", "wait 0"}));
    EXPECT_EQ(heard.back(), "wait 0");
}
