// Sounds through the system's wave player (the CD music is front_win's).
#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>

#include "engine/archive/archive.h"
#include "engine/base/front_end.h"

namespace {
unsigned char* playingBlock = nullptr;  // the archive entry the wave player reads
}

void PlatformPlaySoundFile(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    // The player reads a sound from memory while it plays: stop it before
    // its bytes go. A new sound replaces the one playing anyway.
    PlaySoundA(nullptr, nullptr, 0);
    std::free(playingBlock);
    playingBlock = nullptr;
    int size = 0;
    if (LoadArchiveEntry(path, &playingBlock, &size) == 0) {
        PlaySoundA(reinterpret_cast<const char*>(playingBlock), nullptr,
                   SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    } else {
        PlaySoundA(path, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    }
}
