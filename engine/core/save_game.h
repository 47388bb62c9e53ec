// Save and restore of a running game (F7 and F8). A save holds the engine's
// state (the current scene, every object's run-time state, the character's
// walk, the sliding panel, the display switches and the shake) and the
// game's own block (GameState), after a header with a format version, the
// size of what follows and its CRC-32. Ticks are kept relative to the moment
// of saving, so a restored game goes on with the time left on each picture
// and timed move. Texts on screen are not saved.
//
//   SaveGame / RestoreGame   the save file: written to a temporary file beside
//                            it and renamed into place; read and checked whole
//                            before anything of the running game changes
//   EncodeSave / RestoreSave the same in memory
//   OnSaveKey / OnRestoreKey the keys: the result printed and shown on screen
//   DrawSaveNotice           per frame: the last key's line, for two seconds
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum class SaveStatus {
    Done,          // saved, or restored
    Busy,          // refused: a script runs, or (saving) a dialogue is open
    Missing,       // no save file that can be read
    WriteFailed,   // not written; a previous save is left as it was
    Truncated,     // shorter than its header says
    Corrupt,       // its checksum or its contents do not hold
    Foreign,       // not a save of this game
    OtherVersion,  // a save of another format version
    OtherWorld,    // a save of this game made with another data set
};

constexpr uint32_t kSaveFormatVersion = 1;
constexpr size_t kSaveHeaderSize = 20;  // magic, version, payload size, checksum

SaveStatus SaveGame(const char* path);
SaveStatus RestoreGame(const char* path);
// The running game's save, header included.
std::vector<uint8_t> EncodeSave();
// A save of these payload bytes: the current header, with their size and checksum.
std::vector<uint8_t> WithSaveHeader(const uint8_t* payload, size_t size);
// Checks a save and, when it holds (Done), makes it the running game: an
// open dialogue is ended, the texts on screen cleared, hover and press
// forgotten. Any other status leaves the running game as it was.
SaveStatus RestoreSave(const uint8_t* bytes, size_t size);

void OnSaveKey();     // SaveGame of kSaveFileName, where OutputPath says
void OnRestoreKey();  // RestoreGame of the same file
void DrawSaveNotice();
void ResetSaveNotice();  // no line on screen
