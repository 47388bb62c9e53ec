// The tool's command line on arbitrary arguments (an input's zero bytes
// separate them): -H anywhere asks for the usage; a value over 255 characters
// refuses the whole line and names that argument; otherwise every setting is
// a terminated value without blanks taken from an argument (or its default),
// and a command is set only when its option was given.
#include <cstring>

#include "command_lines.h"
#include "fuzz_support.h"
#include "tools/tool_options.h"

namespace {
bool AnyArgumentStartsWith(const Arguments& a, const char* prefix)
{
    for (int i = 1; i < a.argc(); ++i) {
        if (std::strncmp(a.argv[i], prefix, std::strlen(prefix)) == 0) {
            return true;
        }
    }
    return false;
}

bool AnyArgumentIs(const Arguments& a, const char* word)
{
    for (int i = 1; i < a.argc(); ++i) {
        if (std::strcmp(a.argv[i], word) == 0) {
            return true;
        }
    }
    return false;
}

// A setting is its default or a part of some argument, without blanks.
void CheckSetting(const Arguments& a, const char* setting, const char* byDefault)
{
    FUZZ_CHECK(std::memchr(setting, '\0', kToolSettingSize) != nullptr);
    FUZZ_CHECK(std::strchr(setting, ' ') == nullptr);
    if (std::strcmp(setting, byDefault) == 0) {
        return;
    }
    bool found = false;
    for (int i = 1; i < a.argc() && !found; ++i) {
        found = std::strstr(a.argv[i], setting) != nullptr;
    }
    FUZZ_CHECK(found);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Arguments a = SplitArguments("vorlane_utils", data, size);
    ToolSettings s;
    const ToolSettings defaults;
    const char* tooLong = nullptr;
    const ToolCommandLine result = ParseToolCommandLine(a.argc(), a.argv.data(), &s, &tooLong);
    FUZZ_CHECK((result == ToolCommandLine::Usage) == (a.argc() < 2 || AnyArgumentIs(a, "-H")));
    if (result == ToolCommandLine::TooLong) {
        FUZZ_CHECK(tooLong != nullptr && std::strcspn(tooLong, " ") > kToolSettingSize - 1);
        return 0;
    }
    FUZZ_CHECK(tooLong == nullptr);
    if (result == ToolCommandLine::Usage) {
        return 0;
    }
    CheckSetting(a, s.configPath, defaults.configPath);
    CheckSetting(a, s.headerPath, defaults.headerPath);
    CheckSetting(a, s.archivePath, defaults.archivePath);
    CheckSetting(a, s.listPath, defaults.listPath);
    FUZZ_CHECK(s.header == AnyArgumentStartsWith(a, "-GH"));
    FUZZ_CHECK(s.compact == AnyArgumentStartsWith(a, "-GR"));
    FUZZ_CHECK(s.tree == AnyArgumentStartsWith(a, "-GD"));
    FUZZ_CHECK(s.extract == AnyArgumentStartsWith(a, "-GX"));
    return 0;
}
