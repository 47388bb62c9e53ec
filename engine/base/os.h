// What the engine asks of the operating system. engine/base/os_posix.cpp and
// engine/base/os_windows.cpp define it; CMake builds the one of the target.
//
//   NativePath          a path written with backslashes as the system's path
//   CreateUnlinkedFile  creates a new file for writing, never through a link
//   OpenRegularFile     opens a regular file for reading, never a FIFO or device
//   CopyPermissions     gives a written file the permissions of another
//   SyncWrittenFile     puts a written stream's data on the disk before a rename
//   StreamSize          the size of an open file, in 64 bits
//   ProgramFolder       the folder of the running program
//   UserDataFolder      the user's own folder for the game's files
//   IsFolderWritable    whether a folder can be written
//   QueryMemoryStatus   the machine's memory figures
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// On POSIX systems each backslash becomes a slash; on Windows the path is
// unchanged.
std::string NativePath(const std::string& path);
// Creates path as a new file for binary writing. Whatever file or link is at
// that name (never a folder) is removed first and the file is created
// exclusively, so a symbolic link, a hard link or a FIFO there is neither
// followed, written through nor opened. Null when it cannot be created (a
// folder of that name, or a name planted again in between).
FILE* CreateUnlinkedFile(const std::filesystem::path& path);
// Opens path for binary reading when it is a regular file (a link to one is
// followed); null for a folder, a FIFO or a device, without waiting on them.
FILE* OpenRegularFile(const std::filesystem::path& path);
// Gives the file written through f the permission bits of source (its
// execute bits for a program or a launch script); nothing on Windows.
void CopyPermissions(const std::filesystem::path& source, FILE* f);
// Flushes f and has the system write its data to the disk, so that a file
// renamed over another one afterwards is whole even after a power cut.
// Returns 1, or 0 when that failed.
int SyncWrittenFile(FILE* f);
// The size of the file f is open on (0 when unknown); f is rewound. A long has
// only 32 bits on Windows, where ftell fails past 2 GiB.
int64_t StreamSize(FILE* f);
// The absolute folder of the running program with a trailing separator; the
// working folder when it cannot be found.
std::string ProgramFolder();
// The user's own folder for the game's files, with a trailing separator:
// $XDG_DATA_HOME/vorlane/ when that variable holds an absolute path, else
// $HOME/.local/share/vorlane/; "" when neither is set. On Windows the
// application data folder's Vorlane\ (%APPDATA%\Vorlane\).
std::string UserDataFolder();
// True when files can be created in folder (on Windows, tried with a file
// created and deleted, since only that tells the folder's access rights).
bool IsFolderWritable(const char* folder);

// The machine's memory figures, in bytes. On Linux physical memory and swap
// come from the kernel; the "virtual" pair is physical plus swap, the memory
// the system can commit. In a browser they describe the program's heap.
struct MemoryStatus {
    uint32_t load;  // percent
    uint64_t totalPhys, availPhys;
    uint64_t totalPageFile, availPageFile;
    uint64_t totalVirtual, availVirtual;
};
MemoryStatus QueryMemoryStatus();
