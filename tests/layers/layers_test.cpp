// The engine's folders are layers: each includes only folders below it. This
// reads every include of the sources and checks it against the rank table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Bottom to top; folders of the same rank do not include each other.
const std::map<std::string, int> kRank = {
    {"base", 0},   {"archive", 1},  {"sound", 1},  {"render", 2}, {"world", 3},
    {"config", 4}, {"delivery", 4}, {"script", 5}, {"core", 6},
};

// The source root comes from VORLANE_SOURCE_DIR, a macro that must be defined when this test is
// built; every path the tests read or report is taken relative to it.
fs::path Source()
{
    return VORLANE_SOURCE_DIR;
}

// One quoted include: its file, its line counted from 1, and the text between its quotes.
struct Include {
    std::string file;  // relative to the source folder
    int line;
    std::string target;
};

// The quoted includes of every source file under folder.
std::vector<Include> IncludesUnder(const std::string& folder)
{
    // Only #include followed by one space and a double quote counts, so angle-bracket includes and
    // forms such as "#  include" are never checked.
    const std::string directive = "#include \"";
    std::vector<Include> found;
    for (const auto& e : fs::recursive_directory_iterator(Source() / folder)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        std::ifstream in(e.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            // Spaces and tabs may come before the directive; a blank line gives npos and is
            // skipped.
            const size_t at = text.find_first_not_of(" \t");
            if (at == std::string::npos || text.compare(at, directive.size(), directive) != 0) {
                continue;
            }
            const size_t start = at + directive.size();
            // generic_string uses forward slashes on every platform, which EngineFolder needs in
            // order to match "engine/"; a target with no closing quote runs to the end of the
            // line.
            found.push_back({fs::relative(e.path(), Source()).generic_string(), n,
                             text.substr(start, text.find('"', start) - start)});
        }
    }
    EXPECT_FALSE(found.empty()) << "no include found under " << folder;
    return found;
}

// The second part of a path "engine/<folder>/...", or "" for another path.
std::string EngineFolder(const std::string& path)
{
    const std::string prefix = "engine/";
    if (path.compare(0, prefix.size(), prefix) != 0) {
        return "";
    }
    // For "engine/render/image.h" the next slash after position 7 is at 13, giving substr(7, 6) =
    // "render"; "render/bmp_fixture.h" lacks the prefix and gives "".
    return path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
}
}

TEST(Layers, EveryFolderOfTheEngineHasARank)
{
    for (const auto& e : fs::directory_iterator(Source() / "engine")) {
        if (e.is_directory()) {
            EXPECT_EQ(kRank.count(e.path().filename().string()), 1u)
                << "engine/" << e.path().filename().string() << " has no place in the layers";
        }
    }
}

TEST(Layers, EveryIncludeOfTheEnginePointsDown)
{
    for (const Include& i : IncludesUnder("engine")) {
        const std::string from = EngineFolder(i.file);
        const std::string to = EngineFolder(i.target);
        const std::string where = i.file + ":" + std::to_string(i.line) + " includes " + i.target;
        if (kRank.count(from) == 0) {
            continue;  // reported by EveryFolderOfTheEngineHasARank
        }
        if (to.empty()) {
            ADD_FAILURE() << where << ": the engine includes only the engine";
        } else if (to != from && !(kRank.count(to) != 0 && kRank.at(to) < kRank.at(from))) {
            ADD_FAILURE() << where << ": " << to << " is not below " << from;
        }
    }
}

TEST(Layers, TheGameIncludesOnlyTheScriptInterface)
{
    for (const Include& i : IncludesUnder("game")) {
        const std::string to = EngineFolder(i.target);
        EXPECT_TRUE(to == "script" || i.target.compare(0, 5, "game/") == 0)
            << i.file << ":" << i.line << " includes " << i.target;
    }
}

TEST(Layers, OnlyTheOperatingSystemsFilesDifferByPlatform)
{
    for (const auto& e : fs::recursive_directory_iterator(Source() / "engine")) {
        if (!e.is_regular_file()) {
            continue;
        }
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The whole file is searched, so "_WIN32" in a comment or a string fails as well, in files
        // of any extension below engine/.
        EXPECT_EQ(text.find("_WIN32"), std::string::npos)
            << fs::relative(e.path(), Source()).generic_string()
            << " tests the platform: that belongs in engine/base/os_posix.cpp or os_windows.cpp";
    }
}
