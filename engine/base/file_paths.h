// Paths of files the deliveries and the game write or copy: names that stay
// inside their folder, checked closing of written files, the one way a file
// that matters is replaced (written beside it, then renamed), and where the
// game writes its own files.
//
//   IsContainedName   true for a relative name that stays inside its folder
//   IsDeliverableName IsContainedName, reporting a refused name
//   PassesThroughLink whether a path below a folder is or crosses a symbolic link
//   CloseWrittenFile  closes a written stream: 1 when every write succeeded
//   WriteThenRename   writes a file whole beside its target, then renames it over
//   WorkingFolder     the working directory, with a trailing "/"
//   OutputPath        where the game writes its save, trace file or F1's archive
#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

// True when name is not empty, does not begin with a slash or backslash, holds
// no ":" (drive letter or stream) and has no ".." component, and none of its
// parts is a Windows device name (CON, NUL, COM1...) or ends in a dot or blank
// (the data is Windows-shaped: such names are refused on every platform).
bool IsContainedName(const char* name);
// IsContainedName for a name a delivery copies or packs; a refused name is
// reported on standard output.
bool IsDeliverableName(const char* name);
// True when root/relative, or a folder on the way to it below root, is a
// symbolic link, whether or not it points anywhere (root itself may be one).
bool PassesThroughLink(const std::filesystem::path& root, const std::filesystem::path& relative);
// Closes f; returns 1 when no write failed and the close succeeded, else 0.
int CloseWrittenFile(FILE* f);

enum class WriteResult {
    Renamed,     // target now holds what was written
    NotCreated,  // the temporary file could not be created (nothing was written)
    Failed,      // a write, the sync or the rename failed; target is as it was
};
// Renames from over to; true when done.
using RenameFunction = std::function<bool(const std::filesystem::path& from,
                                          const std::filesystem::path& to)>;
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Replaces target whole or not at all: write fills a temporary file beside
// target (its name with ".tmp" added), made by CreateUnlinkedFile (a stale
// file or link of that name is removed, never written through); when write
// returns true and every write succeeded, the file is synced to the disk,
// closed and renamed over target by rename, which replaces a link at target
// rather than following it. On a failure the temporary file is removed; a
// folder of its name is left alone (NotCreated).
WriteResult WriteThenRename(const std::filesystem::path& target,
                            const std::function<bool(FILE*)>& write,
                            const RenameFunction& rename = RenameOver);

// The working directory with a trailing separator.
std::string WorkingFolder();
// Where the game writes the file name (a name in the working folder): name
// itself when the working folder can be written, as in a delivery or the
// build's game folder; otherwise the same name in UserDataFolder, which is
// created (an installed game's data folder belongs to the system). A name at
// the drive's root (the Windows trace file) goes there by its file name. Name
// alone when there is no user's folder.
std::string OutputPath(const char* name);
