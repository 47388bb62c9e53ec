// Shared by the fuzz targets.
//
//   FuzzFolder     the process's scratch folder, made once and entered
//   InputFile      writes the input bytes to a file of the scratch folder
//   FUZZ_CHECK     a property every input must keep: a failure is a finding
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A new scratch folder on first use, made the working directory; the same
// folder afterwards.
const std::string& FuzzFolder();
// Writes data to name inside FuzzFolder (entered); returns name.
const char* InputFile(const char* name, const uint8_t* data, size_t size);

// Prints the broken property and aborts, which libFuzzer reports with the input.
[[noreturn]] void FuzzFailure(const char* file, int line, const char* condition);
#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : FuzzFailure(__FILE__, __LINE__, #condition))
