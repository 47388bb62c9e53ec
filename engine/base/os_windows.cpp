// The operating system's part on Windows.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

// Only what this file calls: the window and drawing names would clash with the engine's.
#define WIN32_LEAN_AND_MEAN
#define NOUSER
#define NOGDI
#include <windows.h>

#include <string>

#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"

namespace fs = std::filesystem;

const char* const kTraceFileName = "\\vorlane.tra";  // root of the current drive
const char* const kProgramFileName = "vorlane.exe";
const char* const kLaunchWindowedName = "go_fenetre.bat";
const char* const kLaunchFullscreenName = "go_fullscreen.bat";
const char* const kDeliverySourceDir = "e:\\Vorlane\\";

std::string NativePath(const std::string& path)
{
    return path;
}

FILE* CreateUnlinkedFile(const fs::path& path)
{
    DeleteFileW(path.c_str());  // a file or a link itself, never a folder
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    FILE* f = _fdopen(fd, "wb");
    if (f == nullptr) {
        _close(fd);
    }
    return f;
}

FILE* OpenRegularFile(const fs::path& path)
{
    FILE* f = _wfopen(path.c_str(), L"rb");
    struct _stat64 st;
    if (f != nullptr && (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

void CopyPermissions(const fs::path&, FILE*) {}

int SyncWrittenFile(FILE* f)
{
    if (std::fflush(f) != 0) {
        return 0;
    }
    return _commit(_fileno(f)) == 0 ? 1 : 0;
}

int64_t StreamSize(FILE* f)
{
    const bool atEnd = _fseeki64(f, 0, SEEK_END) == 0;
    const int64_t size = atEnd ? _ftelli64(f) : -1;
    std::rewind(f);
    return size < 0 ? 0 : size;
}

std::string ProgramFolder()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        return WorkingFolder();
    }
    return (fs::path(path).parent_path() / "").string();
}

std::string UserDataFolder()
{
    // The user's roaming application data folder, which Windows names in the
    // environment of every user's process.
    char appData[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("APPDATA", appData, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        return "";
    }
    std::string folder(appData, n);
    if (folder.back() != '\\') {
        folder += '\\';
    }
    return folder + "Vorlane\\";
}

bool IsFolderWritable(const char* folder)
{
    // The read-only attribute says nothing about a folder, and the access
    // rights (those of Program Files for an ordinary user) are only known by
    // trying: a file of a name no one else uses, created and deleted on close.
    const std::string probe = std::string(folder) + "\\vorlane." +
                              std::to_string(GetCurrentProcessId()) + "." +
                              std::to_string(GetTickCount()) + ".tmp";
    const HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(h);
    return true;
}

MemoryStatus QueryMemoryStatus()
{
    MemoryStatus s = {};
    MEMORYSTATUS m;
    GlobalMemoryStatus(&m);
    s.load = m.dwMemoryLoad;
    s.totalPhys = m.dwTotalPhys;
    s.availPhys = m.dwAvailPhys;
    s.totalPageFile = m.dwTotalPageFile;
    s.availPageFile = m.dwAvailPageFile;
    s.totalVirtual = m.dwTotalVirtual;
    s.availVirtual = m.dwAvailVirtual;
    return s;
}
