#include "engine/sound/music_loop.h"

#include "engine/base/clock.h"
#include "engine/base/front_end.h"

namespace {
bool loop = false;
int track = -1;          // -1: no track started
uint32_t lastCheck = 0;  // the tick the track started or the front end was last asked
}

void SetMusicLoop(bool on)
{
    loop = on;
}

bool MusicLoop()
{
    return loop;
}

void MusicTrackStarted(int started)
{
    track = started;
    lastCheck = GetTicks();
}

void KeepMusicPlaying(uint32_t now)
{
    if (!loop || track < 0 || now - lastCheck < kMusicCheckMs) {
        return;
    }
    lastCheck = now;
    if (PlatformTrackEnded()) {
        PlatformPlayCDTrack(track);
    }
}

void ResetMusicLoop()
{
    loop = false;
    track = -1;
    lastCheck = 0;
}
