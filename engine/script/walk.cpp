// The player character's walk.
#include "engine/script/walk.h"

#include <cstdlib>

#include "engine/script/primitives.h"
#include "engine/script/wait.h"
#include "engine/world/bound_names.h"
#include "engine/world/world.h"

// The point the character's scaled hot spot walks to; (0, 0) after ResetWalk.
Point ptWalkTarget = {0, 0};
// StrideStep moves the character a stride when this count is 5 or 10.
int32_t nStrideCount = 0;

namespace {
constexpr int32_t kArrivalDistance = 30;
constexpr int32_t kStrideLength = 30;

Objet& Perso()
{
    return FindObject(specialNames.PersoObject);
}

// The character's hot spot as drawn: scaled, truncated towards zero.
Point ScaledHotSpot(const Objet& o)
{
    // A scale of 0 counts as unscaled, so the raw hot spot is used.
    if (o.fScale == 0.0f) {
        return o.ptHotSpot;
    }
    // Example: hot spot (40, 90) at scale 0.5 gives (20, 45); a product such as 22.9 truncates to
    // 22.
    return {static_cast<int32_t>(static_cast<float>(o.ptHotSpot.x) * o.fScale),
            static_cast<int32_t>(static_cast<float>(o.ptHotSpot.y) * o.fScale)};
}

// From the character's hot spot to the walk target.
Point OffsetToTarget(const Objet& perso)
{
    Point h = ScaledHotSpot(perso);
    return {ptWalkTarget.x - (perso.ptCurrent.x + h.x), ptWalkTarget.y - (perso.ptCurrent.y + h.y)};
}

bool IsWithinArrival(Point d)
{
    // Strict comparison: a distance of exactly 30 on either axis still counts as walking.
    return std::abs(d.x) < kArrivalDistance && std::abs(d.y) < kArrivalDistance;
}

Point HotSpotOf(const char* objectName)
{
    return FindObject(objectName).HotSpotPoint();
}
}

void SetWalkTarget(int32_t x, int32_t y)
{
    ptWalkTarget = {x, y};
}

void SetWalkTargetAt(const char* objectName)
{
    Point p = HotSpotOf(objectName);
    SetWalkTarget(p.x, p.y);
}

void PlacePerso(int32_t x, int32_t y)
{
    Objet& perso = Perso();
    Point h = ScaledHotSpot(perso);
    perso.ptCurrent = {x - h.x, y - h.y};
}

void PlacePersoAt(const char* objectName)
{
    Point p = HotSpotOf(objectName);
    PlacePerso(p.x, p.y);
}

bool IsPersoArrived()
{
    return IsWithinArrival(OffsetToTarget(Perso()));
}

void WaitUntilPersoArrived()
{
    // Also stops once waits are ended, because WaitMs would then return at once and this loop
    // would never finish.
    while (!IsPersoArrived() && !AreWaitsEnded()) {
        WaitMs(0);
    }
}

int WalkTo(const char* objectName)
{
    SetWalkTargetAt(objectName);
    WaitUntilPersoArrived();
    return 1;
}

void UpdateWalk()
{
    Objet& perso = Perso();
    Point d = OffsetToTarget(perso);
    const char* anim = nullptr;
    if (IsWithinArrival(d)) {
        perso.ptSpeed = {0, 0};
        anim = specialNames.WalkIdleRes;
        nStrideCount = 0;
    } else if (std::abs(d.x) > std::abs(d.y)) {
        perso.ptSpeed = {d.x > 0 ? 1 : -1, 0};
        anim = d.x > 0 ? specialNames.WalkRightRes : specialNames.WalkLeftRes;
    } else {
        perso.ptSpeed = {0, d.y > 0 ? 1 : -1};
        // Vertical moves reuse the side cycles: moving down shows the right cycle and moving up
        // shows the left.
        anim = d.y > 0 ? specialNames.WalkRightRes : specialNames.WalkLeftRes;
    }
    // Only the first picture changes: the running cycle plays to its end.
    perso.pFirstFrame = &FindRessource(anim).frames;
}

void ResetWalk()
{
    ptWalkTarget = {0, 0};
    nStrideCount = 0;
}

void StrideStep()
{
    // Example: at 5 the character jumps 30 pixels along ptSpeed and the count becomes 6; at 10 it
    // jumps again and becomes 11, and the next test sets it back to 1.
    if (nStrideCount == 5 || nStrideCount == 10) {
        Objet& perso = Perso();
        perso.ptCurrent.x += kStrideLength * perso.ptSpeed.x;
        perso.ptCurrent.y += kStrideLength * perso.ptSpeed.y;
        nStrideCount += 1;
    }
    if (nStrideCount >= 10) {
        nStrideCount = 1;
    }
}
