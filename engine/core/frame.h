// The frame: the back buffer rebuilt from scratch every frame (scene objects
// in depth order, the character, the sliding panel with the inventory or the
// dialogue answers, timed texts, cursor), and the frame step around it.
#pragma once
#include <cstdint>

#include "engine/world/objet.h"

extern int32_t aDrawList[kMaxObjets];  // objects drawn by the last frame, back to front
extern int32_t nDrawCount;
extern int32_t aPanelItemList[kMaxObjets];  // inventory items drawn by the last frame
extern int32_t nPanelItemCount;

void ComposeFrame();  // the whole frame into the back buffer
void ResetFrame();    // nothing drawn yet
// One frame step: panel, walk, pointer, composition, pacing (-fps), clock,
// timing line, the save notice, the music's restart (-loop), flip.
void DoFrame();
