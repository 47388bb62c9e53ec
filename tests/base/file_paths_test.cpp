// The base layer's files: names that stay inside their folder, files created
// without following a link, a file replaced whole through WriteThenRename, and
// the user's own folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

TEST(ContainedName, RelativeNamesThatReachTheirFileOnEveryPlatform)
{
    const struct {
        const char* name;
        bool contained;
    } cases[] = {
        {"img\\a.bmp", true},   {"img/a.bmp", true},     {"a\\.\\b", true},
        {"console.bmp", true},   {"com10.bmp", true},     {"lpt0", true},
        {"", false},             {"..\\a", false},        {"a\\..", false},
        {"CON", false},          {"img\\nul.txt", false}, {"Aux.bmp", false},
        {"com1", false},         {"LPT9.x", false},       {"prn\\a.bmp", false},
        {"a.", false},           {"dir \\a.bmp", false},  {"c:a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsContainedName(c.name), c.contained) << c.name;
    }
}

TEST(CreateUnlinkedFile, NeverWritesThroughASymbolicLink)
{
    SKIP_ON_WINDOWS("no symbolic links under Wine");
    MakeScratchDir();
    WriteFile("target.txt", "kept");
    fs::create_symlink("target.txt", "link");
    fs::create_symlink("missing.txt", "dangling");
    for (const char* name : {"link", "dangling"}) {
        EXPECT_EQ(CreateUnlinkedFile(name), nullptr) << name;
    }
    EXPECT_EQ(ReadFile("target.txt"), "kept");
    EXPECT_FALSE(fs::exists("missing.txt"));

    FILE* f = CreateUnlinkedFile("target.txt");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    EXPECT_EQ(CloseWrittenFile(f), 1);
    EXPECT_EQ(ReadFile("target.txt"), "new");
}

TEST(WriteThenRename, ReplacesTheTargetWholeOrLeavesItAsItWas)
{
    MakeScratchDir();
    auto writes = [](const char* text, bool ok) {
        return [text, ok](FILE* f) { return std::fputs(text, f) >= 0 && ok; };
    };
    EXPECT_EQ(WriteThenRename("out.txt", writes("first", true)), WriteResult::Renamed);
    EXPECT_EQ(ReadFile("out.txt"), "first");

    // A write that fails, and a rename that fails: nothing changes, nothing stays.
    EXPECT_EQ(WriteThenRename("out.txt", writes("second", false)), WriteResult::Failed);
    const RenameFunction refused = [](const fs::path&, const fs::path&) { return false; };
    EXPECT_EQ(WriteThenRename("out.txt", writes("third", true), refused), WriteResult::Failed);
    EXPECT_EQ(ReadFile("out.txt"), "first");
    EXPECT_FALSE(fs::exists("out.txt.tmp"));

    // Where the temporary file cannot be made, nothing is written or removed.
    fs::create_directory("out.txt.tmp");
    EXPECT_EQ(WriteThenRename("out.txt", writes("fourth", true)), WriteResult::NotCreated);
    EXPECT_EQ(ReadFile("out.txt"), "first");
    EXPECT_TRUE(fs::is_directory("out.txt.tmp"));
}

TEST(WriteThenRename, NeverWritesThroughALinkNamedLikeItsTemporaryFile)
{
    SKIP_ON_WINDOWS("no symbolic links under Wine");
    MakeScratchDir();
    WriteFile("victim.txt", "kept");
    fs::create_symlink("victim.txt", "out.txt.tmp");
    EXPECT_EQ(WriteThenRename("out.txt", [](FILE* f) { return std::fputs("x", f) >= 0; }),
              WriteResult::NotCreated);
    EXPECT_EQ(ReadFile("victim.txt"), "kept");
    EXPECT_TRUE(fs::is_symlink("out.txt.tmp"));
    EXPECT_FALSE(fs::exists("out.txt"));
}

TEST(UserDataFolder, IsXdgDataHomeWhenAbsoluteElseInHome)
{
    SKIP_ON_WINDOWS("the game folder is the player's on Windows");
    const struct {
        const char* xdg;   // null: not set
        const char* home;  // null: not set
        const char* folder;
    } cases[] = {
        {"/data", "/home/p", "/data/vorlane/"},
        {"/data/", "/home/p", "/data/vorlane/"},
        {"data", "/home/p", "/home/p/.local/share/vorlane/"},  // relative: ignored
        {"", "/home/p", "/home/p/.local/share/vorlane/"},
        {nullptr, "/home/p/", "/home/p/.local/share/vorlane/"},
        {nullptr, nullptr, ""},
    };
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}}) {
            if (value != nullptr) {
                SetEnv(name, value);
            } else {
                UnsetEnv(name);
            }
        }
        EXPECT_EQ(UserDataFolder(), c.folder)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
    UnsetEnv("XDG_DATA_HOME");
    SetEnv("HOME", savedHome.c_str());
}
