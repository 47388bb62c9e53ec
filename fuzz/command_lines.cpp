/*
 * SplitArguments builds an argv-style array: the program name, then each zero-separated piece of
 * the input, with pointers into the words vector and a trailing null. CheckGameOptions reads the
 * globals the game's parsers leave and aborts through FUZZ_CHECK on any out-of-range value.
 */
#include "command_lines.h"

#include <cstring>

#include "engine/base/clock.h"
#include "engine/core/startup.h"
#include "engine/render/screen.h"
#include "engine/world/ressource.h"
#include "fuzz_support.h"

Arguments SplitArguments(const char* program, const uint8_t* data, size_t size)
{
    Arguments a;
    a.words.emplace_back(program);
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            a.words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    // The last word is pushed even when empty, so n zero bytes give n+1 arguments and an empty
    // input gives one empty argument.
    a.words.push_back(word);
    for (std::string& w : a.words) {
        a.argv.push_back(w.data());
    }
    a.argv.push_back(nullptr);
    return a;
}

void CheckGameOptions()
{
    FUZZ_CHECK(std::memchr(ConfigFileName, '\0', kConfigFileNameSize) != nullptr);
    FUZZ_CHECK(std::strchr(ConfigFileName, ' ') == nullptr);
    FUZZ_CHECK(language == 0 || language == 1);
    FUZZ_CHECK(pollMouse == 0 || pollMouse == 1);
    FUZZ_CHECK(windowScale == 0 || windowScale == kScaleToFit ||
               (windowScale >= 1 && windowScale <= kMaxWindowScale));
    FUZZ_CHECK(GetFrameRate() <= kMaxFrameRate);
}
