// The DirectDraw game's command line, one string searched for its options,
// on arbitrary bytes up to the first zero: every option stays in its range.
#include <string>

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
    const std::string line(reinterpret_cast<const char*>(data), size);
    ParseWinCommandLine(line.c_str());
    CheckGameOptions();
    return 0;
}
