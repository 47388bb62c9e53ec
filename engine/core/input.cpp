// Mouse input: hit test, hover, click, drag and drop, walking on walk zones.
#include "engine/core/input.h"

#include "engine/core/frame.h"
#include "engine/script/dialogue.h"
#include "engine/script/hooks.h"
#include "engine/script/panel.h"
#include "engine/script/walk.h"
#include "engine/world/bound_names.h"
#include "engine/world/world.h"

// The three handlers share this state: the press and release handlers hit-test the position stored
// by the last move, not their own arguments.
MouseState mouse = {};

namespace {
// Only the low 16 bits of buttons count; while any of them is set, hover changes raise no enter or
// leave.
constexpr uint32_t kButtonBits = 0xFFFF;
constexpr uint32_t kLabelDuration = 1000;

Objet& Cursor()
{
    return FindObject(specialNames.MouseObject);
}

// The first clickable object of scene whose box holds (x, y), in index order.
int32_t HitInScene(const char* scene, int32_t x, int32_t y)
{
    // The loop starts at 1 because index 0 is the value that means no hit.
    for (int32_t i = 1; i < World.objetCount; ++i) {
        const Objet& o = World.objets[i];
        if (o.IsInScene(scene) && o.isClickable != 0 && o.Contains(x, y)) {
            return i;
        }
    }
    return 0;
}

// Inventory items drawn by the last frame; the point is moved back by the
// panel's distance from its open position, as the items were drawn.
int32_t HitInventory(int32_t x, int32_t y)
{
    // The point is shifted by the same amount the items were drawn shifted. With yShown 400, the
    // panel at 450 and the pointer at y 460, the test uses 460+400-450=410.
    int32_t yPanel = y + panel.yShown - panel.obj.ptCurrent.y;
    for (int32_t k = 0; k < nPanelItemCount; ++k) {
        const Objet& o = World.objets[aPanelItemList[k]];
        if (o.IsInScene(specialNames.PanelScene) && o.isClickable != 0 && o.Contains(x, yPanel)) {
            return aPanelItemList[k];
        }
    }
    return 0;
}

// Scene objects of the last frame, front to back.
int32_t HitDrawList(int32_t x, int32_t y)
{
    // Walking the sorted list backwards gives the frontmost object priority where boxes overlap.
    for (int32_t k = nDrawCount - 1; k >= 0; --k) {
        const Objet& o = World.objets[aDrawList[k]];
        if (o.isClickable != 0 && o.Contains(x, y)) {
            return aDrawList[k];
        }
    }
    return 0;
}

void WalkToHotSpotOf(const Objet& o)
{
    const Point p = o.HotSpotPoint();
    SetWalkTarget(p.x, p.y);
    // The script hook that follows the walk is called only after WaitUntilPersoArrived returns.
    WaitUntilPersoArrived();
}

void OnClick(int32_t i)
{
    Objet& o = World.objets[i];
    // During a dialogue only answers in the dialogue scene react; any other click is dropped.
    if (IsInDialogue()) {
        if (o.IsInScene(specialNames.DialogueScene)) {
            OnChoiceClicked(o);
        }
        return;
    }
    // A hot spot with either coordinate 0 counts as none, so the character does not walk.
    if (o.ptHotSpot.x != 0 && o.ptHotSpot.y != 0) {
        WalkToHotSpotOf(o);
    }
    OnClickObject(i);
}

void OnDrop(int32_t pressed, int32_t target)
{
    WalkToHotSpotOf(World.objets[target]);
    OnUseObject(pressed, target);
}

void OnEnter(int32_t i)
{
    OnMouseEnterObject(i);
    Objet& o = World.objets[i];
    if (o.HasNextScene()) {
        // The exit look takes precedence over the click look.
        Cursor().SetAnim(specialNames.MouseGoRes);
    } else if (o.isClickable != 0) {
        Cursor().SetAnim(specialNames.MouseClickRes);
    }
    if (o.AffName[0] != '\0') {
        o.SayText(o.AffName, kLabelDuration, 1);
    }
}

void OnLeave(int32_t i)
{
    OnMouseLeaveObject(i);
    const Objet& o = World.objets[i];
    // The cursor is reset only for the objects whose enter could have changed its look.
    if (o.HasNextScene() || o.isClickable != 0) {
        Cursor().SetAnim(specialNames.MouseRes);
    }
}
}

int32_t HitTest(int32_t x, int32_t y)
{
    // In a dialogue, neither the inventory nor the scene objects can be hit.
    if (IsInDialogue()) {
        return HitInScene(specialNames.DialogueScene, x, y);
    }
    // The inventory is tested first because the panel is drawn over the scene.
    int32_t hit = HitInventory(x, y);
    return hit != 0 ? hit : HitDrawList(x, y);
}

bool IsInWalkZone(int32_t x, int32_t y)
{
    const char* current = GetCurrentSceneName();
    for (int32_t i = 1; i < World.objetCount; ++i) {
        const Objet& o = World.objets[i];
        if (o.IsInScene(current) && o.isZoneDep != 0 && o.Contains(x, y)) {
            return true;
        }
    }
    return false;
}

void OnMouseMove(int32_t x, int32_t y, uint32_t buttons)
{
    mouse.ptMouse = {x, y};
    int32_t h = HitTest(x, y);
    // The hovered object is recorded even while a button is held. An object reached during a drag
    // therefore gets no enter event when the button is released over it.
    if ((buttons & kButtonBits) == 0 && h != mouse.nHoverObject) {
        if (mouse.nHoverObject != 0) {
            OnLeave(mouse.nHoverObject);
        }
        if (h != 0) {
            OnEnter(h);
        }
    }
    mouse.nHoverObject = h;
    if (mouse.nPressedObject != 0) {
        const Objet& pressed = World.objets[mouse.nPressedObject];
        // While a drag-and-drop object is held, the cursor shows that object's pictures until
        // OnMouseUp restores them.
        if (pressed.isDragAndDrop != 0) {
            Cursor().pFirstFrame = pressed.pFirstFrame;
        }
    }
}

void OnMouseDown(int32_t x, int32_t y)
{
    (void)x;
    (void)y;
    mouse.nPressedObject = HitTest(mouse.ptMouse.x, mouse.ptMouse.y);
}

void OnMouseUp(int32_t x, int32_t y)
{
    int32_t h = HitTest(mouse.ptMouse.x, mouse.ptMouse.y);
    Cursor().pFirstFrame = &FindRessource(specialNames.MouseRes).frames;
    // A release with nothing pressed or over no object becomes a walk when the release point lies
    // in a walk zone of the current scene.
    if (mouse.nPressedObject == 0 || h == 0) {
        mouse.nPressedObject = 0;
        if (IsInWalkZone(x, y)) {
            SetWalkTarget(x, y);
        }
        return;
    }
    // Releasing on the pressed object is a click; releasing on another object drops the pressed
    // one onto it.
    if (h == mouse.nPressedObject) {
        OnClick(h);
    } else {
        OnDrop(mouse.nPressedObject, h);
    }
    mouse.nPressedObject = 0;
}

void ResetInput()
{
    mouse = {};
}
