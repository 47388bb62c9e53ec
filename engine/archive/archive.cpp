/*
 * Reads a resource archive's text index into a fixed table of entries and keeps the file stream
 * open for later lookups. ReadArchiveIndex parses the count line and one size:name line per entry
 * through a shared LineReader, checks the marker, and then gives each entry its offset from the
 * byte after the marker. FindArchiveEntry, LoadArchiveEntry and OpenArchiveEntry find nothing
 * until a read succeeds, because archiveEntryCount stays 0 until then. LoadArchiveEntry reads
 * through the kept stream, and OpenArchiveEntry opens the remembered path again. CloseArchive runs
 * at the start of each read and on any malformed index, and ReplaceArchiveFile closes and rereads
 * around a rename.
 */
#include "engine/archive/archive.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/base/line_reader.h"
#include "engine/base/os.h"
#include "engine/base/types.h"

// Slots past archiveEntryCount may still hold entries from an earlier read; every lookup scans
// only the first archiveEntryCount slots.
ArchiveEntry archiveEntries[kMaxArchiveEntries];
int archiveEntryCount = 0;
int archiveListedCount = 0;
char openArchivePath[kArchiveNameSize] = "vorlane.cre";

namespace {
FILE* archiveStream = nullptr;  // kept open after a successful index read
LineReader indexReader;         // large buffer: kept out of the stack

// Ends a read that found the index malformed: nothing stays visible.
int RejectIndex()
{
    // Closing resets both counts, so entries parsed before the bad line become invisible; the path
    // already copied into openArchivePath stays as it is.
    CloseArchive();
    return -2;
}

// Reads on to the end of a physical line that one read did not finish.
void SkipRestOfLine()
{
    char rest[kLineReadMax + 1];
    size_t n = 0;
    do {
        n = ReadLine(&indexReader, rest, kLineReadMax);
    } while (n == kLineReadMax && rest[n - 1] != '\n');
}

// Parses index line i into entry (when there is room for it). Returns false
// after printing the message of a malformed line.
bool ReadIndexLine(int i, ArchiveEntry* entry)
{
    char line[kLineReadMax + 1];
    size_t n = ReadLine(&indexReader, line, kLineReadMax);
    // The size is the decimal before the colon; a line without a colon is malformed and rejects
    // the whole index.
    char* colon = std::strchr(line, ':');
    if (colon == nullptr) {
        std::printf("Fichier de ressource : description fichier (%d) non valide\n", i);
        return false;
    }
    int size = ParseDecimal(line);
    if (size < 0) {
        std::printf("Resource archive: entry %d has a negative size (%d)\n", i, size);
        return false;
    }
    // A full-length read without a newline means the name was cut. The rest is skipped so the next
    // read starts on the next index line, and the cut entry is kept but left unusable.
    bool cut = n == kLineReadMax && line[n - 1] != '\n';
    if (cut) {
        SkipRestOfLine();
    }
    // Lines past kMaxArchiveEntries are still parsed and checked, so a malformed line anywhere
    // rejects the index, but they are not stored.
    if (entry == nullptr) {
        return true;
    }
    char* name = colon + 1;
    TrimLineEnd(name);
    entry->size = size;
    // The real offset is set later by PlaceEntries, once the end of the index is known.
    entry->offset = 0;
    entry->usable = !cut && std::strlen(name) < kArchiveNameSize;
    CopyString(entry->name, name, kArchiveNameSize - 1);
    if (!entry->usable) {
        std::printf("Resource archive: entry %d has a name longer than %d characters; "
                    "its file is read as a loose file\n", i, kArchiveNameSize - 1);
    }
    return true;
}

// Gives the stored entries their offsets from the start of the data area and
// disables those whose data does not lie inside the file.
void PlaceEntries(int stored, int64_t dataStart, int64_t fileSize)
{
    int64_t offset = dataStart;
    for (int i = 0; i < stored; ++i) {
        ArchiveEntry& e = archiveEntries[i];
        // Offsets accumulate even over unusable entries, because their bytes still occupy the data
        // area. Example: data starts at 500 with sizes 20 and 30, giving offsets 500 and 520; in a
        // 540-byte file the second ends at 550 and is disabled.
        bool inside = offset + e.size <= fileSize && offset <= INT32_MAX;
        // The offset field is an int, so a position beyond INT32_MAX disables the entry instead of
        // storing a truncated value.
        e.offset = inside ? static_cast<int>(offset) : 0;
        if (!inside && e.usable) {
            std::printf("Resource archive: entry %d (%s) runs past the end of the file; "
                        "its file is read as a loose file\n", i, e.name);
        }
        e.usable = e.usable && inside;
        offset += e.size;
    }
}
}

int ReadArchiveIndex(const char* path)
{
    // The path must fit in openArchivePath; a null path fails at the open below instead.
    if (path != nullptr && std::strlen(path) >= kArchiveNameSize) {
        std::printf("Resource archive: path longer than %d characters: %s\n",
                    kArchiveNameSize - 1, path);
        return -1;
    }
    FILE* f = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (f == nullptr) {
        std::printf("impossible d'ouvrir le fichier de ressources\n");
        return -1;
    }
    // The previous archive is closed only after the new file has opened, so a failed open leaves
    // it in use.
    CloseArchive();
    CopyString(openArchivePath, path, kArchiveNameSize - 1);
    archiveStream = f;
    // The size is taken before any read and bounds the data check in PlaceEntries.
    int64_t fileSize = StreamSize(f);
    StartLineReader(&indexReader, f, -1);

    char line[kLineReadMax + 1];
    ReadLine(&indexReader, line, kLineReadMax);
    int count = ParseDecimal(line);
    // A zero count is reported but not rejected; the marker check below still decides the result.
    if (count == 0) {
        std::printf("Fichier de ressource non valide\n");
    }
    if (count > kMaxArchiveEntries) {
        std::printf("Resource archive: %d entries, only the first %d are used\n", count,
                    kMaxArchiveEntries);
    }
    for (int i = 0; i < count; ++i) {
        if (!ReadIndexLine(i, i < kMaxArchiveEntries ? &archiveEntries[i] : nullptr)) {
            return RejectIndex();
        }
    }
    char marker[kArchiveMarkerLength];
    if (ReadBytes(&indexReader, marker, kArchiveMarkerLength) != kArchiveMarkerLength ||
        std::memcmp(marker, kArchiveMarker, kArchiveMarkerLength) != 0) {
        std::printf("Fichier de ressource : Fin de description fichier non trouv\xe9" "e\n");
        return RejectIndex();
    }
    // A negative count stores and lists nothing, and the entry loop above did not run for it.
    int stored = count < 0 ? 0 : (count > kMaxArchiveEntries ? kMaxArchiveEntries : count);
    // The data area starts at the number of bytes the reader has consumed, which is right after
    // the marker.
    PlaceEntries(stored, indexReader.consumed, fileSize);
    archiveEntryCount = stored;
    archiveListedCount = count < 0 ? 0 : count;
    return 0;
}

int FindArchiveEntry(const char* name)
{
    if (name == nullptr) {
        return -1;
    }
    for (int i = 0; i < archiveEntryCount; ++i) {
        if (archiveEntries[i].usable && std::strcmp(archiveEntries[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

int OpenArchiveEntry(const char* name, FILE** stream, int* size)
{
    *stream = nullptr;
    *size = 0;
    int i = FindArchiveEntry(name);
    if (i < 0) {
        return -1;
    }
    // A separate stream, opened on the path of the last index read, lets the caller read and close
    // it without moving the kept stream.
    FILE* f = std::fopen(openArchivePath, "rb");
    if (f == nullptr) {
        return -1;
    }
    if (std::fseek(f, archiveEntries[i].offset, SEEK_SET) != 0) {
        std::fclose(f);
        return -1;
    }
    *stream = f;
    *size = archiveEntries[i].size;
    return 0;
}

int LoadArchiveEntry(const char* name, unsigned char** data, int* size)
{
    *data = nullptr;
    *size = 0;
    int i = FindArchiveEntry(name);
    // The kept stream is shared, so its position is unknown here; the seek below comes before
    // every read.
    if (i < 0 || archiveStream == nullptr) {
        return -1;
    }
    const ArchiveEntry& e = archiveEntries[i];
    // At least one byte is allocated, so a zero-size entry still yields a non-null block that the
    // caller frees.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(e.size > 0 ? e.size : 1));
    if (block == nullptr) {
        return -1;
    }
    if (std::fseek(archiveStream, e.offset, SEEK_SET) != 0 ||
        std::fread(block, 1, static_cast<size_t>(e.size), archiveStream) !=
            static_cast<size_t>(e.size)) {
        std::free(block);
        return -1;
    }
    *data = block;
    *size = e.size;
    return 0;
}

void CloseArchive()
{
    if (archiveStream != nullptr) {
        std::fclose(archiveStream);
        archiveStream = nullptr;
    }
    // Only the counts are reset; the entry table keeps its contents, but lookups no longer reach
    // them.
    archiveEntryCount = 0;
    archiveListedCount = 0;
}

bool ReplaceArchiveFile(const std::filesystem::path& complete, const std::filesystem::path& target)
{
    std::error_code ec;
    // equivalent fails when either path is missing; it then sets ec and yields false, so the
    // archive counts as not followed.
    const bool followed =
        archiveStream != nullptr && std::filesystem::equivalent(openArchivePath, target, ec);
    char path[kArchiveNameSize];
    // Passing openArchivePath itself to ReadArchiveIndex would copy the string onto itself, so a
    // local copy is used.
    CopyString(path, openArchivePath, kArchiveNameSize - 1);
    if (followed) {
        CloseArchive();
    }
    // The ec overload of rename clears ec on success, so a leftover error from equivalent does not
    // affect the result.
    std::filesystem::rename(complete, target, ec);
    const bool renamed = !ec;
    if (followed) {
        // The reread happens whether the rename succeeded or not, so the kept index matches
        // whatever file is now at the path; its result is not checked.
        ReadArchiveIndex(path);
    }
    return renamed;
}
