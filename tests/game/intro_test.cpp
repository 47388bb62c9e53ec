// The intro: a cut scene of about 78 seconds that runs inside the change to
// "S_Demo", hiding the character and, until its end, the cursor.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/script/hooks.h"
#include "engine/script/display.h"
#include "engine/script/primitives.h"
#include "engine/world/text.h"
#include "front_sdl/sdl_front.h"
#include "game_driver.h"
#include "script_log.h"
#include "support/test_env.h"

namespace {
// The cut scene's waits, then the story pages' waits.
constexpr uint32_t kCutSceneMs = 28050;
constexpr uint32_t kIntroMs = kCutSceneMs + 7 * 5000 + 2 * 6000 + 3000;

const char* const kMoved[] = {"O_Bver", "O_Fver", "O_Gver", "O_ile", "O_periscope",
                              "O_cuvette_WC", "O_fusee", "O_meteorite", "O_sable"};

// The intro's script as a timeline: what it plays, starts and shows, at the
// ms of its waits from the scene change.
struct Timed {
    uint32_t at;
    const char* event;
};
const Timed kTimeline[] = {
    {0, "track 0"},
    {0, "sound RS_Demo_intro"},
    {6000, "sound RS_laser"},
    {7400, "sound RS_boing"},
    {8900, "sound RS_smack"},
    {8900, "say O_Gver RT_bizou"},
    {10650, "sound RS_revolver"},
    {11750, "sound RS_explosion"},
    {18550, "sound RS_bris_verre"},
    {23050, "sound RS_explosion"},
    // The story, just over 28 seconds in, with the music of track 1.
    {28050, "track 1"},
    {28050, "say O_Demo_Texte RT_TexteIntro_1"},
    {33050, "say O_Demo_Texte RT_TexteIntro_2"},
    {38050, "say O_Demo_Texte RT_TexteIntro_3"},
    {43050, "say O_Demo_Texte RT_TexteIntro_4"},
    {48050, "say O_Demo_Texte RT_TexteIntro_5"},
    {53050, "say O_Demo_Texte RT_TexteIntro_6"},
    {58050, "say O_Demo_Texte RT_TexteIntro_7"},
    {63050, "say O_Demo_Texte RT_TexteIntro_8"},
    {69050, "say O_Demo_Texte RT_TexteIntro_9"},
    {75050, "say O_Demo_Texte RT_TexteIntro_10"},
};

// What the intro leaves, but where its timed moves got to (a move reaches its
// end only with time): the scene, the display switches, the game's flags, the
// last page, and every object's visibility, animation and speeds.
std::vector<std::string> EndState()
{
    std::vector<std::string> state = {CurrentScene(), std::to_string(isCursorShown),
                                      std::to_string(isPersoShown), LastLine("O_Demo_Texte")};
    const GameStateBlock flags = GameState();
    state.emplace_back(static_cast<const char*>(flags.bytes), flags.size);
    for (int32_t i = 1; i < World.objetCount; ++i) {
        const Objet& o = World.objets[i];
        state.push_back(std::string(o.Name) + " " + std::to_string(o.isAfficher) + " " +
                        o.ResAnimName + " " + std::to_string(o.ptSpeed.x) + "," +
                        std::to_string(o.ptSpeed.y) + " " + std::to_string(o.ptScrollSpeed.x) +
                        "," + std::to_string(o.ptScrollSpeed.y));
    }
    return state;
}

// The intro played from the scene change, Space pressed as its wait number
// keyAt starts (0: never): what it did but wait, its end state, its game time.
struct IntroRun {
    std::vector<std::string> events;
    std::vector<std::string> state;
    uint32_t ms;
};

IntroRun PlayIntro(int keyAt)
{
    int waits = 0;
    waitNote = [&] {
        if (++waits == keyAt) {
            EXPECT_TRUE(PushKeyDown(SDLK_SPACE));
        }
        return std::string();
    };
    IntroRun run;
    const size_t from = scriptLog.size();
    const uint32_t start = GetTicks();
    ChangeScene("S_Demo");
    run.ms = GetTicks() - start;
    waitNote = nullptr;
    PollEvents();  // the main loop takes the key and does nothing with it
    for (size_t i = from; i < scriptLog.size(); ++i) {
        if (scriptLog[i].kind != "wait") {
            run.events.push_back(scriptLog[i].kind + " " + scriptLog[i].what);
        }
    }
    run.state = EndState();
    return run;
}

std::vector<Point> Positions()
{
    std::vector<Point> at;
    for (const char* name : kMoved) {
        at.push_back(FindObject(name).ptCurrent);
    }
    return at;
}
}

using GameIntro = GameTest;

TEST_F(GameIntro, PlaysItsSoundsMusicAndPagesOnTime)
{
    const size_t from = scriptLog.size();
    const uint32_t start = GetTicks();
    ChangeScene("S_Demo");
    std::vector<std::string> events;
    std::vector<uint32_t> at;
    for (size_t i = from; i < scriptLog.size(); ++i) {
        const ScriptEvent& e = scriptLog[i];
        if (e.kind != "wait") {
            events.push_back(e.kind + " " + e.what);
            at.push_back(e.tick - start);
        }
    }
    std::vector<std::string> expected;
    for (const Timed& t : kTimeline) {
        expected.push_back(t.event);
    }
    ASSERT_EQ(events, expected);
    // Each wait ends at the first frame step that reaches its time.
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_GE(at[i], kTimeline[i].at) << events[i];
        EXPECT_LT(at[i], kTimeline[i].at + kFrameMs) << events[i];
    }
}

TEST_F(GameIntro, RunsInsideTheSceneChange)
{
    uint32_t start = GetTicks();
    ChangeScene("S_Demo");
    uint32_t elapsed = GetTicks() - start;
    EXPECT_GE(elapsed, kIntroMs);
    EXPECT_LE(elapsed, kIntroMs + 20 * kFrameMs);
    EXPECT_EQ(CurrentScene(), "S_Demo");
    EXPECT_EQ(isCursorShown, 1);
    EXPECT_EQ(isPersoShown, 0);

    // The last page, said 3 s before the end, stays on screen.
    const Objet& page = FindObject("O_Demo_Texte");
    EXPECT_EQ(LastLine("O_Demo_Texte"), "RT_TexteIntro_10");
    const TextSlot& slot = textSlots[page.nTextSlot];
    EXPECT_EQ(slot.active, 1);
    EXPECT_NEAR(static_cast<double>(slot.start - start), kIntroMs - 3000.0, 20.0 * kFrameMs);

    for (const char* name : {"O_prof", "O_photo_ile", "O_photo_kourou", "O_photo_martien", "O_fusee",
                             "O_meteorite", "O_cuvette_WC"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    EXPECT_EQ(FindObject("O_ile").ResAnimName, std::string("R_Mouse_Click"));
    // Left moving: the periscope drifts and the sand scrolls.
    EXPECT_EQ(FindObject("O_periscope").ptSpeed.x, -1);
    EXPECT_EQ(FindObject("O_sable").ptScrollSpeed.x, 8);
    EXPECT_EQ(FindObject("O_Gver").ptSpeed.y, 0);
    EXPECT_EQ(FindObject("O_Bver").ptSpeed.y, 0);
}

TEST_F(GameIntro, OtherScenesShowTheCharacterAgain)
{
    ChangeScene("S_Demo");
    ASSERT_EQ(isPersoShown, 0);
    ChangeScene("S_Plage");
    EXPECT_EQ(isPersoShown, 1);
    HidePerso();
    ChangeScene("SceneId_Hall");
    EXPECT_EQ(isPersoShown, 1);
}

// Entering the intro again puts the actors back and plays it the same way.
TEST_F(GameIntro, ReplaysFromTheStart)
{
    ChangeScene("S_Demo");
    std::vector<Point> first = Positions();
    ChangeScene("S_Demo");
    std::vector<Point> second = Positions();
    for (size_t i = 0; i < first.size(); ++i) {
        // Timed moves carry sub-pixel remainders from one run to the next.
        EXPECT_NEAR(first[i].x, second[i].x, 2) << kMoved[i];
        EXPECT_NEAR(first[i].y, second[i].y, 2) << kMoved[i];
    }
}

// Space during the intro ends its waits from then on: every sound, track, page
// and change comes still, in the same order, to the same end, in far less time.
TEST_F(GameIntro, SpaceHurriesItToTheSameEnd)
{
    const IntroRun whole = PlayIntro(0);
    const IntroRun hurried = PlayIntro(3);  // at its third wait, 6 s in
    EXPECT_GE(whole.ms, kIntroMs);
    EXPECT_EQ(hurried.events, whole.events);
    EXPECT_EQ(hurried.state, whole.state);
    // The first two waits in full, then one frame for each of the 24 others.
    EXPECT_GE(hurried.ms, 6000u);
    EXPECT_LE(hurried.ms, 6000u + 26 * kFrameMs);
    std::printf("intro: %u ms whole, %u ms hurried at 6 s\n", whole.ms, hurried.ms);
}
