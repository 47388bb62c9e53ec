// Frame composition and the frame step.
#include "engine/core/frame.h"

#include <utility>

#include "engine/base/clock.h"
#include "engine/base/front_end.h"
#include "engine/core/diagnostics.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/core/startup.h"
#include "engine/render/screen.h"
#include "engine/script/dialogue.h"
#include "engine/script/display.h"
#include "engine/script/panel.h"
#include "engine/script/walk.h"
#include "engine/sound/music_loop.h"
#include "engine/world/bound_names.h"
#include "engine/world/text.h"
#include "engine/world/world.h"

int32_t aDrawList[kMaxObjets];
int32_t nDrawCount = 0;
int32_t aPanelItemList[kMaxObjets];
int32_t nPanelItemCount = 0;

namespace {
constexpr uint32_t kBackgroundColour = 255;
constexpr int32_t kInventoryLeft = 30;  // first item, from the panel's left edge
constexpr int32_t kInventoryTop = 10;

// The shown objects of the current scene and of the character's scene.
void CollectDrawList()
{
    const char* current = GetCurrentSceneName();
    const char* persoScene = specialNames.PersoScene;
    nDrawCount = 0;
    for (int32_t i = 1; i < World.objetCount; ++i) {
        const Objet& o = World.objets[i];
        if ((o.IsInScene(current) || o.IsInScene(persoScene)) && o.isAfficher != 0) {
            aDrawList[nDrawCount++] = i;
        }
    }
}

// Exchange sort by base line (the hot spot's y); entries are exchanged only
// on a strictly smaller key, which fixes the order of equal keys. Each key is
// taken once.
void SortDrawList()
{
    static int32_t keys[kMaxObjets];
    for (int32_t k = 0; k < nDrawCount; ++k) {
        keys[k] = World.objets[aDrawList[k]].HotSpotPoint().y;
    }
    for (int32_t a = nDrawCount - 1; a >= 1; --a) {
        for (int32_t j = 0; j < a; ++j) {
            if (keys[a] < keys[j]) {
                std::swap(keys[a], keys[j]);
                std::swap(aDrawList[a], aDrawList[j]);
            }
        }
    }
}

// Scene objects in depth order; the character is drawn but not animated here.
void DrawScene(int32_t perso)
{
    for (int32_t k = 0; k < nDrawCount; ++k) {
        Objet& o = World.objets[aDrawList[k]];
        if (aDrawList[k] != perso) {
            o.Animate();
            o.Draw(screen.fond, ptShake.x, ptShake.y);
        } else if (isPersoShown == 1) {
            o.Draw(screen.fond, ptShake.x, ptShake.y);
        }
    }
}

void DrawDialogueObjects()
{
    const char* dialogueScene = specialNames.DialogueScene;
    for (int32_t i = 1; i < World.objetCount; ++i) {
        Objet& o = World.objets[i];
        if (o.IsInScene(dialogueScene)) {
            o.Animate();
            o.Draw(screen.fond, 0, 0);
        }
    }
}

// Inventory items side by side on the panel, from position PanelScroll on
// among those that fit; the drawn ones are remembered for the hit test.
void LayOutInventory()
{
    const char* panelScene = specialNames.PanelScene;
    Objet& p = panel.obj;
    int32_t right = p.ptCurrent.x + p.GetWidth();
    int32_t itemY = p.ptCurrent.y + kInventoryTop;
    int32_t slide = p.ptCurrent.y - panel.yShown;
    int32_t x = p.ptCurrent.x + kInventoryLeft;
    int32_t n = 0;
    nPanelItemCount = 0;
    for (int32_t i = 1; i < World.objetCount; ++i) {
        Objet& item = World.objets[i];
        if (!item.IsInScene(panelScene) || item.isAfficher == 0) {
            continue;
        }
        item.Animate();
        item.SetPos(x, itemY);
        int32_t width = item.GetWidth();
        if (x + width < right) {
            n += 1;
            if (n >= panel.PanelScroll) {
                item.Draw(screen.fond, 0, slide);
                aPanelItemList[nPanelItemCount++] = i;
                x += width;
            }
        }
    }
}

void DrawCursor()
{
    if (isCursorShown != 1) {
        return;
    }
    Objet& cursor = FindObject(specialNames.MouseObject);
    cursor.ptCurrent = mouse.ptMouse;
    cursor.Animate();
    cursor.Draw(screen.fond, 0, 0);
}
}

void ComposeFrame()
{
    ShakeStep();
    CollectDrawList();
    SortDrawList();
    int32_t persoIndex = FindObjectIndex(specialNames.PersoObject);
    Objet& perso = World.objets[persoIndex];
    Fill(0, 0, kScreenWidth, kScreenHeight, kBackgroundColour);
    StrideStep();
    DrawScene(persoIndex);
    nStrideCount += perso.Animate();
    if (panel.picturesSeen != ressourcePicturesReleased) {
        // A load since the panel was prepared freed its pictures: look them
        // up again by name in the new tables.
        panel.obj.pFirstFrame = nullptr;
        panel.obj.pCurFrame = nullptr;
        panel.picturesSeen = ressourcePicturesReleased;
    }
    panel.obj.Animate();
    panel.obj.Draw(screen.fond, 0, 0);
    if (IsInDialogue()) {
        nPanelItemCount = 0;
        DrawDialogueObjects();
    } else {
        LayOutInventory();
    }
    DrawTextSlots();
    DrawCursor();
    FinishFrame();
}

void ResetFrame()
{
    nDrawCount = 0;
    nPanelItemCount = 0;
}

void DoFrame()
{
    ClockFrameStep();
    UpdatePanel(mouse.ptMouse.x, mouse.ptMouse.y);
    UpdateWalk();
    if (pollMouse) {
        int32_t x = 0;
        int32_t y = 0;
        ReadPointer(&x, &y);
        OnMouseMove(x, y, 0);
    }
    ComposeFrame();
    PaceFrame();

    uint32_t now = GetTicks();
    frameClock.nFrameCount += 1;
    if (frameClock.nFirstFrameTick == 0) {
        frameClock.nFirstFrameTick = now;
    }
    frameClock.nAvgFrameMs =
        static_cast<int32_t>((now - frameClock.nFirstFrameTick) / frameClock.nFrameCount);
    DrawTimingLine(static_cast<int32_t>(now - frameClock.nLastFrameTick), frameClock.nAvgFrameMs);
    DrawSaveNotice();
    frameClock.nLastFrameTick = now;
    KeepMusicPlaying(now);
    Flip();
}
