// File and program names the programs read and write, decided once here; some
// differ by platform.
#pragma once

#ifdef _WIN32
constexpr const char* kTraceFileName = "\\vorlane.tra";  // root of the current drive
#else
constexpr const char* kTraceFileName = "vorlane.tra";    // the working directory
#endif

// The save file of F7 and F8, and the resource archive the game reads at
// start and F1 writes, in the working directory (the game folder the launch
// scripts start in). The game writes the save, the trace file and F1's
// archive where OutputPath says: the user's own folder when the game folder
// cannot be written.
constexpr const char* kSaveFileName = "vorlane.sav";
constexpr const char* kArchiveFileName = "vorlane.cre";

// The deliveries' base files: the game program and its two launch files (one
// windowed, one full screen), copied beside the configuration file.
// kDeliverySourceDir is the folder every copy comes from; null means: the
// program from the running program's folder, everything else from the working
// directory (the game folder the data is read from). kMusicFolder, when not
// null, is the game folder's folder of CD audio tracks, delivered as well.
#ifdef _WIN32
constexpr const char* kProgramFileName = "vorlane.exe";
constexpr const char* kLaunchWindowedName = "go_fenetre.bat";
constexpr const char* kLaunchFullscreenName = "go_fullscreen.bat";
constexpr const char* kDeliverySourceDir = "e:\\Vorlane\\";
constexpr const char* kMusicFolder = nullptr;  // music comes from the game CD
#else
constexpr const char* kProgramFileName = "vorlane_sdl";
// Shell scripts that point SDL12COMPAT_FAKE_CDROM_PATH at the delivery's cd
// folder and start the game in a window or (with -D) full screen.
constexpr const char* kLaunchWindowedName = "go_fenetre.sh";
constexpr const char* kLaunchFullscreenName = "go_fullscreen.sh";
constexpr const char* kDeliverySourceDir = nullptr;
constexpr const char* kMusicFolder = "cd";  // trackNN.mp3 files standing in for the CD
#endif
