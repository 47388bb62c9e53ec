/*
 * Keeps the resource table in World. Additions fill the next record after reserved entry 0, and
 * name lookups answer 0, or entry 0, when nothing matches. A record's type comes either from its
 * name in RessourceTypeNames or from the adding function. Text records hold a French and an
 * English text, and each read picks one by the global language. ClearRessources releases every
 * record's pictures and extra frames and bumps ressourcePicturesReleased, so outside holders of
 * picture pointers can tell that theirs are gone.
 */
#include "engine/world/ressource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/types.h"
#include "engine/world/lookup.h"
#include "engine/world/world.h"

const char RessourceTypeNames[][kRessourceTypeNameSize] = {
    "Null", "Anim", "Bmp", "AviCD", "Wav", "Mid", "PisteCD", "Text", "ENDTAB",
};

int language = 1;
uint32_t ressourcePicturesReleased = 0;

void SetLanguage(int lang)
{
    language = lang;
}

RessourceType RessourceTypeFromName(const char* name)
{
    if (name == nullptr) {
        return kResNull;
    }
    // The scan stops at the "ENDTAB" sentinel, so a match is always a valid RessourceType and
    // "ENDTAB" itself gives Null.
    for (int i = 0; std::strcmp(RessourceTypeNames[i], "ENDTAB") != 0; ++i) {
        if (std::strcmp(RessourceTypeNames[i], name) == 0) {
            return static_cast<RessourceType>(i);
        }
    }
    return kResNull;
}

namespace {
// Sets one language's text and length, cut at 511 characters.
void StoreText(char* dst, int* length, const char* s)
{
    CopyString(dst, s, kRessourceTextSize - 1);
    *length = static_cast<int>(std::strlen(dst));
}

// The record the next addition fills, or null (with a message) when full.
Ressource* NextRessource(const char* name)
{
    // A count of 0 means an empty table. Entry 0 is skipped so the first addition lands at index
    // 1, and 0 stays the lookups' answer for none.
    if (World.ressourceCount == 0) {
        World.ressourceCount = 1;
    }
    // With kMaxRessources at 1500, the last index filled is 1499. A refused addition leaves the
    // count unchanged.
    if (World.ressourceCount >= kMaxRessources) {
        std::printf("Too many resources: %s ignored\n", name != nullptr ? name : "");
        return nullptr;
    }
    Ressource* r = &World.ressources[World.ressourceCount++];
    r->SetName(name);
    r->type = kResNull;
    return r;
}
}

void Ressource::SetName(const char* name) { CopyString(Name, name, kRessourceNameSize - 1); }
void Ressource::CopyName(char* out) const { CopyString(out, Name, kRessourceNameSize - 1); }
void Ressource::CopyTypeName(char* out) const
{
    CopyString(out, RessourceTypeNames[type], kRessourceTypeNameSize - 1);
}
void Ressource::SetTextFr(const char* s) { StoreText(text, &textLength, s); }
void Ressource::SetTextEng(const char* s) { StoreText(textEng, &textEngLength, s); }
// Any language value other than 1 reads the French text.
const char* Ressource::GetText() const { return language == 1 ? textEng : text; }
int Ressource::GetTextLength() const { return language == 1 ? textEngLength : textLength; }

namespace {
// Gives a record back its initial state: pictures released, frames beyond the
// first freed, so a later load starts from empty records.
void ResetRecord(Ressource& r)
{
    // The frames after the first hang off frames.next and are deleted here. frames itself is a
    // member, so only its surfaces are released before the whole record is reset to a default
    // Ressource.
    for (Image* node = r.frames.next; node != nullptr;) {
        Image* next = node->next;
        ReleaseImageSurfaces(node);
        delete node;
        node = next;
    }
    ReleaseImageSurfaces(&r.frames);
    r = Ressource();
}
}

void ClearRessources()
{
    // Taking the max with 1 resets entry 0 even when the count is 0.
    for (int i = 0; i < std::max(World.ressourceCount, 1); ++i) {
        ResetRecord(World.ressources[i]);
    }
    // The counter is unsigned, so after enough clears it wraps around to 0.
    ressourcePicturesReleased += 1;
    World.ressourceCount = 0;
}

int AddRessource(const char* name, const char* typeName)
{
    Ressource* r = NextRessource(name);
    if (r == nullptr) {
        return -1;
    }
    r->type = RessourceTypeFromName(typeName);
    return 0;
}

int AddRessourceAnim(const char* name)
{
    Ressource* r = NextRessource(name);
    if (r == nullptr) {
        return -1;
    }
    r->type = kResAnim;
    return 0;
}

int AddRessourceBmp(const char* name, const char* path)
{
    Ressource* r = NextRessource(name);
    if (r == nullptr) {
        return -1;
    }
    r->type = kResBmp;
    SetImagePath(&r->frames, 0, path);
    return 0;
}

namespace {
int AddSound(const char* name, const char* path, RessourceType type)
{
    Ressource* r = NextRessource(name);
    if (r == nullptr) {
        return -1;
    }
    r->type = type;
    // A null path leaves soundPath as the record already held it.
    if (path != nullptr) {
        CopyString(r->soundPath, path, kSoundPathSize - 1);
    }
    return 0;
}
}

int AddRessourceWav(const char* name, const char* path) { return AddSound(name, path, kResWav); }
int AddRessourceMid(const char* name, const char* path) { return AddSound(name, path, kResMid); }

int AddRessourceText(const char* name, const char* textFr, const char* textEng)
{
    Ressource* r = NextRessource(name);
    if (r == nullptr) {
        return -1;
    }
    r->type = kResText;
    r->SetTextFr(textFr);
    r->SetTextEng(textEng);
    return 0;
}

int SetRessourceFrame(const char* name, int k, const char* path, int32_t tempo)
{
    int index = FindRessourceIndex(name);
    // Index 0 is the not-found answer, so frames are never set on entry 0.
    if (index == 0) {
        return 1;
    }
    SetImagePath(&World.ressources[index].frames, k, path);
    SetImageTempo(&World.ressources[index].frames, k, tempo);
    return 0;
}

int FindRessourceIndex(const char* name)
{
    return FindIndexByName(World.ressources, World.ressourceCount, name);
}

Ressource& FindRessource(const char* name)
{
    return World.ressources[FindRessourceIndex(name)];
}
