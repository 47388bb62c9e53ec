// Loose files: the one place where a path written the Windows way (with
// backslashes, as the configuration and archive names keep it) is opened as a
// file of the platform (through NativePath, engine/base/os.h).
#pragma once
#include <cstdio>

// Opens NativePath (path) with the fopen mode. Null when it cannot be opened.
FILE* OpenLooseFile(const char* path, const char* mode);
