// The sounds and the music that scripts start: the observer is told, then the
// front end plays them; the track is remembered for -loop.
#include "engine/base/front_end.h"
#include "engine/script/primitives.h"
#include "engine/sound/music_loop.h"
#include "engine/world/observer.h"
#include "engine/world/world.h"

void PlaySoundRes(const char* name)
{
    if (scriptObserver != nullptr) {
        scriptObserver->soundRes(name);
    }
    PlatformPlaySoundFile(FindRessource(name).soundPath);
}

void PlaySoundFile(const char* path)
{
    if (scriptObserver != nullptr) {
        scriptObserver->soundFile(path);
    }
    PlatformPlaySoundFile(path);
}

void PlayCDTrack(int track)
{
    if (scriptObserver != nullptr) {
        scriptObserver->track(track);
    }
    PlatformPlayCDTrack(track);
    MusicTrackStarted(track);
}
