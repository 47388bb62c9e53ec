// The DirectDraw build's window and display, used by its entry point.
#pragma once
#include <windows.h>

// Registers the "winName" class and opens the game's window: 646 x 506 with
// a frame, or a pop-up covering the screen. Null when that fails.
HWND CreateGameWindow(int fullScreen, WNDPROC windowProc, HINSTANCE instance, int showCommand);
// Sets up DirectDraw for the window: full screen with a flipping chain, or
// windowed with an off-screen back buffer and a clipper. 1, or 0 after a
// message box (the window is then destroyed).
int InitDirectDraw(int fullScreen, HWND window, int width, int height, int depth);
// Shows the last composed frame again in the window (its client area was
// uncovered or shown again); composes nothing.
void ShowLastFrame();
