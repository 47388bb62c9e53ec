// Sounds through the system's wave player and CD music through the multimedia
// control interface's "cdaudio" device.
#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>

#include "engine/archive/archive.h"
#include "engine/base/front_end.h"
#include "engine/sound/mci_cd.h"

namespace {
MciDisc disc = {};
unsigned char* playingBlock = nullptr;  // the archive entry the wave player reads

uint32_t SendMci(const char* command, char* reply, uint32_t replySize)
{
    return mciSendStringA(command, reply, replySize, nullptr);
}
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

int OpenCD()
{
    return static_cast<int>(MciOpenDisc(SendMci, &disc));
}

void PlatformPlayCDTrack(int track)
{
    MciPlayTrack(SendMci, disc, track);
}

void StopCD()
{
    MciStop(SendMci, disc);
}

void CloseCD()
{
    MciClose(SendMci, &disc);
}
