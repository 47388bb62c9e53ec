// The DirectDraw build's window messages: what each one does in the engine and
// what it asks of the window system.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/base/clock.h"
#include "engine/core/frame.h"
#include "engine/core/input.h"
#include "engine/core/startup.h"
#include "engine/core/window_messages.h"
#include "engine/script/dialogue.h"
#include "engine/script/display.h"
#include "engine/script/primitives.h"
#include "engine/script/wait.h"
#include "engine/script/walk.h"
#include "support/recording_hooks.h"
#include "support/stage.h"
#include "support/test_env.h"

namespace {
// Packs a client point the way the mouse messages carry it in lParam: x in the low 16 bits and y
// in the next 16, each masked first so that a negative coordinate keeps only its low word. For
// example, At(-3, -4) gives 0xFFFCFFFD, and the handler must read each half back as signed to get
// -3 and -4.
int64_t At(int32_t x, int32_t y)
{
    return (static_cast<int64_t>(y & 0xFFFF) << 16) | (x & 0xFFFF);
}
}

TEST(WindowMessages, MessageTable)
{
    // One row of the table: a message and its two parameters, the action HandleWindowMessage must
    // return, and the hooks it must fire, in order. It also holds an optional check run afterwards
    // and an optional setup run before the message.
    struct Case {
        const char* what;
        uint32_t message;
        uint64_t wParam;
        int64_t lParam;
        WindowAction action;
        std::vector<HookCall> hooks;
        std::function<void()> check;
        std::function<void()> before = nullptr;
    };
    LoadStage(StageWorld());
    DoFrame();  // pictures loaded, draw list built
    // These indices are the arguments the enter, leave and click hooks are expected to carry.
    const int32_t chest = Idx("O_Chest");
    const int32_t sign = Idx("O_Sign");
    // The rows run in this order and share the mouse and dialogue state. Each move's enter or
    // leave hook depends on what the previous move left under the mouse. The click fires only
    // because the left press over the sign comes just before its release.
    const Case cases[] = {
        {"move: position and buttons from the low 16 bits", kMsgMouseMove, 0x10000, At(105, 305),
         WindowAction::None, {HookCall("OnMouseEnterObject", chest)},
         [] { EXPECT_EQ(mouse.ptMouse.x, 105); EXPECT_EQ(mouse.ptMouse.y, 305); }},
        {"move to negative client coordinates", kMsgMouseMove, 0, At(-3, -4), WindowAction::None,
         {HookCall("OnMouseLeaveObject", chest)},
         [] { EXPECT_EQ(mouse.ptMouse.x, -3); EXPECT_EQ(mouse.ptMouse.y, -4); }},
        {"move onto the sign", kMsgMouseMove, 0, At(405, 105), WindowAction::None,
         {HookCall("OnMouseEnterObject", sign)}, nullptr},
        {"left press", kMsgLButtonDown, 0, At(405, 105), WindowAction::None, {}, nullptr},
        {"left release over the pressed object", kMsgLButtonUp, 0, At(405, 105),
         WindowAction::None, {HookCall("OnClickObject", sign)}, nullptr},
        {"right press: not a game button", 0x0204, 0, At(405, 105), WindowAction::None, {},
         [] { EXPECT_EQ(mouse.nPressedObject, 0); }},
        {"F3", kMsgKeyDown, kKeyF3, 0, WindowAction::None, {HookCall("OnKeyF3")}, nullptr},
        {"F4", kMsgKeyDown, kKeyF4, 0, WindowAction::None, {HookCall("OnFunctionKey", 6)}, nullptr},
        {"F5", kMsgKeyDown, kKeyF5, 0, WindowAction::None, {HookCall("OnFunctionKey", 7)}, nullptr},
        {"F6", kMsgKeyDown, kKeyF6, 0, WindowAction::None, {HookCall("OnFunctionKey", 8)}, nullptr},
        {"another key", kMsgKeyDown, 'A', 0, WindowAction::None, {}, nullptr},
        {"Escape in a dialogue ends it", kMsgKeyDown, kKeyEscape, 0, WindowAction::None, {},
         [] { EXPECT_FALSE(IsInDialogue()); }, BeginDialogue},
        {"Escape outside a dialogue closes the window", kMsgKeyDown, kKeyEscape, 0,
         WindowAction::PostClose, {}, nullptr},
        {"a repeated Escape leaves a dialogue", kMsgKeyDown, kKeyEscape, kKeyWasDown,
         WindowAction::None, {}, [] { EXPECT_TRUE(IsInDialogue()); }, BeginDialogue},
        {"a repeated Escape outside a dialogue leaves the window", kMsgKeyDown, kKeyEscape,
         kKeyWasDown, WindowAction::None, {}, [] { EndDialogue(); }},
        {"cursor over the client area", kMsgSetCursor, 0, 1, WindowAction::HideCursor, {}, nullptr},
        {"cursor over the caption", kMsgSetCursor, 0, 2, WindowAction::None, {}, nullptr},
        {"activation", kMsgActivateApp, 1, 0, WindowAction::None, {},
         [] { EXPECT_EQ(appActive, 1); }},
        {"deactivation", kMsgActivateApp, 0, 0, WindowAction::None, {},
         [] { EXPECT_EQ(appActive, 0); }},
        {"multimedia notification", kMsgMciNotify, 0, 0, WindowAction::Beep, {}, nullptr},
        {"wave done shakes the screen", kMsgWaveDone, 0, 0, WindowAction::None, {},
         [] { EXPECT_EQ(isShaking, 1); }},
        {"destroy closes the trace file, ends the waits and quits", kMsgDestroy, 0, 0,
         WindowAction::PostQuit, {}, [] {
             // The trace opened before the loop must be closed by the destroy message.
             EXPECT_EQ(TraceFile, nullptr);
             EXPECT_TRUE(AreWaitsEnded());
         }},
        {"anything else", 0x000F, 0, 0, WindowAction::None, {}, nullptr},
    };
    MakeScratchDir();  // the trace file goes here
    // Opened here so that the destroy row has a trace file to close.
    OpenTrace();
    // Cleared so that the wave-done row proves the message itself sets it.
    isShaking = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setup runs before the hook log is reset, so nothing it triggers is counted against the
        // row.
        if (c.before) {
            c.before();
        }
        ResetRecordingHooks();
        // Every message, including ones the engine ignores, must still return the action the
        // window system is to take.
        EXPECT_EQ(HandleWindowMessage(c.message, c.wParam, c.lParam), c.action);
        EXPECT_EQ(hookLog, c.hooks);
        if (c.check) {
            c.check();
        }
    }
    // The destroy row leaves every wait ended; resetting keeps that state out of later tests.
    ResetWaits();
}

// Once the window has gone no script waits: a walk and a wait in progress
// return at once, so the script runs to its end and the program's loop ends.
TEST(WindowMessages, AfterTheWindowHasGoneNoWaitRunsAFrame)
{
    LoadStage(StageWorld());
    PlacePerso(40, 300);
    SetWalkTarget(600, 300);
    // From here on, every wait is ended, as the destroy row of the table checks.
    EXPECT_EQ(HandleWindowMessage(kMsgDestroy, 0, 0), WindowAction::PostQuit);
    // If the frame count is unchanged after both calls, neither the walk nor the 1000 ms wait ran
    // a single frame.
    const int32_t before = frameClock.nFrameCount;
    WaitUntilPersoArrived();
    WaitMs(1000);
    EXPECT_EQ(frameClock.nFrameCount, before);
    // The walk returned at once, with the character still short of 600,300.
    EXPECT_FALSE(IsPersoArrived());
    // Resetting the run state is what lets waits run again.
    ResetRunState();
    EXPECT_FALSE(AreWaitsEnded());
}

// With the mouse taken by the window, a drag released outside it reaches the
// game as a release there: the item goes back and the cursor takes its own
// look again.
TEST(WindowMessages, ADragReleasedOutsideTheWindowEnds)
{
    LoadStage(StageWorld());
    DoFrame();
    // A point near the bottom edge makes the panel slide up; the 25 frames give it time to arrive.
    HandleWindowMessage(kMsgMouseMove, 0, At(600, 470));  // the panel slides up
    for (int i = 0; i < 25; ++i) {
        DoFrame();
    }
    // A reference, so the checks below see the cursor's frames change as messages arrive.
    const Objet& cursor = FindObject("ObjectId_Mouse");
    HandleWindowMessage(kMsgMouseMove, 0, At(35, 415));
    // wParam 1 marks the left button as held during the press and the drag that follows.
    HandleWindowMessage(kMsgLButtonDown, 1, At(35, 415));
    // The point lies outside the client area: x is negative and y is below the panel.
    HandleWindowMessage(kMsgMouseMove, 1, At(-40, 600));
    ASSERT_EQ(cursor.pFirstFrame, FindObject("O_Key").pFirstFrame) << "dragging the key";
    ResetRecordingHooks();
    // With no hooks recorded from the drag, the log holds only what the release fires.
    HandleWindowMessage(kMsgLButtonUp, 0, At(-40, 600));
    // The cursor drops the key's frames and shows its own resource again.
    EXPECT_EQ(cursor.pFirstFrame, &FindRessource("R_Mouse").frames);
    EXPECT_EQ(mouse.nPressedObject, 0);
    // Released outside the window, the key is used on nothing.
    for (const HookCall& c : hookLog) {
        EXPECT_NE(c.hook, "OnUseObject");
    }
}
