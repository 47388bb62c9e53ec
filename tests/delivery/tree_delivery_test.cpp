/*
 * Checks the tree delivery against the fixture game folder. DeliverTree writes a list file and
 * copies the base files and each media path the configuration names into the list's folder.
 * DeliverFile copies one name and records its copy line. Each test compares the list's exact text,
 * built from CopyLine and BaseLines, and the copied bytes. The edge cases cover empty, text-only
 * and escaping paths, a list with no folder, a null or uncreatable list, folders too long for the
 * delivery's paths, symbolic links and copies that fail partway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "engine/base/os.h"
#include "engine/base/platform_names.h"
#include "engine/delivery/delivery.h"
#include "engine/world/world.h"
#include "support/game_folder.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
// Every test starts from the game folder written and loaded anew, so resources cleared or added by
// one test are rebuilt before the next.
class Tree : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGameFolder();
        LoadGameFolder();
    }
};

// The copy line the list records for name delivered into directory: always
// from the documented source folder, whatever folder the copy really came from.
std::string CopyLine(const std::string& directory, const std::string& name)
{
    // The literal's four backslashes yield two: CopyLine("livraison\\", "img\\fond.bmp") gives
    // "copy e:\Vorlane\\img\fond.bmp livraison\img\fond.bmp" and a newline.
    return "copy e:\\Vorlane\\\\" + name + " " + directory + name + "\n";
}

// Every list opens with these lines, one for each base name in BaseFileNames' order, before the
// "Fichier de config :" echo.
std::string BaseLines(const std::string& dir)
{
    std::string lines;
    for (const std::string& name : BaseFileNames()) {
        lines += CopyLine(dir, name);
    }
    return lines;
}
}

TEST_F(Tree, ListRecordsBaseCopiesThenEachMediaPathWithItsCopy)
{
    fs::create_directory("livraison");
    // The configuration names porte1.bmp twice, under filePathAnim0, and each mention is echoed
    // and followed by its own copy line.
    ASSERT_EQ(DeliverTree("livraison\\trace.txt"), 1);
    const std::string d = "livraison\\";
    EXPECT_EQ(ReadFile("livraison/trace.txt"),
              BaseLines(d) + "Fichier de config :\n\n[Ressources]\nNbRessources=7\n"
              "filePathAnim0=img\\porte1.bmp\n" + CopyLine(d, "img\\porte1.bmp") +
              "filePathAnim1=img\\porte2.bmp\n" + CopyLine(d, "img\\porte2.bmp") +
              "filePathAnim0=img\\porte1.bmp\n" + CopyLine(d, "img\\porte1.bmp") +
              "filePathBmp=img\\fond.bmp\n" + CopyLine(d, "img\\fond.bmp") +
              "filePathWav=snd\\porte.wav\n" + CopyLine(d, "snd\\porte.wav") +
              "filePathMid=snd\\theme.mid\n" + CopyLine(d, "snd\\theme.mid"));
    // The leading newline shows that the copy line stands on a line of its own, right after its
    // path line.
    EXPECT_NE(ReadFile("livraison/trace.txt")
                  .find("\ncopy e:\\Vorlane\\\\img\\porte1.bmp livraison\\img\\porte1.bmp\n"),
              std::string::npos);
    // Every file is copied to the same relative path, bytes unchanged.
    for (const auto& [path, bytes] : FixtureMedia()) {
        EXPECT_EQ(ReadFile("livraison/" + NativePath(path)), bytes) << path;
    }
    for (const std::string& base : BaseFileNames()) {
        // The program file is the one base name whose copied bytes are not compared with the game
        // folder's.
        if (base != kProgramFileName) {
            EXPECT_EQ(ReadFile("livraison/" + NativePath(base)), ReadGameFile(base)) << base;
        }
    }
}

// A text resource gives no path line, an empty bitmap path is echoed with no copy, and a path that
// climbs out with ".." is echoed but not copied.
TEST_F(Tree, EmptyPathsTextsAndEscapingNamesGetNoCopy)
{
    ClearRessources();
    AddRessourceText("RT_a", "fr", "en");
    AddRessourceBmp("R_empty", "");
    AddRessourceWav("RS_out", "..\\outside.wav");
    // The source exists beside the working directory, so an escaping copy would have something to
    // copy.
    WriteFile("../outside.wav", "x");
    const fs::path parent = fs::current_path().parent_path();
    fs::create_directory("livraison");
    ASSERT_EQ(DeliverTree("livraison\\list.txt"), 1);
    EXPECT_EQ(ReadFile("livraison/list.txt"),
              BaseLines("livraison\\") + "Fichier de config :\n\n[Ressources]\nNbRessources=3\n"
              "filePathBmp=\nfilePathWav=..\\outside.wav\n");
    // livraison\..\outside.wav would be the game folder's own parent's child.
    EXPECT_FALSE(fs::exists("outside.wav"));
    // The file sits outside the scratch folder, so the test removes it itself.
    fs::remove(parent / "outside.wav");
}

// Without a folder the delivery folder is ".\", so each copy has the same source and target.
TEST_F(Tree, ListWithoutFolderDeliversIntoTheWorkingDirectory)
{
    ClearRessources();
    AddRessourceBmp("R_fond", "img\\fond.bmp");
    ASSERT_EQ(DeliverTree("list.txt"), 1);
    EXPECT_EQ(ReadFile("list.txt"),
              BaseLines(".\\") + "Fichier de config :\n\n[Ressources]\nNbRessources=1\n"
              "filePathBmp=img\\fond.bmp\n" + CopyLine(".\\", "img\\fond.bmp"));
    // Copies onto themselves leave the files whole.
    EXPECT_EQ(ReadGameFile("img\\fond.bmp"), FixtureMedia().at("img\\fond.bmp"));
    // The configuration copied onto itself keeps its canonical bytes.
    EXPECT_EQ(ReadFile("vorlane.dat"), kFixtureConfig);
}

TEST_F(Tree, NoResourceNullPathAndUncreatableList)
{
    ClearRessources();
    ASSERT_EQ(DeliverTree("list.txt"), 1);
    const std::string list = ReadFile("list.txt");
    // With every resource cleared the echoed count is -1; only the list's tail is compared.
    const std::string tail = "\n[Ressources]\nNbRessources=-1\n";
    ASSERT_GE(list.size(), tail.size());
    EXPECT_EQ(list.substr(list.size() - tail.size()), tail);
    EXPECT_EQ(DeliverTree(nullptr), 0);
    // A list in a missing folder is refused, and the folder is not created.
    EXPECT_EQ(DeliverTree("no_folder\\list.txt"), 0);
    EXPECT_FALSE(fs::exists("no_folder"));
}

TEST_F(Tree, DeliverFileCreatesTheTargetFolderAndRecordsTheCopy)
{
    FILE* list = std::tmpfile();
    DeliverFile(list, "livraison\\", "img\\fond.bmp");
    // An empty name records no copy line, as the second fgets finding nothing shows.
    DeliverFile(list, "livraison\\", "");
    std::rewind(list);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, list), nullptr);
    EXPECT_EQ(std::string(line), CopyLine("livraison\\", "img\\fond.bmp"));
    EXPECT_EQ(std::fgets(line, sizeof line, list), nullptr);
    std::fclose(list);
    EXPECT_EQ(ReadFile("livraison/img/fond.bmp"), FixtureMedia().at("img\\fond.bmp"));
}

// A delivery folder whose name does not fit the delivery's paths is refused:
// cut, it would name another folder, created and filled beside the one given.
TEST_F(Tree, FoldersLongerThanTheDeliveryPathsAreRefusedNotCut)
{
    SKIP_ON_WINDOWS("such a folder is beyond the system's path length");
    // "livraison/", 250 x's and the slash make 261 characters before any media path is added.
    const std::string folder = "livraison/" + std::string(250, 'x') + "/";
    fs::create_directories(folder);
    FILE* list = std::tmpfile();
    DeliverFile(list, folder.c_str(), "img\\fond.bmp");
    EXPECT_EQ(std::ftell(list), 0) << "no copy recorded";
    std::fclose(list);
    EXPECT_EQ(DeliverTree((folder + "list.txt").c_str()), 0);
    EXPECT_EQ(DeliverCompact((folder + "a.cre").c_str()), 0);
    // Nothing was written into the long folder, and no folder with a shortened name appeared
    // beside it.
    EXPECT_TRUE(fs::is_empty(folder));
    int entries = 0;
    for (const fs::directory_entry& e : fs::directory_iterator("livraison")) {
        EXPECT_EQ(e.path().filename().string(), std::string(250, 'x')) << "a folder of a cut name";
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(Tree, NothingIsWrittenThroughALinkInTheDeliveryFolder)
{
    SKIP_ON_WINDOWS("no symbolic links under Wine");
    const fs::path elsewhere = MakeScratchDir(false);
    WriteFile((elsewhere / "victim.txt").string(), "kept");
    fs::create_directory("out");
    // File links named like the list and a launch file, and folder links
    // named like the music folder and a media folder.
    fs::create_symlink(elsewhere / "victim.txt", "out/list.txt");
    // File links are named like the list and a launch file, and the folder links like the music
    // folder and img, all pointing at elsewhere.
    fs::create_symlink(elsewhere / "victim.txt", fs::path("out") / kLaunchWindowedName);
    fs::create_directory_symlink(elsewhere, fs::path("out") / kMusicFolder);
    fs::create_directory_symlink(elsewhere, "out/img");
    testing::internal::CaptureStdout();
    // The delivery still succeeds; each refused link is reported on standard output.
    ASSERT_EQ(DeliverTree("out\\list.txt"), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile((elsewhere / "victim.txt").string()), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1)
        << "nothing written into the linked folder";
    for (const std::string& name : {std::string(kLaunchWindowedName), std::string("img\\fond.bmp")}) {
        EXPECT_NE(out.find("Pb copie : lien symbolique refuse (out\\" + name + ")"), std::string::npos)
            << out;
    }
    // The linked list is replaced by a regular file rather than written through.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("out/list.txt")));
    // Files not behind a link are still delivered.
    EXPECT_EQ(ReadFile("out/vorlane.dat"), kFixtureConfig);
    EXPECT_EQ(ReadFile("out/snd/porte.wav"), FixtureMedia().at("snd\\porte.wav"));
}

TEST_F(Tree, AFailedCopyLeavesNoTruncatedFileAndCopiesKeepTheirPermissions)
{
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit on Windows";
#else
    fs::create_directory("out");
    // The copy must keep this mode rather than take a default one.
    fs::permissions(kLaunchFullscreenName, fs::perms::owner_all);
    ASSERT_EQ(DeliverTree("out\\list.txt"), 1);
    EXPECT_EQ(fs::status(fs::path("out") / kLaunchFullscreenName).permissions(), fs::perms::owner_all);

    // Every write past 64 KB fails (EFBIG): the large launch file cannot be copied.
    WriteFile(kLaunchWindowedName, std::string(100 * 1024, '#'));
    // The earlier copy is removed, so any file found afterwards can only come from the failed
    // copy.
    fs::remove(fs::path("out") / kLaunchWindowedName);
    const std::string out = OutputUnderFileSizeLimit(64 * 1024, [] { DeliverTree("out\\list.txt"); });

    EXPECT_NE(out.find("Pb copie du fichier"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(fs::path("out") / kLaunchWindowedName));
    fs::path temporary = fs::path("out") / kLaunchWindowedName;
    temporary += ".tmp";
    // The failed copy leaves neither a cut target nor its .tmp temporary.
    EXPECT_FALSE(fs::exists(temporary));
#endif
}
