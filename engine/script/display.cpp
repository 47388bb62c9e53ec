/*
 * Holds the display switches that scripts toggle, and the shake countdown. StartShake arms 50
 * frames. Each ShakeStep picks a new random offset and, at zero frames left, ends the shake with a
 * zero offset.
 */
#include "engine/script/display.h"

#include <cstdlib>
#include <ctime>

int32_t isCursorShown = 1;
int32_t isPersoShown = 1;
int32_t isShaking = 0;
int32_t nShakeFrames = 0;
Point ptShake = {0, 0};

namespace {
constexpr int32_t kShakeFrames = 50;
constexpr int32_t kShakeRange = 8;
}

void StartShake()
{
    isShaking = 1;
    nShakeFrames = kShakeFrames;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void ShakeStep()
{
    if (!isShaking) {
        return;
    }
    nShakeFrames -= 1;
    // Each coordinate is 0 to 7, so the scene only moves right and down.
    ptShake.x = std::rand() % kShakeRange;
    ptShake.y = std::rand() % kShakeRange;
    if (nShakeFrames <= 0) {
        isShaking = 0;
        ptShake = {0, 0};
    }
}

void ShowCursor() { isCursorShown = 1; }
void HideCursor() { isCursorShown = 0; }
void ShowPerso() { isPersoShown = 1; }
void HidePerso() { isPersoShown = 0; }

void ResetDisplay()
{
    isCursorShown = 1;
    isPersoShown = 1;
    isShaking = 0;
    nShakeFrames = 0;
    ptShake = {0, 0};
}
