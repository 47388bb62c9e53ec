// A full disk for the tests of failed writes (not on Windows, which has no
// file size limit).
#pragma once
#ifndef _WIN32
#include <cstddef>
#include <functional>
#include <string>

// Runs run while every write past limit bytes fails (EFBIG) instead of ending
// the process, as on a full disk; returns what it printed on standard output.
std::string OutputUnderFileSizeLimit(size_t limit, const std::function<void()>& run);
#endif
