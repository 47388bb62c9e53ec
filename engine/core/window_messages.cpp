#include "engine/core/window_messages.h"

#include "engine/base/front_end.h"
#include "engine/core/diagnostics.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/script/dialogue.h"
#include "engine/script/display.h"
#include "engine/script/hooks.h"
#include "engine/script/wait.h"

int appActive = 0;

namespace {
// Signed 16-bit halves of lParam: client coordinates of a mouse message.
int32_t LowWord(int64_t v) { return static_cast<int16_t>(v & 0xFFFF); }
int32_t HighWord(int64_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

WindowAction KeyDown(uint64_t key, int64_t lParam)
{
    switch (key) {
    case kKeyEscape:
        // A held key repeats: only its first press ends a conversation, and
        // the presses that follow must not then close the game.
        if ((lParam & kKeyWasDown) != 0) {
            return WindowAction::None;
        }
        if (IsInDialogue()) {
            EndDialogue();
            return WindowAction::None;
        }
        return WindowAction::PostClose;
    case kKeyF3:
        OnKeyF3();
        break;
    case kKeyF4:
    case kKeyF5:
    case kKeyF6:
        OnFunctionKey(static_cast<int32_t>(key - kKeyF4) + 6);
        break;
    case kKeyF7:
        OnSaveKey();
        break;
    case kKeyF8:
        OnRestoreKey();
        break;
    case kKeySpace:
        HurryCutScene();
        break;
    default:
        break;
    }
    return WindowAction::None;
}
}

WindowAction HandleWindowMessage(uint32_t message, uint64_t wParam, int64_t lParam)
{
    switch (message) {
    case kMsgDestroy:
        EndWaits();  // the window has gone: a script in progress runs to its end
        CloseTrace();
        StopCD();
        CloseCD();
        return WindowAction::PostQuit;
    case kMsgActivateApp:
        appActive = static_cast<int>(wParam);
        return WindowAction::None;
    case kMsgSetCursor:
        // The game draws its own cursor over the client area; the frame and
        // the title bar keep the system's, so the window can still be handled.
        return LowWord(lParam) == kHitClient ? WindowAction::HideCursor : WindowAction::None;
    case kMsgKeyDown:
        return KeyDown(wParam, lParam);
    case kMsgMouseMove:
        OnMouseMove(LowWord(lParam), HighWord(lParam), static_cast<uint32_t>(wParam & 0xFFFF));
        return WindowAction::None;
    case kMsgLButtonDown:
        OnMouseDown(LowWord(lParam), HighWord(lParam));
        return WindowAction::None;
    case kMsgLButtonUp:
        OnMouseUp(LowWord(lParam), HighWord(lParam));
        return WindowAction::None;
    case kMsgMciNotify:
        return WindowAction::Beep;
    case kMsgWaveDone:
        StartShake();
        return WindowAction::None;
    default:
        return WindowAction::None;
    }
}
