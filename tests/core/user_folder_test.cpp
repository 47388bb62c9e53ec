// Where the game writes its files (the trace file of -T, the save of F7, F1's
// compact delivery): the working folder when it can be written, as in a
// delivery or the build's game folder; else the user's own folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/archive/archive.h"
#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"
#include "engine/core/diagnostics.h"
#include "engine/core/save_game.h"
#include "engine/delivery/delivery.h"
#include "support/game_folder.h"
#include "support/test_env.h"

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {
constexpr uid_t kNobody = 65534;

// What a player does to make the game write its files: -T, F7 and F1, then
// F8, which reads the save back from where F7 put it. Returns what was printed.
std::string WriteEveryFile()
{
    CaptureStdout();
    OpenTrace();
    MemoryReport("fin doInit");
    CloseTrace();
    OnSaveKey();
    OnDeliveryKey();
    OnRestoreKey();
    return GetCapturedStdout();
}

std::set<std::string> FolderContents(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        names.insert(e.path().string());
    }
    return names;
}

// Runs body in a child process as a player who cannot write the working
// folder: the tester with the folder made read-only or, when the tests run as
// root (who writes anywhere), nobody. Failures inside are reported as they
// happen; returns whether the child passed.
bool AsPlayerInReadOnlyFolder(const std::function<void()>& body)
{
    const std::string folder = fs::current_path().string();
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = getuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0);
        EXPECT_TRUE(dropped) << "cannot become nobody";
        if (dropped) {
            body();
        }
        std::fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class UserFolder : public testing::Test {
protected:
    void SetUp() override
    {
        game = MakeGameFolder();
        LoadGameFolder();
        // A home the child can write in, whoever it runs as.
        home = MakeScratchDir(false);
        fs::permissions(home, fs::perms::all);
        SetEnv("HOME", home.c_str());
        SetEnv("XDG_DATA_HOME", (home + "/data").c_str());
        user = home + "/data/vorlane/";
    }
    void TearDown() override { UnsetEnv("XDG_DATA_HOME"); }

    std::string game, home, user;
};
}

TEST_F(UserFolder, AWritableGameFolderKeepsEveryFileAsBefore)
{
    const std::string printed = WriteEveryFile();
    EXPECT_EQ(OutputPath(kSaveFileName), kSaveFileName);
    for (const char* name : {kTraceFileName, kSaveFileName, kArchiveFileName}) {
        EXPECT_TRUE(fs::exists(name)) << name;
    }
    EXPECT_NE(printed.find("Game saved in vorlane.sav\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Game restored from vorlane.sav\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Trace file"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Compact delivery written"), std::string::npos) << printed;
    EXPECT_FALSE(fs::exists(home + "/data")) << "nothing in the user's folder";
}

TEST_F(UserFolder, AReadOnlyGameFolderSendsEveryFileToTheUsersFolderAndSaysWhere)
{
    const std::set<std::string> before = FolderContents(game);
    const auto checks = [&] {
        const std::string printed = WriteEveryFile();
        const std::pair<const char*, const char*> lines[] = {
            {"Trace file: ", kTraceFileName},
            {"Game saved in ", kSaveFileName},
            {"Game restored from ", kSaveFileName},
            {"Compact delivery written to ", kArchiveFileName},
        };
        for (const auto& [line, file] : lines) {
            EXPECT_NE(printed.find(line + user + file + "\n"), std::string::npos) << line << "\n"
                                                                                  << printed;
        }
        EXPECT_NE(ReadFile(user + kTraceFileName).find("Bilan m\xe9moire fin doInit"),
                  std::string::npos);
        // F1's delivery is whole: the archive and the files beside it that run it.
        ASSERT_EQ(ReadArchiveIndex((user + kArchiveFileName).c_str()), 0);
        EXPECT_EQ(archiveEntryCount, 6);
        CloseArchive();
        for (const std::string& base : BaseFileNames()) {
            if (base != kProgramFileName) {
                EXPECT_EQ(ReadFile(user + NativePath(base)), ReadGameFile(base)) << base;
            }
        }
    };
    EXPECT_TRUE(AsPlayerInReadOnlyFolder(checks)) << "the player's checks above failed";
    EXPECT_EQ(FolderContents(game), before) << "nothing written in the game folder";
}
