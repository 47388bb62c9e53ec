// CD music of both Windows programs through the multimedia control interface:
// the disc in the default CD drive, or without one the game folder's track
// files (engine/sound/mci_cd.h builds every command string).
#include <windows.h>
#include <mmsystem.h>

#include "engine/base/file_paths.h"
#include "engine/base/front_end.h"
#include "engine/base/platform_names.h"
#include "engine/sound/mci_cd.h"

namespace {
MciMusic music;

uint32_t SendMci(const char* command, char* reply, uint32_t replySize)
{
    return mciSendStringA(command, reply, replySize, nullptr);
}
}

int OpenCD()
{
    return static_cast<int>(MciOpenMusic(SendMci, &music, WorkingFolder() + kMusicFolder));
}

void PlatformPlayCDTrack(int track)
{
    MciPlayMusic(SendMci, &music, track);
}

bool PlatformTrackEnded()
{
    return MciMusicEnded(SendMci, music);
}

void StopCD()
{
    MciStopMusic(SendMci, &music);
}

void CloseCD()
{
    MciCloseMusic(SendMci, &music);
}
