// Diagnostics: the trace file with its memory reports, and the timing line
// drawn over every frame.
#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/base/os.h"

extern FILE* TraceFile;  // null when tracing is off
constexpr int kTimingLineSize = 256;
extern char TimingLineText[kTimingLineSize];  // the last timing line drawn

void OpenTrace();  // creates or truncates the trace file (where OutputPath says)
void CloseTrace();
void MemoryReport(const char* label);   // five lines to the trace file, if open
void DrawTimingLine(int32_t frameMs, int32_t averageMs);  // at (0, 0), over everything

// Writes the report for status (QueryMemoryStatus) to out: the five lines.
void WriteMemoryReport(FILE* out, const char* label, const MemoryStatus& status);
