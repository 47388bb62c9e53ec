// The DirectDraw build's window and display, used by its entry point.
#pragma once
#include <windows.h>

// Registers the "winName" class and opens the game's window: 646 x 506 with
// a frame, or a pop-up covering the screen. Null when that fails. A scale
// other than 1 (-scale; the window only) makes the client area that many
// times 640 x 480, in the middle of the screen, and the frames are shown
// stretched to it.
HWND CreateGameWindow(int fullScreen, float scale, WNDPROC windowProc, HINSTANCE instance,
                      int showCommand);
// Sets up DirectDraw for the window: full screen with a flipping chain, or
// windowed; frames are composed in a back buffer in system memory. 1, or 0
// after a message box (the window is then destroyed).
int InitDirectDraw(int fullScreen, HWND window, int width, int height, int depth);
// Shows the last composed frame again without composing one: into the
// client area in a window, as a new page in full screen (for WM_PAINT).
void ShowLastFrame();
