/*
 * Manages the world's object table. String setters cut text to the field size, and ClearObjets
 * empties the used entries. ConfiguredDefaults builds an object from the field table's defaults.
 * AddObjet appends a configured object, copying only the fields the field table maps to a source,
 * and FindObject returns the entry at the index FindIndexByName picks.
 */
#include "engine/world/objet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/world/lookup.h"
#include "engine/world/world.h"

namespace {
void CopyField(char* field, const char* s)
{
    CopyString(field, s, kObjetStringSize - 1);
}
}

void Objet::SetName(const char* s) { CopyField(Name, s); }
void Objet::SetAffName(const char* s) { CopyField(AffName, s); }
void Objet::SetSceneName(const char* s) { CopyField(SceneName, s); }
void Objet::SetNextScene(const char* s) { CopyField(SceneSuivanteName, s); }
void Objet::SetSceneSuivantePoint(const char* s) { CopyField(SceneSuivantePoint, s); }

void Objet::SetAnimName(const char* s)
{
    CopyField(ResAnimName, s);
    // The running cycle keeps playing. When it ends, Animate finds no first frame, and Draw then
    // reloads the pictures by the new name.
    pFirstFrame = nullptr;
}

// A null name matches nothing, not even an object whose name is empty.
bool Objet::IsNamed(const char* s) const { return s != nullptr && std::strcmp(Name, s) == 0; }
bool Objet::IsInScene(const char* s) const { return s != nullptr && std::strcmp(SceneName, s) == 0; }
bool Objet::HasNextScene() const { return SceneSuivanteName[0] != '\0'; }

void ClearObjets()
{
    // Entry 0 is cleared even when the table is empty.
    for (int i = 0; i < std::max(World.objetCount, 1); ++i) {
        Objet& o = World.objets[i];
        o.Name[0] = '\0';
        o.ResAnimName[0] = '\0';
        // The frames are freed by the next ClearRessources: no picture may stay.
        o.pFirstFrame = nullptr;
        o.pCurFrame = nullptr;
        o.nFrameEnd = 0;
        o.SceneName[0] = '\0';
        o.SceneSuivanteName[0] = '\0';
        o.ptCurrent = {0, 0};
        o.ptCoord = {0, 0};
        o.ptSize = {0, 0};
        o.ptHotSpot = {0, 0};
        o.isClickable = 0;
        o.fScale = 0.0f;
    }
    World.objetCount = 0;
}

Objet ConfiguredDefaults()
{
    Objet o = {};
    for (const ObjetField& f : kObjetFields) {
        // Only keyed Int and Pt fields get defaults; an Int takes byDefault.x, and text fields
        // stay empty.
        if (f.key == nullptr) {
            continue;
        }
        if (f.kind == FieldKind::Int) {
            *FieldOf<int32_t>(&o, f) = f.byDefault.x;
        } else if (f.kind == FieldKind::Pt) {
            *FieldOf<Point>(&o, f) = {f.byDefault.x, f.byDefault.y};
        }
    }
    return o;
}

int AddObjet(const Objet& configured)
{
    // AddObjet never fills entry 0: the first object goes to index 1.
    if (World.objetCount <= 0) {
        World.objetCount = 1;
    }
    // The count includes entry 0, so at most kMaxObjets - 1 objects load; each one beyond that is
    // reported and skipped with -1.
    if (World.objetCount >= kMaxObjets) {
        std::printf("Too many objects: %.*s ignored\n", kObjetStringSize - 1, configured.Name);
        return -1;
    }
    Objet& o = World.objets[World.objetCount++];
    o = Objet{};  // run-time state starts afresh with each load
    for (const ObjetField& f : kObjetFields) {
        const ObjetField* source = ObjetFieldSource(f);
        // A field without a source keeps the zeroed run-time state.
        if (source == nullptr) {
            continue;
        }
        if (f.kind == FieldKind::Text) {  // cut to what the field holds
            // Text is cut to size - 1 so it stays terminated; every other kind is copied byte for
            // byte.
            CopyString(FieldOf<char>(&o, f), FieldOf<char>(&configured, *source), f.size - 1);
        } else {
            std::memcpy(FieldOf<unsigned char>(&o, f), FieldOf<unsigned char>(&configured, *source),
                        f.size);
        }
    }
    return 0;
}

int FindObjectIndex(const char* name)
{
    return FindIndexByName(World.objets, World.objetCount, name);
}

Objet& FindObject(const char* name)
{
    return World.objets[FindObjectIndex(name)];
}
