// A small game folder for the delivery tests: a configuration in canonical
// layout, media files with binary content, launch files and music tracks.
#pragma once
#include <map>
#include <string>
#include <vector>

// The configuration as the writer lays it out (byte-exact round trip).
extern const char kFixtureConfig[];

// What the two launch files hold: a line both command interpreters run.
extern const char kWindowedLaunch[];
extern const char kFullscreenLaunch[];

// Media paths (backslashes, as the configuration names them) and their bytes.
const std::map<std::string, std::string>& FixtureMedia();

// Makes a new game folder, enters it and returns its path. It holds
// vorlane.dat, the media, the two launch files and the music folder's tracks.
// It is a scratch folder, except where the deliveries copy their base files
// from a fixed folder (e:\Vorlane\ on Windows): there it is that folder, which
// must not exist before this program made it (the test runner maps the drive
// to an empty scratch folder), so that a real game's folder is never touched.
std::string MakeGameFolder();
// The base files every delivery copies, in its order, named as it names them.
std::vector<std::string> BaseFileNames();
// Bytes of the loose file named with backslashes, relative to the working directory.
std::string ReadGameFile(const std::string& windowsPath);
// Empties the three tables.
void ResetWorld();
// Loads the fixture world from the working directory's vorlane.dat.
void LoadGameFolder();
