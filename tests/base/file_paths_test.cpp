// The base layer's files: names that stay inside their folder, files created
// anew and read without writing through links or waiting on FIFOs, a file
// replaced whole through WriteThenRename, and the user's own folder.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

// Both separators are accepted and "." parts pass; an empty name, ".." parts, reserved device
// names in any case, with an extension or in any folder part, a name ending in a dot, a space
// before a separator and a drive prefix are refused, while console, com10 and lpt0 are not
// reserved.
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

TEST(CreateUnlinkedFile, ReplacesALinkOrFifoByANewFileAndNeverWritesThroughIt)
{
#ifdef _WIN32
    GTEST_SKIP() << "no symbolic links or FIFOs under Wine";
#else
    MakeScratchDir();
    WriteFile("target.txt", "kept");
    // Each entry pairs a name with the 0 that symlink, link and mkfifo return on success: a link
    // to an existing file, a dangling link, a hard link and a FIFO.
    const std::pair<const char*, int> planted[] = {
        {"link", symlink("target.txt", "link")},
        {"dangling", symlink("missing.txt", "dangling")},
        {"hard", link("target.txt", "hard")},
        {"fifo", mkfifo("fifo", 0600)},
    };
    for (const auto& [name, made] : planted) {
        ASSERT_EQ(made, 0) << name;
        // The FIFO is opened for writing here too, so the call must replace it rather than wait
        // for a reader.
        FILE* f = CreateUnlinkedFile(name);
        ASSERT_NE(f, nullptr) << name;
        std::fputs("new", f);
        // CloseWrittenFile returns 1 when the write and close succeed.
        EXPECT_EQ(CloseWrittenFile(f), 1) << name;
        // symlink_status does not follow links: the name itself must now be a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << name;
        EXPECT_EQ(ReadFile(name), "new") << name;
    }
    // target.txt shares the hard link's data and is the symbolic link's target, so "kept" shows
    // neither was written through.
    EXPECT_EQ(ReadFile("target.txt"), "kept");
    // Writing through the dangling link would have created missing.txt.
    EXPECT_FALSE(fs::exists("missing.txt"));
#endif
}

TEST(OpenRegularFile, OpensRegularFilesAndLinksToThemOnly)
{
    MakeScratchDir();
    WriteFile("file.txt", "text");
    fs::create_directory("folder");
    FILE* f = OpenRegularFile("file.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 't');
    std::fclose(f);
    // A folder and a missing name both give null.
    EXPECT_EQ(OpenRegularFile("folder"), nullptr);
    EXPECT_EQ(OpenRegularFile("missing.txt"), nullptr);
#ifndef _WIN32
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    // Opening a FIFO to read would block until a writer comes, so the refusal must come before any
    // open that waits.
    EXPECT_EQ(OpenRegularFile("fifo"), nullptr) << "refused at once, not waited on";
    // A device is refused though it can be read.
    EXPECT_EQ(OpenRegularFile("/dev/zero"), nullptr);
    // A symbolic link is followed when it leads to a regular file.
    ASSERT_EQ(symlink("file.txt", "link"), 0);
    f = OpenRegularFile("link");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
#endif
}

TEST(WriteThenRename, ReplacesTheTargetWholeOrLeavesItAsItWas)
{
    MakeScratchDir();
    // The writer reports success only when fputs worked and ok is true, so ok alone decides a
    // failed write.
    auto writes = [](const char* text, bool ok) {
        return [text, ok](FILE* f) { return std::fputs(text, f) >= 0 && ok; };
    };
    EXPECT_EQ(WriteThenRename("out.txt", writes("first", true)), WriteResult::Renamed);
    EXPECT_EQ(ReadFile("out.txt"), "first");

    // A write that fails, and a rename that fails: nothing changes, nothing stays.
    EXPECT_EQ(WriteThenRename("out.txt", writes("second", false)), WriteResult::Failed);
    // The injected rename always fails, leaving the temporary file to be cleaned up by
    // WriteThenRename.
    const RenameFunction refused = [](const fs::path&, const fs::path&) { return false; };
    EXPECT_EQ(WriteThenRename("out.txt", writes("third", true), refused), WriteResult::Failed);
    EXPECT_EQ(ReadFile("out.txt"), "first");
    // Neither failure leaves the temporary file behind.
    EXPECT_FALSE(fs::exists("out.txt.tmp"));

    // Where the temporary file cannot be made, nothing is written or removed.
    fs::create_directory("out.txt.tmp");
    // NotCreated is kept apart from Failed: nothing was written, so there is nothing to clean.
    EXPECT_EQ(WriteThenRename("out.txt", writes("fourth", true)), WriteResult::NotCreated);
    EXPECT_EQ(ReadFile("out.txt"), "first");
    // The folder standing in the temporary file's place is left as found.
    EXPECT_TRUE(fs::is_directory("out.txt.tmp"));
}

TEST(WriteThenRename, ReplacesLinksAtItsTemporaryFileAndTargetWithoutWritingThroughThem)
{
    SKIP_ON_WINDOWS("no symbolic links under Wine");
    MakeScratchDir();
    WriteFile("victim.txt", "kept");
    // Both the temporary name and the target are links to the same file, so writing through either
    // would change victim.txt.
    fs::create_symlink("victim.txt", "out.txt.tmp");
    fs::create_symlink("victim.txt", "out.txt");
    EXPECT_EQ(WriteThenRename("out.txt", [](FILE* f) { return std::fputs("x", f) >= 0; }),
              WriteResult::Renamed);
    EXPECT_EQ(ReadFile("victim.txt"), "kept");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("out.txt")));
    EXPECT_EQ(ReadFile("out.txt"), "x");
    // The link at the temporary name is gone too, not left pointing at victim.txt.
    EXPECT_FALSE(fs::exists(fs::symlink_status("out.txt.tmp")));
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
    // HOME is saved to restore it after the cases change it.
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        // Each case sets or unsets both variables, so no case inherits the previous one's values.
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

#ifdef _WIN32
TEST(UserDataFolder, IsVorlaneInTheApplicationDataFolderOnWindows)
{
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    EXPECT_EQ(UserDataFolder(), std::string(appData) + "\\Vorlane\\");
}
#endif

TEST(IsFolderWritable, IsTriedWithoutLeavingAFile)
{
    const std::string folder = MakeScratchDir();
    // The scratch folder is the working folder, so a probe left by either call would show in ".".
    EXPECT_TRUE(IsFolderWritable("."));
    EXPECT_TRUE(IsFolderWritable(folder.c_str()));
    EXPECT_FALSE(IsFolderWritable("no-such-folder"));
    EXPECT_TRUE(fs::is_empty(".")) << "a probe was left behind";
}
