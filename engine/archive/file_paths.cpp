/*
 * Checks names read from data files before they are used as paths, and provides the file helpers
 * used for writing output. IsContainedName rejects empty, absolute and colon names, any ".." part,
 * and parts that Windows would treat as devices or would alter; IsDeliverableName adds a message.
 * The writing helpers open a file without following a final symbolic link, report stream errors on
 * close and sync to disk. OutputPath switches to the user data folder when the working folder is
 * not writable.
 */
#include "engine/archive/file_paths.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
// True for a folder or file name that Windows gives to a device (CON, NUL,
// COM1...; with any extension) or silently changes (a trailing dot or blank):
// such a name would not reach the file it names there.
bool IsWindowsSpecialPart(const char* part, size_t length)
{
    // A trailing dot or blank counts only for parts longer than one character, so a lone "."
    // passes this test.
    if (length > 1 && (part[length - 1] == '.' || part[length - 1] == ' ')) {
        return true;
    }
    size_t base = 0;
    // base is the length before the first dot; for example, "con.txt" gives 3.
    while (base < length && part[base] != '.') {
        ++base;
    }
    char upper[5] = {};
    // Only a base of 3 or 4 characters can be a device name; upper holds at most 4 of them, so its
    // fifth byte stays the terminator.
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
    // This matches COM1 to COM9 and LPT1 to LPT9; a final digit of 0 is not matched.
    return base == 4 && (std::strncmp(upper, "COM", 3) == 0 || std::strncmp(upper, "LPT", 3) == 0) &&
           upper[3] >= '1' && upper[3] <= '9';
}
}

bool IsContainedName(const char* name)
{
    // These checks cover the whole name: a leading separator makes it absolute, and refusing any
    // colon also refuses drive letters.
    if (name[0] == '\0' || name[0] == '\\' || name[0] == '/' || std::strchr(name, ':') != nullptr) {
        return false;
    }
    const char* part = name;
    for (const char* p = name;; ++p) {
        // Both kinds of separator end a part; an empty part from a doubled separator has length 0
        // and passes.
        if (*p == '\0' || *p == '\\' || *p == '/') {
            const size_t length = static_cast<size_t>(p - part);
            if ((length == 2 && part[0] == '.' && part[1] == '.') ||
                IsWindowsSpecialPart(part, length)) {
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

FILE* CreateUnlinkedFile(const fs::path& path)
{
#ifdef _WIN32
    return std::fopen(path.string().c_str(), "wb");
#else
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, and O_TRUNC
    // empties an existing file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    FILE* f = ::fdopen(fd, "wb");
    // When fdopen fails, no FILE owns the descriptor, so it is closed here.
    if (f == nullptr) {
        ::close(fd);
    }
    return f;
#endif
}

int CloseWrittenFile(FILE* f)
{
    // The error flag is read before fclose releases the stream. A result of 1 means no write error
    // occurred and the close succeeded.
    const bool failed = std::ferror(f) != 0;
    return (std::fclose(f) == 0 && !failed) ? 1 : 0;
}

int SyncWrittenFile(FILE* f)
{
    // The stdio buffer must reach the descriptor before fsync or _commit can put it on disk.
    if (std::fflush(f) != 0) {
        return 0;
    }
#ifdef _WIN32
    return _commit(_fileno(f)) == 0 ? 1 : 0;
#else
    return ::fsync(::fileno(f)) == 0 ? 1 : 0;
#endif
}

fs::path TemporaryBeside(const fs::path& target)
{
    fs::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

std::string WorkingFolder()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // Both branches end with a separator, so callers can append a file name directly.
    return ec ? std::string(".") + static_cast<char>(fs::path::preferred_separator)
              : (cwd / "").string();
}

std::string ProgramFolder()
{
    std::error_code ec;
    // On a system without /proc, the error makes this fall back to the working folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? WorkingFolder() : (self.parent_path() / "").string();
}

std::string UserDataFolder()
{
#ifdef _WIN32
    return "";
#else
    // A relative XDG_DATA_HOME is invalid and ignored, as the variable's users agree.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        return (fs::path(data) / "vorlane" / "").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / "vorlane" / "").string();
    }
    return "";
#endif
}

std::string OutputPath(const char* name)
{
#ifndef _WIN32
    // Only when the working folder is not writable is the user data folder used; with no such
    // folder, the bare name is returned.
    if (::access(".", W_OK) != 0) {
        const std::string folder = UserDataFolder();
        if (!folder.empty()) {
            std::error_code ec;
            fs::create_directories(folder, ec);  // a failure shows when the file is written
            return folder + name;
        }
    }
#endif
    return name;
}
