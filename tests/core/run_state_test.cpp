// ResetRunState puts every module's run state back as the program starts.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/clock.h"
#include "engine/core/diagnostics.h"
#include "engine/core/frame.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/core/startup.h"
#include "engine/script/primitives.h"
#include "engine/sound/music_loop.h"
#include "engine/world/text.h"
#include "support/stage.h"
#include "support/test_env.h"

TEST(RunState, ResetPutsEveryModuleBackAsTheProgramStarts)
{
    LoadStage(StageWorld());  // in a folder of its own, where the save and trace files go
    const char* options[] = {"vorlane_sdl", "-D", "-T", "-F", "-Cautre.dat", "-scale", "2",
                             "-fps", "30", "-loop"};
    ParseCommandLine(10, const_cast<char**>(options));
    ParseAddedOptions(10, const_cast<char**>(options));
    ASSERT_TRUE(MusicLoop());
    quitRequested = 1;
    OnSaveKey();  // its line on screen
    FindObject("O_Sign").SayText("T_Label", 5000, 1);
    BeginDialogue();
    SetWalkTarget(40, 300);
    StartShake();
    HideCursor();
    HidePerso();
    panel.PanelScroll = 3;
    mouse.nHoverObject = Idx("O_Chest");
    DoFrame();
    ASSERT_NE(nDrawCount, 0);
    ASSERT_NE(TraceFile, nullptr);

    ResetRunState();
    EXPECT_STREQ(ConfigFileName, "vorlane.dat");
    EXPECT_EQ(pollMouse, 0);
    EXPECT_EQ(quitRequested, 0);
    EXPECT_EQ(windowScale, 0);
    EXPECT_EQ(GetFrameRate(), 0u);
    EXPECT_FALSE(MusicLoop());
    EXPECT_EQ(language, 1);
    EXPECT_EQ(TraceFile, nullptr);
    EXPECT_EQ(frameClock.nFrameCount, 0);
    EXPECT_EQ(frameClock.nAvgFrameMs, 1);
    for (const TextSlot& slot : textSlots) {
        EXPECT_EQ(slot.active, 0);
    }
    EXPECT_FALSE(IsInDialogue());
    EXPECT_EQ(ptWalkTarget.x, 0);
    EXPECT_EQ(isShaking, 0);
    EXPECT_EQ(isCursorShown, 1);
    EXPECT_EQ(isPersoShown, 1);
    EXPECT_EQ(panel.PanelScroll, 0);
    EXPECT_EQ(mouse.nHoverObject, 0);
    EXPECT_EQ(nDrawCount, 0);

    // The save's line is gone from the next frame (the background shows where
    // its box was), with the panel set up again as start-up does.
    UseSteppingClock(1000, 20);
    PreparePanel(FindObject("O_PanelSource"));
    InitPanel(0, 480);
    DoFrame();
    EXPECT_EQ(ProbeFond(16, 30), Mapped(kBackColour));
}
