// Shared by the command-line fuzz targets.
//
//   SplitArguments     splits an input at its zero bytes into a program's
//                      arguments, after the program's name
//   CheckGameOptions   what the game's options may have become
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Arguments {
    std::vector<std::string> words;
    std::vector<char*> argv;  // argc entries and a null, into words
    int argc() const { return static_cast<int>(argv.size()) - 1; }
};
Arguments SplitArguments(const char* program, const uint8_t* data, size_t size);

// The options the game's parsers set stay in their ranges: a terminated
// configuration name of at most 254 characters, a language, a window scale
// and a frame rate that the options allow.
void CheckGameOptions();
