/*
 * Keeps the one global sliding panel. PreparePanel copies a configured object's look, position and
 * scene into it. InitPanel parks it at its hidden row and records the shown row. UpdatePanel,
 * called with the pointer, then moves it nPanelSpeed rows per call through the states hidden,
 * opening, open and closing.
 */
#include "engine/script/panel.h"

#include "engine/script/dialogue.h"
#include "engine/world/ressource.h"

SlidingPanel panel = {};

namespace {
constexpr int32_t kPanelSpeed = 4;
constexpr int32_t kPanelOpenRows = 15;  // the pointer this close to yHidden opens the panel
}

void PreparePanel(const Objet& source)
{
    Objet& p = panel.obj;
    p.SetAnimName(source.ResAnimName);
    // With both frame pointers cleared, the next Draw looks the pictures up again by ResAnimName.
    p.pCurFrame = nullptr;
    panel.picturesSeen = ressourcePicturesReleased;
    p.ptCurrent = source.ptCurrent;
    p.SetSceneName(source.SceneName);
    p.isClickable = 0;
}

void InitPanel(int32_t shownY, int32_t hiddenY)
{
    panel.yHidden = hiddenY;
    panel.yShown = shownY != 0 ? shownY : panel.obj.ptCurrent.y;
    panel.nPanelState = 0;
    panel.obj.ptCurrent.y = hiddenY;
    panel.nPanelSpeed = kPanelSpeed;
    panel.PanelScroll = 1;
}

void UpdatePanel(int32_t x, int32_t y)
{
    (void)x;
    // Example: with yHidden 480, any y above 465 starts opening; an open panel (2) is left as it
    // is.
    if (y > panel.yHidden - kPanelOpenRows && panel.nPanelState != 2) {
        panel.nPanelState = 1;
    }
    // When both tests hold on one call, this later one wins and the panel closes.
    if (y < panel.yShown && panel.nPanelState != 0) {
        panel.nPanelState = 3;
    }
    int32_t& py = panel.obj.ptCurrent.y;
    if (panel.nPanelState == 1) {
        py -= panel.nPanelSpeed;
        if (py <= panel.yShown) {
            py = panel.yShown;
            panel.nPanelState = 2;
        }
    } else if (panel.nPanelState == 3) {
        py += panel.nPanelSpeed;
        if (py >= panel.yHidden) {
            py = panel.yHidden;
            panel.nPanelState = 0;
        }
    }
    // Checked last, so a dialogue overrides any move made above.
    if (IsInDialogue()) {
        panel.nPanelState = 2;
        py = panel.yShown;
    }
}

void ResetPanel()
{
    panel = {};
}
