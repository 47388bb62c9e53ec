// The browser's CD music: the page's audio element (front_web/page/page.js)
// streams the track's file, cd/trackNN.mp3 beside the page (track01 is the
// disc's first track), and its state stands for the drive's.
#include <emscripten.h>

#include "engine/base/front_end.h"

namespace {
bool started = false;  // a track was started and not stopped since
}

int OpenCD()
{
    return 0;
}

void PlatformPlayCDTrack(int track)
{
    started = EM_ASM_INT({ return Module.music.play($0); }, track) != 0;
}

bool PlatformTrackEnded()
{
    return started && EM_ASM_INT({ return Module.music.ended(); }) != 0;
}

void StopCD()
{
    started = false;
    EM_ASM({ Module.music.stop(); });
}

void CloseCD()
{
    StopCD();
}
