// Faults from outside: writes that fail midway, files that cannot be read,
// folders where files were expected, and the open archive cut short or
// replaced under the running game. Each gets its message and the program goes
// on. (Truncated and non-WAV sounds: tests/sound's bad sound cases.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "engine/archive/archive.h"
#include "engine/config/config_reader.h"
#include "engine/config/config_writer.h"
#include "engine/delivery/delivery.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/sound/mixer.h"
#include "engine/world/world.h"
#include "front_sdl/sdl_front.h"
#include "support/fixture_world.h"
#include "support/sound_files.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
// A game folder whose configuration names one large picture, one sound and a
// picture path that is a folder.
class Faults : public testing::Test {
protected:
    void SetUp() override
    {
        MakeScratchDir();
        CloseArchive();
        fs::create_directories("img/folder.bmp");
        fs::create_directory("snd");
        WriteSolidBmp("img/big.bmp", 300, 300, {1, 2, 3});  // 270 KB
        WriteFile("snd/bell.wav", OutputFormatWav(100, 3));
        WriteFile("vorlane.dat",
                  "[Ressources]\nNbRessources=3\n"
                  "[Ressource1]\nName=R_Big\ntype=Bmp\nfilePath=img\\big.bmp\n"
                  "[Ressource2]\nName=RS_Bell\ntype=Wav\nfilePath=snd\\bell.wav\n"
                  "[Ressource3]\nName=R_Folder\ntype=Bmp\nfilePath=img\\folder.bmp\n");
        M_loadConfig("vorlane.dat");
    }
    void TearDown() override { CloseArchive(); }
};

// Draws a fresh image of path; returns whether a picture was loaded and, in
// *message, what the loader printed.
bool DrawPicture(const char* path, std::string* message)
{
    StartTestScreen();
    Image image;
    CopyString(image.path, path, kImagePathSize - 1);
    testing::internal::CaptureStderr();
    DrawImage(&image, screen.fond, 0, 0, 0.0f, 0, 0);
    *message = testing::internal::GetCapturedStderr();
    const bool loaded = image.surface != nullptr;
    ReleaseImageSurfaces(&image);
    return loaded;
}
}

TEST_F(Faults, ArchiveWritesFailingMidwayKeepThePreviousArchive)
{
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit on Windows";
#else
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);
    const std::string previous = ReadFile("vorlane.cre");
    ASSERT_GT(previous.size(), 200000u);

    int result = -1;
    const std::string out = OutputUnderFileSizeLimit(64 * 1024, [&result] {
        result = DeliverCompact("vorlane.cre");
    });

    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Pb ecriture du fichier de ressources (vorlane.cre)"), std::string::npos) << out;
    EXPECT_EQ(ReadFile("vorlane.cre"), previous);
    EXPECT_FALSE(fs::exists("vorlane.cre.tmp"));
#endif
}

TEST_F(Faults, MediaThatCannotBeReadAreReportedAndLeftOut)
{
    std::string message;
    EXPECT_FALSE(DrawPicture("img\\folder.bmp", &message));
    EXPECT_EQ(message.rfind("Pb chargement fichier [img\\folder.bmp](", 0), 0u) << message;

    ASSERT_EQ(LoadSoundChannel("snd\\bell.wav", kEffectChannel, 1), 0);
    const uint8_t* kept = soundChannels[kEffectChannel].buffer;
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadSoundChannel("img\\folder.bmp", kEffectChannel, 1), -1);
    const std::string sound = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sound.rfind("Couldn't open wav file: ", 0), 0u) << sound;
    EXPECT_EQ(soundChannels[kEffectChannel].buffer, kept);

    // The archive is still written, without the folder.
    testing::internal::CaptureStdout();
    EXPECT_EQ(DeliverCompact("vorlane.cre"), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Pb Fichier non accessible (img\\folder.bmp)"), std::string::npos) << out;
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);
    EXPECT_EQ(archiveEntryCount, 3);
    EXPECT_EQ(FindArchiveEntry("img\\folder.bmp"), -1);
}

TEST_F(Faults, ConfigurationPathThatIsAFolderIsRefusedAndGivesEmptyTables)
{
    fs::create_directory("config.dat");
    testing::internal::CaptureStdout();
    EXPECT_EQ(M_loadConfig("config.dat"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "M_loadConfigFileInMem (config.dat)\n"
              "config.dat is not a regular file: it is not read\n"
              "M_loadConfigFileInMem ok\n");
    EXPECT_EQ(ConfigLines.count, 0);
    EXPECT_EQ(World.sceneCount, 0);
    EXPECT_EQ(World.objetCount, 0);
    EXPECT_EQ(World.ressourceCount, 0);
}

TEST_F(Faults, ListFileAndHeaderInAFolderThatCannotBeWrittenAreRefused)
{
    // A regular file where the folder should be: nothing can be created in it.
    WriteFile("out", "not a folder");
    EXPECT_EQ(DeliverTree("out\\list.txt"), 0);
    EXPECT_EQ(WriteHeader("out\\vorl_res.h"), 0);
    EXPECT_EQ(WriteConfig("out\\vorlane.dat"), 0);
    EXPECT_EQ(ReadFile("out"), "not a folder");
#ifndef _WIN32
    if (geteuid() != 0) {  // the superuser writes into read-only folders
        fs::create_directory("locked");
        fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(DeliverTree("locked\\list.txt"), 0);
        EXPECT_EQ(WriteHeader("locked\\vorl_res.h"), 0);
        EXPECT_TRUE(fs::is_empty("locked"));
        fs::permissions("locked", fs::perms::owner_all);
    }
#endif
}

TEST_F(Faults, OpenArchiveCutShortOrReplacedUnderTheRunningGame)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows neither replaces nor cuts a file that is open";
#endif
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);  // kept open, as the game does
    fs::rename("img/big.bmp", "img/big.bak");         // only the archive holds it now
    std::string message;

    // Replaced (F1 renames a new archive into place): the game keeps reading
    // the file it opened, whose index it holds.
    const std::string old = ReadFile("vorlane.cre");
    WriteFile("vorlane.new", "0\n### START ###");
    fs::rename("vorlane.new", "vorlane.cre");
    EXPECT_TRUE(DrawPicture("img\\big.bmp", &message)) << message;

    // Cut short: the entry can no longer be read whole, the loose file is
    // tried, and the picture is reported and not drawn.
    CloseArchive();
    WriteFile("vorlane.cre", old);
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);
    fs::resize_file("vorlane.cre", old.size() / 2);
    EXPECT_FALSE(DrawPicture("img\\big.bmp", &message));
    EXPECT_EQ(message, "Pb chargement fichier [img\\big.bmp](Couldn't open img\\big.bmp)\n");
    // The sound, cut off too, is played from its loose file.
    EXPECT_EQ(LoadSoundChannel("snd\\bell.wav", kEffectChannel, 1), 0);
}
