// The DirectDraw build's window messages: what the game does for each message
// its window receives. The engine's part (input, keys, dialogue, CD, trace
// file, shake) is done here; what only the window system can do is returned
// to the window procedure as an action.
#pragma once
#include <cstdint>

// Message numbers and key codes as the window system gives them.
constexpr uint32_t kMsgDestroy = 0x0002;
constexpr uint32_t kMsgActivateApp = 0x001C;
constexpr uint32_t kMsgSetCursor = 0x0020;
constexpr uint32_t kMsgKeyDown = 0x0100;
constexpr uint32_t kMsgMouseMove = 0x0200;
constexpr uint32_t kMsgLButtonDown = 0x0201;
constexpr uint32_t kMsgLButtonUp = 0x0202;
constexpr uint32_t kMsgMciNotify = 953;  // multimedia control notification
constexpr uint32_t kMsgWaveDone = 957;   // wave output done
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeySpace = 0x20;  // hurries a cut scene (not a documented key)
constexpr uint32_t kKeyF3 = 0x72;
constexpr uint32_t kKeyF4 = 0x73;
constexpr uint32_t kKeyF5 = 0x74;
constexpr uint32_t kKeyF6 = 0x75;
constexpr uint32_t kKeyF7 = 0x76;  // saves the game (not a documented key)
constexpr uint32_t kKeyF8 = 0x77;  // restores it
constexpr int64_t kKeyWasDown = 1 << 30;  // WM_KEYDOWN's flag of an auto-repeated press
constexpr int64_t kHitClient = 1;  // WM_SETCURSOR's hit-test code for the client area

// Non-zero while the game's application is the active one: frames are drawn
// only then.
extern int appActive;

enum class WindowAction {
    None,        // only the default window procedure
    PostQuit,    // post the quit message with code 0
    PostClose,   // ask the window to close
    HideCursor,  // hide the system cursor and answer 1, without the default procedure
    Beep,        // a 100 Hz beep of 10 ms
};

// Does the engine's part for one message and returns the window system's.
// Every message but a handled WM_SETCURSOR then goes to the default procedure.
// The window procedure itself takes the mouse on a left press and lets it go
// on the release, before this runs: a release outside the window then still
// comes here, and a click's script (which may wait for seconds) runs with the
// mouse free.
WindowAction HandleWindowMessage(uint32_t message, uint64_t wParam, int64_t lParam);
