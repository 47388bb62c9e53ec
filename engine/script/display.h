// The display switches that scripts set and every frame reads: the cursor
// and the character shown or hidden, and the shake of the whole scene.
#pragma once
#include <cstdint>

#include "engine/base/types.h"

extern int32_t isCursorShown;  // 1: the cursor object is drawn last
extern int32_t isPersoShown;   // 1: the character is drawn among the scene's objects
extern int32_t isShaking;
extern int32_t nShakeFrames;   // frames of shaking left
extern Point ptShake;          // offset of the scene's objects in this frame

void StartShake();             // 50 frames of random offsets
void ShakeStep();              // per frame, before the scene is drawn
void ShowCursor();
void HideCursor();
void ShowPerso();
void HidePerso();
void ResetDisplay();           // everything shown, no shake
