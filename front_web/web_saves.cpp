// The browser's end and its saves: the game folder, which the page loads
// read-only, leaves the save to the user's folder (XDG_DATA_HOME), which the
// page mounts on the browser's storage (IDBFS) and fills before the game
// starts; after the save key it is written back there, so it outlasts a reload.
#include <emscripten.h>

#include "engine/base/front_end.h"
#include "front_sdl/sdl_front.h"
#include "front_web/web_front.h"

void KeepSaves()
{
    EM_ASM({ Module.keepSaves(); });
}

void EndWeb()
{
    StopCD();
    EM_ASM({ Module.gameEnded(); });
}
