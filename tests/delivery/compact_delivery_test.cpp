/*
 * Tests the compact delivery, which packs the configuration file and the media that resources name
 * into one archive and copies the base files beside it. The archive holds a count line, one
 * "size:name" line per entry, the "### START ###" marker and then the entries' bytes back to back.
 * The Compact fixture builds and loads the game folder before each test and closes any archive
 * left open afterwards. ExpectedArchive rebuilds the expected bytes from the game folder's own
 * files, so most checks compare whole archives. PackFile's passes, the temporary file, refused
 * names and the entry limit are each tested for what they leave on disk and print.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"
#include "engine/config/config_reader.h"
#include "engine/delivery/delivery.h"
#include "engine/world/world.h"
#include "support/game_folder.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
class Compact : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeGameFolder();
        LoadGameFolder();
    }
    // Closes any index a test opened with ReadArchiveIndex, so it cannot reach the next test.
    void TearDown() override { CloseArchive(); }
};

// The archive the fixture world gives: entries in configuration then table order.
std::string ExpectedArchive(const std::vector<std::string>& names)
{
    // For example, {"vorlane.dat"} with a 120-byte configuration gives "1\n120:vorlane.dat\n###
    // START ###" followed by those 120 bytes. No newline follows the marker.
    std::string index = std::to_string(names.size()) + "\n";
    std::string data;
    for (const std::string& n : names) {
        const std::string bytes = ReadGameFile(n);
        index += std::to_string(bytes.size()) + ":" + n + "\n";
        data += bytes;
    }
    return index + "### START ###" + data;
}

// The bytes of the open archive's entry, or "<none>".
std::string Entry(const char* name)
{
    unsigned char* data = nullptr;
    int size = 0;
    if (LoadArchiveEntry(name, &data, &size) != 0) {
        return "<none>";
    }
    std::string bytes(reinterpret_cast<char*>(data), static_cast<size_t>(size));
    std::free(data);
    return bytes;
}

// The configuration comes first, then each distinct media path in resource table order.
const std::vector<std::string> kFixtureEntries = {
    "vorlane.dat", "img\\porte1.bmp", "img\\porte2.bmp", "img\\fond.bmp", "snd\\porte.wav",
    "snd\\theme.mid"};
}

// DirOfPath keeps everything up to and including the last backslash or slash. When there is no
// separator, or the only one is a leading backslash, it gives ".\\", but a leading slash gives
// "/".
TEST(DirOfPath, FolderPartWithItsSeparator)
{
    struct Case {
        const char* path;
        const char* dir;
    } cases[] = {
        {"livraison\\vorlane.cre", "livraison\\"},
        {"a\\b\\c.cre", "a\\b\\"},
        {"vorlane.cre", ".\\"},
        {"\\vorlane.cre", ".\\"},
        {"", ".\\"},
        // A slash separates folders on this platform too.
        {"a/b.cre", "a/"},
        {"a\\b/c.cre", "a\\b/"},
        {"/vorlane.cre", "/"},
    };
    for (const Case& c : cases) {
        // The output buffer is the size the delivery code uses for its paths.
        char dir[kDeliveryPathSize];
        DirOfPath(dir, c.path);
        EXPECT_STREQ(dir, c.dir) << c.path;
    }
}

TEST_F(Compact, DeliveryListHoldsEachMediaPathOnceInTableOrder)
{
    // R_again repeats fond.bmp, and the two empty paths repeat each other, so each appears once in
    // the list: the empty one last, after the fixture's media.
    AddRessourceBmp("R_again", "img\\fond.bmp");
    AddRessourceWav("RS_empty", "");
    AddRessourceMid("RS_empty2", "");
    BuildDeliveryList();
    std::vector<std::string> paths(deliveryList.paths, deliveryList.paths + deliveryList.count);
    EXPECT_EQ(paths, (std::vector<std::string>{"img\\porte1.bmp", "img\\porte2.bmp", "img\\fond.bmp",
                                              "snd\\porte.wav", "snd\\theme.mid", ""}));
}

TEST_F(Compact, ArchiveIsCountIndexMarkerAndDataAndBaseFilesLandBesideIt)
{
    // The folder is made first because a delivery into a missing folder writes nothing (see
    // NullPathOrMissingFolderWritesNothing).
    fs::create_directory("livraison");
    // The backslash path is split by DirOfPath, so the base files go into livraison too.
    ASSERT_EQ(DeliverCompact("livraison\\vorlane.cre"), 1);
    EXPECT_EQ(ReadFile("livraison/vorlane.cre"), ExpectedArchive(kFixtureEntries));
    // The archive is written through this temporary name, which must be gone once the delivery
    // succeeds.
    EXPECT_FALSE(fs::exists("livraison/vorlane.cre.tmp"));
    // Every base file except the program itself is copied, under its native path.
    for (const std::string& base : BaseFileNames()) {
        if (base != kProgramFileName) {
            EXPECT_EQ(ReadFile("livraison/" + NativePath(base)), ReadGameFile(base)) << base;
        }
    }
    // The launch files stay executable.
    EXPECT_NE(fs::status(std::string("livraison/") + kLaunchWindowedName).permissions() &
                  fs::perms::owner_exec,
              fs::perms::none);
    // Media are in the archive only.
    EXPECT_FALSE(fs::exists("livraison/img"));

    // With a slash the base files land beside the archive as well.
    fs::create_directory("out");
    // The archive's name is free, but the configuration copy keeps its own name, vorlane.dat.
    ASSERT_EQ(DeliverCompact("out/game.cre"), 1);
    EXPECT_EQ(ReadFile("out/vorlane.dat"), kFixtureConfig);
    EXPECT_EQ(ReadFile("out/game.cre"), ExpectedArchive(kFixtureEntries));
}

TEST_F(Compact, ArchiveReadsBackWithOffsetsOfTenZeroAndFiveBytes)
{
    WriteFile("a.bin", "0123456789");
    WriteFile("b.bin", "");
    WriteFile("c.bin", "abcde");
    ClearRessources();
    AddRessourceBmp("R_a", "a.bin");
    AddRessourceBmp("R_b", "b.bin");
    AddRessourceBmp("R_c", "c.bin");
    ASSERT_EQ(DeliverCompact("x.cre"), 1);
    ASSERT_EQ(ReadArchiveIndex("x.cre"), 0);
    ASSERT_EQ(archiveEntryCount, 4);
    const std::string config = kFixtureConfig;
    const std::string head = "4\n" + std::to_string(config.size()) +
                             ":vorlane.dat\n10:a.bin\n0:b.bin\n5:c.bin\n### START ###";
    // Offsets count from the start of the file. The first media entry starts after the header and
    // the configuration. b.bin is empty, so b.bin and c.bin both start 10 bytes later.
    const int start = static_cast<int>(head.size()) + static_cast<int>(config.size());
    EXPECT_EQ(archiveEntries[1].offset, start);
    EXPECT_EQ(archiveEntries[2].offset, start + 10);
    EXPECT_EQ(archiveEntries[3].offset, start + 10);
    EXPECT_EQ(ReadFile("x.cre"), head + kFixtureConfig + "0123456789abcde");
}

TEST_F(Compact, MissingFilesAreLeftOutAndReportedInEachPass)
{
    ClearRessources();
    // With no resources and no configuration, the delivery still succeeds and writes an empty
    // archive.
    fs::remove("vorlane.dat");
    EXPECT_EQ(DeliverCompact("empty.cre"), 1);
    // An empty archive is only the count line and the marker.
    EXPECT_EQ(ReadFile("empty.cre"), "0\n### START ###");

    WriteFile("vorlane.dat", kFixtureConfig);
    ASSERT_EQ(DeliverCompact("config_only.cre"), 1);
    EXPECT_EQ(ReadFile("config_only.cre"), ExpectedArchive({"vorlane.dat"}));

    fs::remove("vorlane.dat");
    // The configuration is missing again, but one medium exists, so only that medium is packed.
    AddRessourceBmp("R_fond", "img\\fond.bmp");
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(DeliverCompact("media_only.cre"), 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile("media_only.cre"), ExpectedArchive({"img\\fond.bmp"}));
    // The missing configuration is reported once per pass, so three times, with a space before the
    // newline.
    const std::string message = "Pb Fichier non accessible (vorlane.dat) \n";
    size_t count = 0;
    // Each search starts one byte past the last match, so every occurrence is counted.
    for (size_t at = out.find(message); at != std::string::npos; at = out.find(message, at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 3u) << out;
}

TEST_F(Compact, NullPathOrMissingFolderWritesNothing)
{
    // A null path and a path into a folder that does not exist both return 0; the folder is not
    // created.
    EXPECT_EQ(DeliverCompact(nullptr), 0);
    EXPECT_EQ(DeliverCompact("no_folder\\vorlane.cre"), 0);
    EXPECT_FALSE(fs::exists("no_folder"));
}

TEST_F(Compact, FileThatChangesBetweenPassesIsRefused)
{
    // Pass 1 measures; a change before pass 2 or pass 3 gives -1.
    struct Case {
        // The pass just before which the file is changed or removed.
        int changedBefore;
        const char* newBytes;  // null: the file is removed
    } cases[] = {{2, "longer than before"}, {2, "short"}, {2, nullptr},
                 {3, "longer than before"}, {3, "short"}, {3, nullptr}};
    for (const Case& c : cases) {
        WriteFile("f.bin", "0123456789");
        FILE* sink = std::tmpfile();
        int64_t size = 0;
        // PackFile returns 1 for a packed file, and pass 1 reports its size: 10 bytes here.
        ASSERT_EQ(PackFile(sink, 1, "f.bin", &size), 1);
        EXPECT_EQ(size, 10);
        if (c.changedBefore == 3) {
            // For a change before pass 3, pass 2 runs first on the unchanged file and must
            // succeed.
            ASSERT_EQ(PackFile(sink, 2, "f.bin", &size), 1);
        }
        if (c.newBytes != nullptr) {
            WriteFile("f.bin", c.newBytes);
        } else {
            fs::remove("f.bin");
        }
        // Growing, shrinking or removing the file after it was measured all give -1.
        EXPECT_EQ(PackFile(sink, c.changedBefore, "f.bin", &size), -1)
            << c.changedBefore << " " << (c.newBytes ? c.newBytes : "(removed)");
        std::fclose(sink);
    }
    // A file that appears after pass 1 would make the count line wrong too.
    FILE* sink = std::tmpfile();
    int64_t size = 0;
    // A file that is missing in pass 1 returns 0 and is left out.
    EXPECT_EQ(PackFile(sink, 1, "g.bin", &size), 0);
    WriteFile("g.bin", "new");
    EXPECT_EQ(PackFile(sink, 2, "g.bin", &size), -1);
    std::fclose(sink);
}

TEST_F(Compact, FailedDeliveryLeavesThePreviousArchiveAndNoTemporaryFile)
{
    // A link to /proc/self/status gives a file whose stat size is 0 but which reads non-empty.
    SKIP_ON_WINDOWS("the file that lies about its size is a link to /proc");
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);
    const std::string previous = ReadFile("vorlane.cre");
    // A file whose size reads 0 but that gives bytes: its data would not
    // match its index line.
    fs::create_symlink("/proc/self/status", "img/lying.bmp");
    AddRessourceBmp("R_lying", "img\\lying.bmp");
    // The mismatch fails the delivery with 0, and the archive written earlier keeps its bytes.
    EXPECT_EQ(DeliverCompact("vorlane.cre"), 0);
    EXPECT_EQ(ReadFile("vorlane.cre"), previous);
    EXPECT_FALSE(fs::exists("vorlane.cre.tmp"));
}

TEST_F(Compact, ALinkNamedLikeTheTemporaryFileIsReplacedNeverWrittenThrough)
{
    SKIP_ON_WINDOWS("no symbolic links under Wine");
    fs::create_directory("out");
    WriteFile("victim.txt", "kept");
    // A link pointing outside sits where the delivery writes its temporary file.
    fs::create_symlink("../victim.txt", "out/vorlane.cre.tmp");
    EXPECT_EQ(DeliverCompact("out/vorlane.cre"), 1);
    EXPECT_EQ(ReadFile("victim.txt"), "kept");
    // The result is a regular file, not the link, and the file the link pointed to keeps its
    // bytes.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("out/vorlane.cre")));
    EXPECT_EQ(ReadFile("out/vorlane.cre"), ExpectedArchive(kFixtureEntries));
    EXPECT_FALSE(fs::exists(fs::symlink_status("out/vorlane.cre.tmp")));
}

// Delivers into the game folder itself while the game has that same archive open, as F1 does in a
// running game.
TEST_F(Compact, RunningGameReadsTheNewArchiveOnceF1HasReplacedIt)
{
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);  // as the game does at start-up
    WriteFile("img/fond.bmp", "a different picture");
    // The open archive is replaced (Windows refuses to while it is open), and
    // the entries after the changed one moved: old index and new data never mix.
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);
    EXPECT_EQ(ReadFile("vorlane.cre"), ExpectedArchive(kFixtureEntries));
    // After the new delivery, reads through the open archive return the new bytes, and the entries
    // after the changed one are still found at their moved offsets.
    EXPECT_EQ(Entry("img\\fond.bmp"), "a different picture");
    EXPECT_EQ(Entry("snd\\porte.wav"), FixtureMedia().at("snd\\porte.wav"));
    // The game folder's own files were not touched by copies onto themselves.
    EXPECT_EQ(ReadFile("vorlane.dat"), kFixtureConfig);
    EXPECT_EQ(ReadFile(kLaunchWindowedName), kWindowedLaunch);
}

TEST_F(Compact, DeliveredGameReadsItsConfigurationAndPicturesFromTheArchive)
{
    fs::create_directory("livraison");
    ASSERT_EQ(DeliverCompact("livraison\\vorlane.cre"), 1);
    // The delivery folder is what the player gets: no loose media, and the
    // loose configuration copy is ignored when the archive has it.
    fs::current_path("livraison");
    // A loose configuration with no scenes. The load must ignore it and take the archive's copy.
    WriteFile("vorlane.dat", "[Scenes]\nNbScenes=0\n");
    // The world is emptied first, so every count below comes from this load alone.
    ClearScenes();
    ClearObjets();
    ClearRessources();
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);
    M_loadConfig("vorlane.dat");
    // The counts, names and values below are those of the fixture's configuration read from the
    // archive. The x of -4 shows a negative coordinate surviving the trip.
    EXPECT_EQ(World.sceneCount, 3);
    EXPECT_STREQ(World.scenes[1].Name, "S_Hall");
    EXPECT_EQ(World.objetCount, 3);
    EXPECT_EQ(World.objets[2].ptCurrent.x, -4);
    ASSERT_EQ(World.ressourceCount, 8);
    const Ressource& anim = FindRessource("R_porte");
    ASSERT_NE(anim.frames.next, nullptr);
    EXPECT_EQ(anim.frames.next->tempo, 150);
    // No medium is loose in the delivery folder, yet each one reads back whole from the archive.
    for (const auto& [path, bytes] : FixtureMedia()) {
        EXPECT_FALSE(fs::exists(NativePath(path))) << path;
        EXPECT_EQ(Entry(path.c_str()), bytes) << path;
    }
}

TEST_F(Compact, F1InADeliveredGameKeepsTheMediaItHasOnlyInItsArchive)
{
    fs::create_directory("livraison");
    ASSERT_EQ(DeliverCompact("livraison\\vorlane.cre"), 1);
    const std::string delivered = ReadFile("livraison/vorlane.cre");
    fs::current_path("livraison");
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);  // the delivered game starts
    M_loadConfig("vorlane.dat");
    // There are no loose media here, yet F1 rebuilds an identical archive, so the media are taken
    // from the archive the game opened.
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);    // F1
    EXPECT_EQ(ReadFile("vorlane.cre"), delivered);
}

TEST_F(Compact, NamesExtractionRefusesAreReportedOnceAndNotPackedAndEmptyPathsStaySilent)
{
    // The files exist, so a refusal below comes from the name itself and not from a missing file.
    WriteFile("../outside.bmp", "outside");
    WriteFile("sub:x.wav", "stream");
    struct Case {
        const char* path;
        bool reported;
    } cases[] = {{"..\\outside.bmp", true}, {"img/../../outside.bmp", true}, {"sub:x.wav", true},
                 {"\\abs.bmp", true}, {"/tmp/abs.bmp", true}, {"", false}};
    ClearRessources();
    AddRessourceBmp("R_fond", "img\\fond.bmp");
    for (const Case& c : cases) {
        // Each resource is named by its own path, so a message quoting the path is easy to find.
        AddRessourceBmp(c.path, c.path);
    }
    ::testing::internal::CaptureStdout();
    // Refused names do not fail the delivery; only the configuration and fond.bmp are packed.
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile("vorlane.cre"), ExpectedArchive({"vorlane.dat", "img\\fond.bmp"}));
    for (const Case& c : cases) {
        const std::string line = std::string("(") + c.path + ")";
        const size_t at = out.find(line);
        // The delivery runs several passes, yet each refused name must appear exactly once.
        EXPECT_EQ(at != std::string::npos, c.reported) << c.path << "\n" << out;
        if (at != std::string::npos) {
            EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "reported once: " << c.path;
        }
    }
    // No "()" in the output shows that the empty path printed nothing.
    EXPECT_EQ(out.find("()"), std::string::npos) << out;
    // This file lies outside the test's folder and is removed by hand.
    fs::remove("../outside.bmp");
}

TEST_F(Compact, DeliveryBeyondTheEntriesTheGameKeepsFailsAndKeepsThePreviousArchive)
{
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);
    const std::string previous = ReadFile("vorlane.cre");
    // With "vorlane.dat", kMaxArchiveEntries media make one entry too many.
    for (int media : {kMaxArchiveEntries - 1, kMaxArchiveEntries}) {
        ClearRessources();
        // The folder already exists on the second round; create_directory then just returns false.
        fs::create_directory("many");
        for (int i = 0; i < media; ++i) {
            const std::string name = "many\\" + std::to_string(i);
            WriteFile(NativePath(name), "x");
            AddRessourceBmp(name.c_str(), name.c_str());
        }
        ::testing::internal::CaptureStdout();
        const int result = DeliverCompact("vorlane.cre");
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (media < kMaxArchiveEntries) {
            EXPECT_EQ(result, 1);
            ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);
            // At the limit, the index reads back with exactly kMaxArchiveEntries entries.
            EXPECT_EQ(archiveEntryCount, kMaxArchiveEntries);
            CloseArchive();
            // Restores the earlier archive, so the failing round compares against it.
            WriteFile("vorlane.cre", previous);
        } else {
            EXPECT_EQ(result, 0);
            // The failure message names the entry count that was reached, kMaxArchiveEntries + 1.
            EXPECT_NE(out.find(std::to_string(kMaxArchiveEntries + 1)), std::string::npos) << out;
            EXPECT_TRUE(ReadFile("vorlane.cre") == previous);
            EXPECT_FALSE(fs::exists("vorlane.cre.tmp"));
        }
    }
}
