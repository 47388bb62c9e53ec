// The operating system's part on Linux and other POSIX systems (the memory
// figures aside: os_linux.cpp, os_browser.cpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"

namespace fs = std::filesystem;

const char* const kTraceFileName = "vorlane.tra";  // the working directory
const char* const kProgramFileName = "vorlane_sdl";
const char* const kLaunchWindowedName = "go_fenetre.sh";
const char* const kLaunchFullscreenName = "go_fullscreen.sh";
const char* const kDeliverySourceDir = nullptr;

std::string NativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

namespace {
// When fdopen fails the descriptor is closed here, so a caller that gets null has nothing left to
// close.
FILE* StreamOf(int fd, const char* mode)
{
    FILE* f = ::fdopen(fd, mode);
    if (f == nullptr) {
        ::close(fd);
    }
    return f;
}
}

FILE* CreateUnlinkedFile(const fs::path& path)
{
    ::unlink(path.c_str());  // a link itself, never its target; a folder stays
    // O_EXCL fails when anything is at the name, so the unlink above first clears a stale file or
    // link; a folder survives the unlink and makes this open fail, and a name planted in between
    // is refused by O_EXCL and O_NOFOLLOW rather than followed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd < 0 ? nullptr : StreamOf(fd, "wb");
}

FILE* OpenRegularFile(const fs::path& path)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st;
    // Once the file is known to be regular, setting the flags to 0 clears O_NONBLOCK so that later
    // reads wait for data as usual.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    return StreamOf(fd, "rb");
}

void CopyPermissions(const fs::path& source, FILE* f)
{
    struct stat st;
    // Only the read, write and execute bits of owner, group and others are copied.
    if (::stat(source.c_str(), &st) == 0) {
        ::fchmod(::fileno(f), st.st_mode & 0777);
    }
}

int SyncWrittenFile(FILE* f)
{
    // The flush comes first because fsync only reaches data already handed to the system.
    if (std::fflush(f) != 0) {
        return 0;
    }
    return ::fsync(::fileno(f)) == 0 ? 1 : 0;
}

int64_t StreamSize(FILE* f)
{
    // A failed seek gives -1, which is returned as 0; the stream is rewound either way.
    const bool atEnd = fseeko(f, 0, SEEK_END) == 0;
    const int64_t size = atEnd ? static_cast<int64_t>(ftello(f)) : -1;
    std::rewind(f);
    return size < 0 ? 0 : size;
}

std::string ProgramFolder()
{
    std::error_code ec;
    // On Linux /proc/self/exe links to the running program; when it cannot be read the working
    // folder stands in.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? WorkingFolder() : (self.parent_path() / "").string();
}

std::string UserDataFolder()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the variable's users agree.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        return (fs::path(data) / "vorlane" / "").string();
    }
    const char* home = std::getenv("HOME");
    // An empty HOME is treated like an unset one.
    if (home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / "vorlane" / "").string();
    }
    return "";
}

bool IsFolderWritable(const char* folder)
{
    return ::access(folder, W_OK) == 0;
}
