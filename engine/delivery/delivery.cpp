// The operations shared by both deliveries: the folder of a path and the copy
// of one file of the game folder into a delivery folder.
#include "engine/delivery/delivery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"
#include "engine/base/types.h"

namespace fs = std::filesystem;

namespace {
// The source folder the list file names in every copy line, whatever folder
// the copy was really made from on this platform.
constexpr const char* kListedSourceDir = "e:\\Vorlane\\";

// The folder a file of the delivery is copied from, with its trailing separator.
std::string SourceFolder(const char* name)
{
    if (kDeliverySourceDir != nullptr) {
        return kDeliverySourceDir;
    }
    return std::strcmp(name, kProgramFileName) == 0 ? ProgramFolder() : WorkingFolder();
}

// Appends the whole regular file source to out; false when it cannot be read.
bool AppendFile(const fs::path& source, FILE* out)
{
    FILE* in = OpenRegularFile(source);
    if (in == nullptr) {
        return false;
    }
    char block[1 << 16];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0 && std::fwrite(block, 1, n, out) == n) {
    }
    const bool whole = std::feof(in) != 0 && std::ferror(in) == 0;
    std::fclose(in);
    CopyPermissions(source, out);
    return whole;
}

// Copies source over target through a new file renamed into place: a failed
// copy leaves target as it was.
void CopyOneFile(const fs::path& source, const fs::path& target)
{
    errno = 0;
    const WriteResult written =
        WriteThenRename(target, [&source](FILE* out) { return AppendFile(source, out); });
    if (written != WriteResult::Renamed) {
        std::printf("Pb copie du fichier (%s) vers (%s) : %s\n", source.string().c_str(),
                    target.string().c_str(), std::strerror(errno != 0 ? errno : EIO));
    }
}
}

bool DirOfPath(char* destination, const char* path)
{
    const char* last = nullptr;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') {  // both separate folders in a path given by the user
            last = p;
        }
    }
    if (last != nullptr && last > path) {
        const size_t n = static_cast<size_t>(last - path) + 1;
        if (n > kDeliveryPathSize - 1) {
            std::printf("Pb chemin trop long (%s)\n", path);
            destination[0] = '\0';
            return false;
        }
        std::memcpy(destination, path, n);
        destination[n] = '\0';
    } else if (last != nullptr && *last == '/') {
        CopyString(destination, "/", kDeliveryPathSize - 1);
    } else {
        CopyString(destination, ".\\", kDeliveryPathSize - 1);
    }
    return true;
}

void DeliverFile(FILE* listFile, const char* directory, const char* name)
{
    if (name == nullptr || name[0] == '\0') {
        return;
    }
    if (!IsDeliverableName(name)) {
        return;
    }
    const std::string target = std::string(directory) + name;
    const std::string source = SourceFolder(name) + name;
    std::error_code ec;
    // The game folder itself is the delivery folder: nothing to copy.
    const bool onItself = fs::equivalent(NativePath(source), NativePath(target), ec);
    // Otherwise nothing is written through a link below the folder the user named.
    if (!onItself && PassesThroughLink(NativePath(directory), NativePath(name))) {
        std::printf("Pb copie : lien symbolique refuse (%s) \n", target.c_str());
        return;
    }
    char targetDir[kDeliveryPathSize];
    if (!DirOfPath(targetDir, target.c_str())) {
        return;
    }
    const fs::path nativeDir = NativePath(targetDir);
    if (!fs::exists(nativeDir, ec)) {
        fs::create_directories(nativeDir, ec);
        if (ec) {
            std::printf("Pb creation du repertoire (%s) : %s\n", targetDir, ec.message().c_str());
        }
    }
    if (!onItself) {
        CopyOneFile(NativePath(source), NativePath(target));
    }
    if (listFile != nullptr) {
        std::fprintf(listFile, "copy %s\\%s %s\n", kListedSourceDir, name, target.c_str());
    }
}

void DeliverBaseFiles(FILE* listFile, const char* directory)
{
    for (const char* name : {kProgramFileName, "vorlane.dat", kLaunchWindowedName,
                             kLaunchFullscreenName}) {
        DeliverFile(listFile, directory, name);
    }
    std::vector<std::string> tracks;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(kMusicFolder, ec)) {
        if (e.is_regular_file(ec)) {
            tracks.push_back(std::string(kMusicFolder) + "\\" + e.path().filename().string());
        }
    }
    std::sort(tracks.begin(), tracks.end());
    for (const std::string& track : tracks) {
        DeliverFile(listFile, directory, track.c_str());
    }
}
