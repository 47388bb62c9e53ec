// Extraction of an arbitrary archive into a scratch folder nested a few levels
// deep, beside two symbolic links that lead out of it (one to a folder, one
// dangling). After each input nothing may exist outside the folder: every
// level above it holds only what it held before, the linked folder stays
// empty, the dangling link still leads nowhere and the archive is unchanged.
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/delivery/delivery.h"
#include "fuzz_support.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
constexpr int kDepth = 6;  // ".." escapes up to this many levels land in a checked folder

fs::path Level(int k)
{
    fs::path p = FuzzFolder();
    for (int i = 1; i <= k; ++i) {
        p /= "l" + std::to_string(i);
    }
    return p;
}

// Each level holds exactly the next one (the top level also the link target).
void CheckLevels()
{
    for (int k = 0; k < kDepth; ++k) {
        for (const fs::directory_entry& e : fs::directory_iterator(Level(k))) {
            const std::string name = e.path().filename().string();
            FUZZ_CHECK(name == "l" + std::to_string(k + 1) || (k == 0 && name == "linked"));
        }
    }
    FUZZ_CHECK(fs::is_empty(Level(0) / "linked"));
    FUZZ_CHECK(!fs::exists(fs::symlink_status(Level(0) / "nowhere")));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path work = Level(kDepth);
    std::error_code ec;
    fs::current_path(FuzzFolder());
    fs::remove_all(Level(1), ec);
    fs::create_directories(work);
    fs::create_directory(Level(0) / "linked", ec);
    fs::create_directory_symlink(Level(0) / "linked", work / "link");
    fs::create_symlink(Level(0) / "nowhere", work / "dangling");
    const std::string archive(reinterpret_cast<const char*>(data), size);
    WriteFile((work / "a.cre").string(), archive);

    fs::current_path(work);
    ExtractArchive("a.cre");
    fs::current_path(FuzzFolder());

    CheckLevels();
    FUZZ_CHECK(ReadFile((work / "a.cre").string()) == archive);
    FUZZ_CHECK(fs::is_symlink(fs::symlink_status(work / "link")));
    FUZZ_CHECK(fs::is_symlink(fs::symlink_status(work / "dangling")));
    return 0;
}
