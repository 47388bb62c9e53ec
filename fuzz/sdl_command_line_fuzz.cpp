// The SDL game's command line on arbitrary arguments (an input's zero bytes
// separate them): its three passes leave every option in its range and only
// known video flags set.
#include "command_lines.h"
#include "engine/core/startup.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzFolder();  // -T writes its trace file here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetRunState();
    Arguments a = SplitArguments("vorlane_sdl", data, size);
    ParseCommandLine(a.argc(), a.argv.data());
    ParseAddedOptions(a.argc(), a.argv.data());
    const uint32_t flags = ParseVideoOptions(a.argc(), a.argv.data());
    FUZZ_CHECK((flags & kVideoHwSurface) != 0);
    FUZZ_CHECK((flags & ~(kVideoHwSurface | kVideoHwPalette | kVideoFullscreen)) == 0);
    CheckGameOptions();
    return 0;
}
