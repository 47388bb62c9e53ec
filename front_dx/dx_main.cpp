// Entry point of vorlane_dx: options, SDL for picture decoding, the window and
// DirectDraw, then the message loop that runs a frame whenever no message
// waits. Also this build's wait, quit, tick and pointer.
#include <windows.h>
#include <windowsx.h>

#include <SDL.h>

#include "engine/base/front_end.h"
#include "engine/base/platform_names.h"
#include "engine/core/diagnostics.h"
#include "engine/core/frame.h"
#include "engine/core/startup.h"
#include "engine/core/window_messages.h"
#include "engine/render/screen.h"
#include "front_dx/dx_screen.h"
#include "front_sdl/sdl_start.h"

namespace {
HWND gameWindow = nullptr;
float scale = 1;  // -scale: how many times larger the window shows the game

// The window's scale on this desktop for -scale; 1 without the option and in
// full screen.
float ChooseScale()
{
    if (pollMouse) {
        return 1;
    }
    return WindowScaleFor(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// One turn of the loop: a waiting message dispatched; else a frame while the
// application is active and its window not minimised; else a sleep until a
// message arrives. False when the message taken was the quit message, whose
// code goes to exitCode.
bool LoopStep(int* exitCode)
{
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            *exitCode = static_cast<int>(msg.wParam);
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    } else if (appActive && !IsIconic(gameWindow)) {
        DoFrame();
    } else {
        WaitMessage();
    }
    return true;
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        return 1;  // WM_PAINT covers the whole client area: no grey flash first
    }
    if (message == WM_PAINT) {
        // Uncovered or shown again: the last frame, without composing one.
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        ShowLastFrame();
        EndPaint(window, &paint);
        return 0;
    }
    // The mouse's messages come here from a press to its release, even from
    // outside the window, so a drag released outside ends.
    if (message == WM_LBUTTONDOWN) {
        SetCapture(window);
    } else if (message == WM_LBUTTONUP) {
        ReleaseCapture();
    }
    if (scale != 1 && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN ||
                       message == WM_LBUTTONUP)) {
        // The game sees the point of its own 640 x 480 screen.
        const Point p = WindowToScreenPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), scale);
        lParam = MAKELPARAM(p.x, p.y);
    }
    switch (HandleWindowMessage(message, wParam, lParam)) {
    case WindowAction::HideCursor:
        SetCursor(nullptr);
        return TRUE;
    case WindowAction::PostQuit:
        PostQuitMessage(0);
        break;
    case WindowAction::PostClose:
        PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case WindowAction::Beep:
        Beep(100, 10);
        break;
    case WindowAction::None:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
}

uint32_t PlatformTicks()
{
    return GetTickCount();
}

void ReadPointer(int32_t* x, int32_t* y)
{
    POINT p = {0, 0};
    GetCursorPos(&p);
    *x = p.x;
    *y = p.y;
}

void PlatformSleep(uint32_t ms)
{
    Sleep(ms);
}

bool WaitStep()
{
    // Messages are handled while the script waits, so hooks may run again
    // from inside the wait. A quit message ends this wait and every later one
    // (engine/script/wait.h) and is posted again for the main loop, which
    // ends the program.
    int exitCode = 0;
    if (!LoopStep(&exitCode)) {
        PostQuitMessage(exitCode);
        return false;
    }
    return true;
}

void DropQueuedClicks()
{
    // Left presses and releases not yet dispatched. A press already dispatched
    // took the mouse (WndProc): its release is dropped too, so let it go.
    MSG msg;
    bool released = false;
    while (PeekMessageA(&msg, gameWindow, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE)) {
        released = released || msg.message == WM_LBUTTONUP;
    }
    if (released) {
        ReleaseCapture();
    }
}

void QuitGame()
{
    StopCD();
    CloseCD();
    PostQuitMessage(0);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR commandLine, int showCommand)
{
    ParseWinCommandLine(commandLine != nullptr ? commandLine : "");
    MemoryReport("Debut WinMain");
    StartSDL(SDL_INIT_TIMER | SDL_INIT_AUDIO, SDL_INIT_VIDEO | SDL_INIT_CDROM);
    scale = ChooseScale();
    gameWindow = CreateGameWindow(pollMouse, scale, WndProc, instance, showCommand);
    if (InitDirectDraw(pollMouse, gameWindow, kScreenWidth, kScreenHeight, 16) == 0) {
        return 0;
    }
    DoInit(ConfigFileName);
    if (StartupProblem()[0] != '\0') {
        // A GUI program's standard output reaches no player.
        MessageBoxA(gameWindow, StartupProblem(), kGameTitle, MB_OK | MB_ICONERROR);
    }
    int exitCode = 0;
    while (LoopStep(&exitCode)) {
    }
    return exitCode;
}
