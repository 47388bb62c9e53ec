/*
 * Decides whether a relative name stays inside its folder, and replaces files whole.
 * IsContainedName splits a name at each slash or backslash and tests every part, refusing ".."
 * and, through IsWindowsReservedPart, device names and parts ending in a dot or blank;
 * IsDeliverableName adds a printed report. WriteThenRename writes a temporary file beside the
 * target, syncs and closes it, then renames it over the target, removing the temporary on any
 * failure. OutputPath moves a name into the user's data folder when the working folder cannot be
 * written.
 */
#include "engine/base/file_paths.h"

#include <cctype>
#include <cstring>
#include <system_error>

#include "engine/base/os.h"

namespace fs = std::filesystem;

namespace {
// True for a folder or file name that Windows gives to a device (CON, NUL,
// COM1...; with any extension) or silently changes (a trailing dot or blank):
// such a name would not reach the file it names there.
bool IsWindowsReservedPart(const char* part, size_t length)
{
    // A single "." passes, while ".." (length 2, last character a dot) and parts such as "a." or
    // "b " are refused here.
    if (length > 1 && (part[length - 1] == '.' || part[length - 1] == ' ')) {
        return true;
    }
    size_t base = 0;
    while (base < length && part[base] != '.') {
        ++base;
    }
    char upper[5] = {};
    // Only a base of three or four characters before the first dot can be a device: "aux.dat" has
    // base 3 and becomes "AUX", "com1.txt" has base 4 and becomes "COM1", and "CONFIG" has base 6
    // and passes.
    if (base < 3 || base > 4) {
        return false;
    }
    for (size_t i = 0; i < base; ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[i])));
    }
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (std::strcmp(upper, device) == 0) {
            return true;
        }
    }
    return base == 4 && (std::strncmp(upper, "COM", 3) == 0 || std::strncmp(upper, "LPT", 3) == 0) &&
           upper[3] >= '1' && upper[3] <= '9';
}
}

bool IsContainedName(const char* name)
{
    if (name[0] == '\0' || name[0] == '\\' || name[0] == '/' || std::strchr(name, ':') != nullptr) {
        return false;
    }
    const char* part = name;
    for (const char* p = name;; ++p) {
        if (*p == '\0' || *p == '\\' || *p == '/') {
            const size_t length = static_cast<size_t>(p - part);
            if ((length == 2 && part[0] == '.' && part[1] == '.') ||
                IsWindowsReservedPart(part, length)) {
                return false;
            }
            if (*p == '\0') {
                return true;
            }
            part = p + 1;
        }
    }
}

bool IsDeliverableName(const char* name)
{
    if (IsContainedName(name)) {
        return true;
    }
    std::printf("Pb nom de fichier hors de la livraison refuse (%s) \n", name);
    return false;
}

bool PassesThroughLink(const fs::path& root, const fs::path& relative)
{
    fs::path at = root;
    for (const fs::path& part : relative) {
        at /= part;
        std::error_code ec;
        // symlink_status does not follow the last component, so a link is seen even when its
        // target is missing.
        const fs::file_status status = fs::symlink_status(at, ec);
        if (fs::is_symlink(status)) {
            return true;
        }
        if (!fs::exists(status)) {
            return false;  // below a missing name nothing exists
        }
    }
    return false;
}

int CloseWrittenFile(FILE* f)
{
    // The error flag is read first because f cannot be examined once fclose has run.
    const bool failed = std::ferror(f) != 0;
    return (std::fclose(f) == 0 && !failed) ? 1 : 0;
}

bool RenameOver(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

WriteResult WriteThenRename(const fs::path& target, const std::function<bool(FILE*)>& write,
                            const RenameFunction& rename)
{
    fs::path temporary = target;
    temporary += ".tmp";
    FILE* f = CreateUnlinkedFile(temporary);
    if (f == nullptr) {
        return WriteResult::NotCreated;
    }
    bool ok = write(f);
    // The calls come before && ok so that the sync and the close run even after a failed write,
    // and the stream is closed in every case.
    ok = SyncWrittenFile(f) == 1 && ok;
    ok = CloseWrittenFile(f) == 1 && ok;
    // The previous target stays whole until this moment.
    if (ok && rename(temporary, target)) {
        return WriteResult::Renamed;
    }
    std::error_code ec;
    fs::remove(temporary, ec);
    return WriteResult::Failed;
}

std::string WorkingFolder()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // When the working directory cannot be read the result is "." plus the platform's separator;
    // otherwise appending an empty name adds the trailing separator.
    return ec ? std::string(".") + static_cast<char>(fs::path::preferred_separator)
              : (cwd / "").string();
}

std::string OutputPath(const char* name)
{
    if (!IsFolderWritable(".")) {
        const std::string folder = UserDataFolder();
        if (!folder.empty()) {
            std::error_code ec;
            fs::create_directories(folder, ec);  // a failure shows when the file is written
            return folder + fs::path(name).filename().string();
        }
    }
    return name;
}
