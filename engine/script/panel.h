// The sliding panel at the bottom of the screen, which holds the inventory or
// a dialogue's answers: a whole object plus its state. It opens when the
// pointer comes near the bottom edge and closes when the pointer leaves it;
// it stays open during a dialogue. Scripts scroll the inventory through
// PanelScroll.
#pragma once
#include <cstdint>

#include "engine/world/objet.h"

constexpr FieldRange kPanelStates = {0, 3};
constexpr FieldRange kPanelSpeeds = {0, kMaxCoordinate};  // rows per frame; 0 before InitPanel

struct SlidingPanel {
    Objet obj;
    int32_t PanelScroll;  // 1-based position of the first inventory item drawn
    int32_t nPanelState;  // 0 hidden, 1 opening, 2 open, 3 closing
    int32_t yHidden;
    int32_t yShown;
    int32_t nPanelSpeed;
    uint32_t picturesSeen;  // ressourcePicturesReleased when obj took its pictures
};
extern SlidingPanel panel;

void PreparePanel(const Objet& source);          // look, position and scene of source
void InitPanel(int32_t shownY, int32_t hiddenY); // hidden; shownY 0 keeps the current y
void UpdatePanel(int32_t x, int32_t y);          // one step of opening or closing
void ResetPanel();                               // an empty panel, as before start-up
