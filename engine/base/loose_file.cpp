/*
 * Opens a path written with backslashes as a platform file; a null path gives null.
 */
#include "engine/base/loose_file.h"

#include "engine/base/os.h"

FILE* OpenLooseFile(const char* path, const char* mode)
{
    if (path == nullptr) {
        return nullptr;
    }
    return std::fopen(NativePath(path).c_str(), mode);
}
