// Extraction: every entry of an archive written back to the file its name
// gives, inside the working directory only, as a new file renamed into place
// (never through a link of any kind), and never over the archive being read.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/archive/archive.h"
#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/delivery/delivery.h"

namespace fs = std::filesystem;

namespace {
// True when target is the archive file being read (by any name or link).
bool IsTheArchive(const fs::path& target)
{
    std::error_code ec;
    return fs::equivalent(target, NativePath(openArchivePath), ec);
}

// Writes a new file beside target and renames it into place: a link of any
// kind at target is replaced, never written through.
bool WriteEntry(const fs::path& target, const unsigned char* data, int size)
{
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const size_t length = size > 0 ? static_cast<size_t>(size) : 0;
    return WriteThenRename(target, [data, length](FILE* out) {
               return length == 0 || std::fwrite(data, 1, length, out) == length;
           }) == WriteResult::Renamed;
}

// The message refusing entry name, or null when it may be written. root is
// canonical, so a contained name without links stays inside it.
const char* Refusal(const fs::path& root, const char* name)
{
    const fs::path relative = NativePath(name);
    if (!IsContainedName(name)) {
        return "Pb extraction : nom hors du repertoire courant refuse (%s) \n";
    }
    if (PassesThroughLink(root, relative)) {
        return "Pb extraction : lien symbolique refuse (%s) \n";
    }
    fs::path temporary = root / relative;
    temporary += ".tmp";  // WriteThenRename's, removed when stale
    if (IsTheArchive(root / relative) || IsTheArchive(temporary)) {
        return "Pb extraction : nom de l'archive lue refuse (%s) \n";
    }
    return nullptr;
}

// Extracts entry i; false when it is refused or cannot be written.
bool ExtractEntry(const fs::path& root, int i)
{
    const ArchiveEntry& e = archiveEntries[i];
    if (!e.usable) {
        std::printf("Pb extraction : entree illisible (%s) \n", e.name);
        return false;
    }
    if (FindArchiveEntry(e.name) != i) {
        return true;  // a repeated name: the first entry is the one the game reads
    }
    if (const char* refusal = Refusal(root, e.name)) {
        std::printf(refusal, e.name);
        return false;
    }
    unsigned char* data = nullptr;
    int size = 0;
    bool ok = LoadArchiveEntry(e.name, &data, &size) == 0 &&
              WriteEntry(root / NativePath(e.name), data, size);
    std::free(data);
    if (!ok) {
        std::printf("Pb extraction du fichier (%s) \n", e.name);
    }
    return ok;
}
}

int ExtractArchive(const char* archivePath)
{
    if (archivePath == nullptr || ReadArchiveIndex(NativePath(archivePath).c_str()) != 0) {
        return 0;
    }
    std::error_code ec;
    const fs::path root = fs::canonical(fs::current_path(ec), ec);
    if (ec) {
        return 0;
    }
    bool all = true;
    for (int i = 0; i < archiveEntryCount; ++i) {
        all = ExtractEntry(root, i) && all;
    }
    if (archiveListedCount > archiveEntryCount) {
        std::printf("Pb extraction : l'archive liste %d fichiers, seuls les %d premiers sont lus\n",
                    archiveListedCount, archiveEntryCount);
        all = false;
    }
    return all ? 1 : 0;
}
