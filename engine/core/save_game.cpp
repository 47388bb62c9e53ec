// The save file and the two keys: writing through a temporary file, reading
// the whole file before it is checked, and the result as a printed message
// and a short line on screen in the game's language.
#include "engine/core/save_game.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"
#include "engine/script/dialogue.h"
#include "engine/script/primitives.h"
#include "engine/world/ressource.h"
#include "engine/world/text.h"

namespace {
// The cap on what ReadSaveFile keeps: 16 << 20 is 16,777,216 bytes, and a larger file is answered
// Foreign without reading it to its end.
constexpr size_t kMaxSaveSize = 16u << 20;  // far above any save of a full world
constexpr uint32_t kNoticeMs = 2000;
constexpr int32_t kNoticeX = 8;
constexpr int32_t kNoticeY = 30;  // below the timing line

// The line DrawSaveNotice draws, or null when none is shown; it is only ever set to a ScreenLine
// literal, so it stays valid after the key's call returns.
const char* noticeText = nullptr;
// Measured once in ShowNotice, so each frame draws without measuring again.
int32_t noticeLength = 0;
uint32_t noticeStart = 0;

void ShowNotice(const char* text)
{
    noticeText = text;
    noticeLength = static_cast<int32_t>(std::strlen(text));
    noticeStart = GetTicks();
}

// The line shown on screen, English then French.
const char* ScreenLine(bool saving, SaveStatus status)
{
    // Any language value other than 1 gives the French text.
    const bool english = language == 1;
    switch (status) {
    case SaveStatus::Done:
        if (saving) {
            return english ? "Game saved" : "Partie sauvegard\xe9" "e";
        }
        return english ? "Game restored" : "Partie restaur\xe9" "e";
    case SaveStatus::Busy:
        if (saving) {
            return english ? "No saving during a scene or a conversation"
                           : "Pas de sauvegarde pendant une sc\xe8" "ne ou une conversation";
        }
        return english ? "No restoring during a scene" : "Pas de reprise pendant une sc\xe8" "ne";
    case SaveStatus::Missing:
        return english ? "No saved game" : "Aucune partie sauvegard\xe9" "e";
    case SaveStatus::WriteFailed:
        return english ? "The game could not be saved" : "La partie n'a pas pu \xea" "tre sauvegard\xe9" "e";
    case SaveStatus::Truncated:
    // Truncated and Corrupt share one screen line, as do Foreign and OtherWorld; only the printed
    // message tells them apart.
    case SaveStatus::Corrupt:
        return english ? "The saved game is damaged" : "La sauvegarde est endommag\xe9" "e";
    case SaveStatus::Foreign:
    case SaveStatus::OtherWorld:
        return english ? "Not a saved game of this game" : "Ce n'est pas une sauvegarde de ce jeu";
    case SaveStatus::OtherVersion:
        return english ? "The saved game is of another version"
                       : "La sauvegarde est d'une autre version";
    }
    return "";
}

// The message printed on standard output, with the file's name.
void PrintResult(bool saving, SaveStatus status, const char* path)
{
    switch (status) {
    case SaveStatus::Done:
        std::printf(saving ? "Game saved in %s\n" : "Game restored from %s\n", path);
        break;
    case SaveStatus::Busy:
        std::printf(saving ? "Not saved: a script is running or a conversation is open\n"
                           : "Not restored: a script is running\n");
        break;
    case SaveStatus::Missing:
        std::printf("No saved game to restore: %s cannot be read\n", path);
        break;
    case SaveStatus::WriteFailed:
        std::printf("The game could not be saved in %s; a previous save there is kept\n", path);
        break;
    case SaveStatus::Truncated:
        std::printf("%s is cut short: the game goes on unchanged\n", path);
        break;
    case SaveStatus::Corrupt:
        std::printf("%s is damaged (its checksum or its contents do not hold): the game goes on "
                    "unchanged\n", path);
        break;
    case SaveStatus::Foreign:
        std::printf("%s is not a save of this game: the game goes on unchanged\n", path);
        break;
    case SaveStatus::OtherVersion:
        // The version printed is the one this build writes, not the one in the file.
        std::printf("%s was saved in another format than version %u: the game goes on unchanged\n",
                    path, static_cast<unsigned>(kSaveFormatVersion));
        break;
    case SaveStatus::OtherWorld:
        std::printf("%s was saved with another data set of the game: the game goes on unchanged\n",
                    path);
        break;
    }
    std::fflush(stdout);
}

// Prints first, then replaces any line still on screen with this result's line and restarts its
// time.
void Report(bool saving, SaveStatus status, const char* path)
{
    PrintResult(saving, status, path);
    ShowNotice(ScreenLine(saving, status));
}

// The whole file into bytes: Missing when it is not a regular file that can
// be read, Foreign when it is too large to be a save.
SaveStatus ReadSaveFile(const char* path, std::vector<uint8_t>* bytes)
{
    FILE* f = OpenRegularFile(path);  // a FIFO or a device would block or never end
    if (f == nullptr) {
        return SaveStatus::Missing;
    }
    uint8_t chunk[1 << 16];
    size_t n = 0;
    // Reads 64 KiB chunks only while at most kMaxSaveSize bytes are held. A file of exactly
    // 16,777,216 bytes fills 256 chunks, the next fread returns 0, and the result is Done; one
    // byte more is taken by a 257th read, passes the cap and gives Foreign.
    while (bytes->size() <= kMaxSaveSize && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes->insert(bytes->end(), chunk, chunk + n);
    }
    // A read error is checked before closing and is answered like an unreadable file.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        return SaveStatus::Missing;
    }
    return bytes->size() > kMaxSaveSize ? SaveStatus::Foreign : SaveStatus::Done;
}
}

SaveStatus SaveGame(const char* path)
{
    // Refused before anything is encoded, so a busy game never touches the file.
    if (IsScriptRunning() || IsInDialogue()) {
        return SaveStatus::Busy;
    }
    // The whole save is built in memory first; the writer reports success only when fwrite took
    // every byte, and any WriteThenRename result but Renamed becomes WriteFailed.
    const std::vector<uint8_t> bytes = EncodeSave();
    const WriteResult written = WriteThenRename(path, [&bytes](FILE* f) {
        return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
    return written == WriteResult::Renamed ? SaveStatus::Done : SaveStatus::WriteFailed;
}

SaveStatus RestoreGame(const char* path)
{
    // Unlike SaveGame, an open dialogue does not refuse a restore.
    if (IsScriptRunning()) {
        return SaveStatus::Busy;
    }
    std::vector<uint8_t> bytes;
    const SaveStatus read = ReadSaveFile(path, &bytes);
    // A read that is not Done passes its Missing or Foreign straight through; only a complete read
    // reaches RestoreSave's checks.
    return read != SaveStatus::Done ? read : RestoreSave(bytes.data(), bytes.size());
}

void OnSaveKey()
{
    // The string lives through the whole call, so both pointers given to Report stay valid; the
    // notice keeps ScreenLine's text, never the path.
    const std::string path = OutputPath(kSaveFileName);
    Report(true, SaveGame(path.c_str()), path.c_str());
}

void OnRestoreKey()
{
    const std::string path = OutputPath(kSaveFileName);
    Report(false, RestoreGame(path.c_str()), path.c_str());
}

void DrawSaveNotice()
{
    if (noticeText == nullptr) {
        return;
    }
    // Once kNoticeMs ticks have passed since noticeStart, the line is dropped, so later frames
    // return at the null check.
    if (GetTicks() - noticeStart >= kNoticeMs) {
        noticeText = nullptr;
        return;
    }
    DrawText(noticeText, noticeLength, kNoticeX, kNoticeY, 1);
}

void ResetSaveNotice()
{
    // Only the text is cleared; the old length and start go unused while it is null.
    noticeText = nullptr;
}
