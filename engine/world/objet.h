// Objects: the Objet record (configured values and run-time state), the object
// table with its reserved entry 0, lookups by name, and the operations on one
// object: accessors, animation, timed moves, drawing, hit box and speech.
#pragma once
#include <cstdint>

#include "engine/base/types.h"
#include "engine/world/objet_fields.h"

constexpr int kMaxObjets = 500;  // entry 0 reserved: 499 usable

// Plain record: the table starts zero-filled, no constructor. The members
// are the rows of VORLANE_OBJET_FIELDS (engine/world/objet_fields.h).
struct Objet {
#define VORLANE_OBJET_MEMBER(type, member, ...) type member;
    VORLANE_OBJET_FIELDS(VORLANE_OBJET_MEMBER)
#undef VORLANE_OBJET_MEMBER

    // Accessors
    void SetName(const char* s);
    void SetAffName(const char* s);
    void SetSceneName(const char* s);
    void SetNextScene(const char* s);
    void SetSceneSuivantePoint(const char* s);
    void SetAnimName(const char* s);  // takes over when the running cycle ends
    bool IsNamed(const char* s) const;
    bool IsInScene(const char* s) const;
    bool HasNextScene() const;
    int IsZoneDep() const { return isZoneDep; }
    void SetCoord(int32_t x, int32_t y) { ptCoord = WithinCoordinates({x, y}); }
    void SetPos(int32_t x, int32_t y) { ptCurrent = WithinCoordinates({x, y}); }
    void SetSize(int32_t x, int32_t y) { ptSize = WithinCoordinates({x, y}); }
    void SetHotSpot(int32_t x, int32_t y) { ptHotSpot = WithinCoordinates({x, y}); }
    void SetTextOffset(int32_t x, int32_t y) { ptText = WithinCoordinates({x, y}); }
    void ResetPosition() { ptCurrent = ptCoord; }
    // The reference point on screen (unscaled hot spot): walk target, depth base line.
    Point HotSpotPoint() const { return {ptCurrent.x + ptHotSpot.x, ptCurrent.y + ptHotSpot.y}; }
    void SetClickable(int32_t v) { isClickable = v; }
    void SetVisible(int32_t v) { isAfficher = v; }
    void SetZoneDep(int32_t v) { isZoneDep = v; }
    void SetDragAndDrop(int32_t v) { isDragAndDrop = v; }
    void SetScale(float s) { fScale = s; }

    // Animation, movement and drawing
    void SetAnimIndex(int k);          // switch at once to resource k (0 clears)
    void SetAnim(const char* resName); // switch at once to the named resource
    void MoveToObject(const char* name, int32_t ms);
    void MoveToObjectOffset(const char* name, int32_t dx, int32_t dy, int32_t ms);
    int Animate();                     // one frame; 1 when the picture changed
    void Draw(SurfaceHandle dest, int32_t offsetX, int32_t offsetY);
    bool Contains(int32_t x, int32_t y) const;
    int GetWidth() const;

    // Shows a text resource at ptCurrent + ptText for duration ms.
    int SayText(const char* textName, uint32_t duration, int32_t boxed);
};

// An object whose configured fields (those with a key) hold their defaults,
// as an object section without keys gives them.
Objet ConfiguredDefaults();

void ClearObjets();  // empties the table; every object (entry 0 too) loses its pictures
// Adds an object with the configured fields of configured (every field with
// a key takes the value read for that key) and a fresh run-time state.
// 0, or -1 when the table is full.
int AddObjet(const Objet& configured);
Objet& FindObject(const char* name);    // entry 0 when none
int FindObjectIndex(const char* name);  // 0 when none
