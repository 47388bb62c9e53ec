// File and program names the programs read and write, decided once here. The
// names that differ by platform are defined by the platform's file
// (engine/base/os_posix.cpp, engine/base/os_windows.cpp).
#pragma once

// The game's name as its windows show it: the SDL window's title and the
// DirectDraw game's message boxes.
constexpr const char* kGameTitle = "Vorlane";

// The trace file of -T: at the root of the current drive on Windows, in the
// working directory elsewhere.
extern const char* const kTraceFileName;

// The save file of F7 and F8, and the resource archive the game reads at
// start and F1 writes, in the working directory (the game folder the launch
// scripts start in). The game writes the save, the trace file and F1's
// archive where OutputPath says: the user's own folder when the game folder
// cannot be written.
constexpr const char* kSaveFileName = "vorlane.sav";
constexpr const char* kArchiveFileName = "vorlane.cre";

// The deliveries' base files: the game program and its two launch files (one
// windowed, one full screen), copied beside the configuration file. On Linux
// the launch files are shell scripts that point SDL12COMPAT_FAKE_CDROM_PATH at
// the delivery's cd folder and start the game in a window or (with -D) full
// screen.
extern const char* const kProgramFileName;
extern const char* const kLaunchWindowedName;
extern const char* const kLaunchFullscreenName;
// The folder every copy of a delivery comes from; null means: the program from
// the running program's folder, everything else from the working directory
// (the game folder the data is read from).
extern const char* const kDeliverySourceDir;
// The game folder's folder of CD audio tracks (trackNN.mp3 files standing in
// for the CD), delivered as well. The Windows programs play them when no disc
// opens; on Linux the launch scripts give the folder to SDL's stand-in drive.
constexpr const char* kMusicFolder = "cd";
