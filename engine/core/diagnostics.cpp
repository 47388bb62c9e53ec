/*
 * Keeps an optional trace file for memory reports and draws the timing line over each frame.
 * OpenTrace opens the file where OutputPath says. MemoryReport appends its five lines only while
 * the file is open. CloseTrace closes the file and clears the pointer, so later reports are
 * skipped. DrawTimingLine formats the frame time and the average into the shared TimingLineText
 * buffer and draws it at the screen origin.
 */
#include "engine/core/diagnostics.h"

#include <string>

#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"
#include "engine/world/text.h"

FILE* TraceFile = nullptr;

void OpenTrace()
{
    // An earlier handle is closed first, so calling OpenTrace again truncates the file without
    // leaking a handle.
    if (TraceFile != nullptr) {
        std::fclose(TraceFile);
    }
    const std::string path = OutputPath(kTraceFileName);
    TraceFile = std::fopen(path.c_str(), "wb");  // the same bytes on every platform
    if (TraceFile != nullptr && path != kTraceFileName) {
        std::printf("Trace file: %s\n", path.c_str());  // not in the game folder
    }
}

void CloseTrace()
{
    if (TraceFile != nullptr) {
        std::fclose(TraceFile);
        TraceFile = nullptr;
    }
}

namespace {
// Shifting right by 20 divides by 1048576 and truncates: 3145727 bytes gives 2.
int Mebibytes(uint64_t bytes)
{
    return static_cast<int>(bytes >> 20);
}
}

void WriteMemoryReport(FILE* out, const char* label, const MemoryStatus& s)
{
    std::fprintf(out, "----> Bilan m\xe9moire %s ---\n", label);
    std::fprintf(out, "MemoryLoad=%d%%\n", static_cast<int>(s.load));
    std::fprintf(out, "FreePhys      =%d / %d Mo\n", Mebibytes(s.availPhys), Mebibytes(s.totalPhys));
    std::fprintf(out, "FreePageFile  =%d / %d Mo\n", Mebibytes(s.availPageFile),
                 Mebibytes(s.totalPageFile));
    std::fprintf(out, "FreeVirtual   =%d / %d Mo\n", Mebibytes(s.availVirtual),
                 Mebibytes(s.totalVirtual));
}

void MemoryReport(const char* label)
{
    if (TraceFile != nullptr) {
        WriteMemoryReport(TraceFile, label, QueryMemoryStatus());
        // Flushing after each report puts the lines on disk even when CloseTrace is never reached.
        std::fflush(TraceFile);
    }
}

char TimingLineText[kTimingLineSize];

void DrawTimingLine(int32_t frameMs, int32_t averageMs)
{
    // A zero time is raised to 1 so that the divisions below never divide by zero; a frameMs of 20
    // gives f=600/20=30.
    int32_t f = frameMs != 0 ? frameMs : 1;
    int32_t a = averageMs != 0 ? averageMs : 1;
    int n = std::snprintf(TimingLineText, sizeof TimingLineText, "Aff=%dms (moy=%d) f=%d (moy=%d)",
                          static_cast<int>(f), static_cast<int>(a), static_cast<int>(600 / f),
                          static_cast<int>(600 / a));
    DrawText(TimingLineText, n, 0, 0, 0);
}
