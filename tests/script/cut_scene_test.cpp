// The hurry key: pressed while a scene's entry script waits, it ends that
// script's waits, each after one frame, until the script returns.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/clock.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "engine/core/window_messages.h"
#include "engine/script/primitives.h"
#include "engine/script/wait.h"
#include "front_sdl/sdl_front.h"
#include "support/fixture_world.h"
#include "support/recording_hooks.h"
#include "support/test_env.h"

namespace {
constexpr uint32_t kStep = 100;

class CutSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartTestScreen();
        LoadFixtureWorld(FixtureWorld{});
        frameClock = FrameClock{0, 0, 0, 1};
        UseSteppingClock(1000, kStep);
        SDL_PumpEvents();
        SDL_Event drained[32];
        while (SDL_PeepEvents(drained, 32, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {
        }
    }
    void TearDown() override
    {
        onSceneEnter = nullptr;
        ResetRecordingHooks();
        UsePlatformClock();
    }
};

// How long each wait of a scene's script lasted, in ms; the key is pressed
// after the script's second wait.
std::vector<uint32_t> TimedCutScene(const std::function<void()>& pressKey)
{
    std::vector<uint32_t> lasted;
    onSceneEnter = [&](const char*) {
        for (uint32_t ms : {1000u, 1000u, 3000u, 5000u, 0u}) {
            const uint32_t t0 = GetTicks();
            WaitMs(ms);
            lasted.push_back(GetTicks() - t0);
            if (lasted.size() == 2) {
                pressKey();
            }
        }
    };
    ChangeScene("S_Scene");
    onSceneEnter = nullptr;
    return lasted;
}
}

TEST_F(CutSceneTest, TheKeyEndsTheWaitsOfTheRunningSceneScriptOnly)
{
    struct Case {
        const char* how;
        std::function<void()> press;
        std::vector<uint32_t> lasted;
    };
    const std::vector<uint32_t> full = {1000, 1000, 3000, 5000, 100};
    const std::vector<uint32_t> hurried = {1000, 1000, 100, 100, 100};
    const Case cases[] = {
        {"no key", [] {}, full},
        {"Space queued (SDL)", [] { ASSERT_TRUE(PushKeyDown(SDLK_SPACE)); }, hurried},
        {"Space dispatched (window message)",
         [] { EXPECT_EQ(HandleWindowMessage(kMsgKeyDown, kKeySpace, 0), WindowAction::None); },
         hurried},
        {"another key", [] { ASSERT_TRUE(PushKeyDown(SDLK_a)); }, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(TimedCutScene(c.press), c.lasted);
        EXPECT_FALSE(IsCutSceneRunning());
        EXPECT_FALSE(IsCutSceneHurried()) << "the hurry ends with the script";
        // Waits outside a scene's script keep their time.
        const uint32_t t0 = GetTicks();
        WaitMs(1000);
        EXPECT_EQ(GetTicks() - t0, 1000u);
        PollEvents();  // the main loop takes the key and does nothing with it
        EXPECT_EQ(quitRequested, 0);
    }
}

TEST_F(CutSceneTest, TheKeyOutsideASceneScriptChangesNothing)
{
    HandleWindowMessage(kMsgKeyDown, kKeySpace, 0);
    ASSERT_TRUE(PushKeyDown(SDLK_SPACE));
    const uint32_t t0 = GetTicks();
    WaitMs(1000);
    EXPECT_EQ(GetTicks() - t0, 1000u);
    EXPECT_FALSE(IsCutSceneHurried());
    // The press stays queued for the main loop, as every event during a wait.
    SDL_Event seen = {};
    ASSERT_EQ(SDL_PeepEvents(&seen, 1, SDL_GETEVENT, SDL_KEYDOWNMASK), 1);
    EXPECT_EQ(seen.key.keysym.sym, SDLK_SPACE);
}
