// Paths of files the deliveries and the game write or copy: names that stay
// inside their folder, checked closing of written files, the folders copies
// come from, and where the game writes its own files.
//
//   IsContainedName   true for a relative name that stays inside its folder
//   IsDeliverableName IsContainedName, reporting a refused name
//   CreateUnlinkedFile creates a file for writing, never through a symbolic link
//   CloseWrittenFile  closes a written stream: 1 when every write succeeded
//   SyncWrittenFile   puts a written stream's data on the disk before a rename
//   TemporaryBeside   where a file is written before it is renamed into place
//   ProgramFolder     the folder of the running program, with a trailing "/"
//   WorkingFolder     the working directory, with a trailing "/"
//   UserDataFolder    the user's own folder for the game's files
//   OutputPath        where the game writes its save, trace file or F1's archive
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

// True when name is not empty, does not begin with a slash or backslash, holds
// no ":" (drive letter or stream) and has no ".." component, and none of its
// parts is a Windows device name (CON, NUL, COM1...) or ends in a dot or blank
// (the data is Windows-shaped: such names are refused on every platform).
bool IsContainedName(const char* name);
// IsContainedName for a name a delivery copies or packs; a refused name is
// reported on standard output.
bool IsDeliverableName(const char* name);
// Opens path for binary writing, creating or truncating it, but fails when its
// last component is a symbolic link (dangling or not) instead of following it.
FILE* CreateUnlinkedFile(const std::filesystem::path& path);
// Closes f; returns 1 when no write failed and the close succeeded, else 0.
int CloseWrittenFile(FILE* f);
// Flushes f and has the system write its data to the disk, so that a file
// renamed over another one afterwards is whole even after a power cut.
// Returns 1, or 0 when that failed.
int SyncWrittenFile(FILE* f);
// target with ".tmp" added: the file written whole before it is renamed over
// target, so that a failure leaves the previous target as it was.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target);
// Absolute folders ending with a separator; the working folder when the
// program's own folder cannot be found.
std::string ProgramFolder();
std::string WorkingFolder();
// The user's own folder for the game's files, with a trailing "/":
// $XDG_DATA_HOME/vorlane/ when that variable holds an absolute path, else
// $HOME/.local/share/vorlane/; "" when neither is set, and on Windows.
std::string UserDataFolder();
// Where the game writes the file name (a name in the working folder): name
// itself when the working folder can be written, as in a delivery or the
// build's game folder; otherwise the same name in UserDataFolder, which is
// created (an installed game's data folder belongs to the system). Name alone
// on Windows, and when there is no user's folder.
std::string OutputPath(const char* name);
