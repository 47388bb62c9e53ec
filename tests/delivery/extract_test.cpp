/*
 * Tests ExtractArchive, which reads a compact archive and writes each entry as a file below the
 * working directory, with backslashes in entry names becoming folders. Archive builds an archive
 * in the delivery format from given names and bytes. Tree snapshots every regular file below a
 * folder, so a test can prove that nothing else appeared or changed. ExtractRefusing adds one
 * harmless entry to crafted ones and requires that it alone is written. Extraction returns 1 for a
 * full extraction and 0 when it refuses an entry, finds no archive or meets more entries than
 * kMaxArchiveEntries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/base/file_paths.h"
#include "engine/base/os.h"
#include "engine/delivery/delivery.h"
#include "support/game_folder.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
// Every regular file below root, relative, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            // Keyed by the path relative to root, with native separators, so trees taken in
            // different places compare equal.
            files[fs::relative(e.path(), root).string()] = ReadFile(e.path().string());
        }
    }
    return files;
}

std::string Archive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string index = std::to_string(entries.size()) + "\n";
    std::string data;
    for (const auto& [name, bytes] : entries) {
        index += std::to_string(bytes.size()) + ":" + name + "\n";
        data += bytes;
    }
    return index + "### START ###" + data;
}

class Extract : public ::testing::Test {
protected:
    // Closes the index that extraction may leave open.
    void TearDown() override { CloseArchive(); }
};

// Extracts, in the folder "work" of outside, an archive of the entries and
// "good\\kept.txt": every other entry must be refused, so that nothing but
// work/good/kept.txt appears anywhere below outside. Returns the messages.
std::string ExtractRefusing(const fs::path& outside,
                            std::vector<std::pair<std::string, std::string>> entries)
{
    // The harmless entry comes last, so it also proves that extraction carries on past refused
    // entries.
    entries.push_back({"good\\kept.txt", "ok"});
    fs::current_path(outside / "work");
    WriteFile("crafted.cre", Archive(entries));
    // Taken after the archive is written, so the archive is in both snapshots.
    const auto before = Tree(outside);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ExtractArchive("crafted.cre"), 0);
    const std::string messages = ::testing::internal::GetCapturedStdout();
    auto after = Tree(outside);
    // Removing the one allowed new file must leave the tree exactly as it was.
    EXPECT_EQ(after.erase((fs::path("work") / "good" / "kept.txt").string()), 1u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(ReadFile("good/kept.txt"), "ok");
    return messages;
}
}

TEST_F(Extract, PackedFolderExtractsByteForByteIntoAnEmptyFolder)
{
    const std::string game = MakeGameFolder();
    LoadGameFolder();
    ASSERT_EQ(DeliverCompact("vorlane.cre"), 1);

    const std::string out = MakeScratchDir();
    // Extraction writes into the working directory, now the fresh scratch folder, from the archive
    // left in the game folder.
    ASSERT_EQ(ExtractArchive((game + "/vorlane.cre").c_str()), 1);
    // Only the configuration and the media are expected; the base files beside the archive are not
    // in it.
    std::map<std::string, std::string> expected = {{"vorlane.dat", kFixtureConfig}};
    for (const auto& [path, bytes] : FixtureMedia()) {
        expected[NativePath(path)] = bytes;
    }
    EXPECT_EQ(Tree(out), expected);
}

TEST_F(Extract, ArchivePathWithBackslashesAndMissingArchive)
{
    MakeScratchDir();
    fs::create_directory("livraison");
    WriteFile("livraison/vorlane.cre", Archive({{"a\\b\\c.txt", "abc"}}));
    // Backslashes are folder separators both in the archive's path and in the entry names, so a/b
    // is created.
    ASSERT_EQ(ExtractArchive("livraison\\vorlane.cre"), 1);
    EXPECT_EQ(ReadFile("a/b/c.txt"), "abc");
    EXPECT_EQ(ExtractArchive("missing.cre"), 0);
    EXPECT_EQ(ExtractArchive(nullptr), 0);
}

TEST_F(Extract, NamesLeavingTheWorkingDirectoryAreRefusedAndNothingIsWrittenOutside)
{
    const fs::path outside = MakeScratchDir();
    // With inner present, "inner\\..\\..\\" passes through a real folder and still ends up outside
    // work.
    fs::create_directories(outside / "work" / "inner");
    const std::string messages = ExtractRefusing(
        outside, {{"..\\escaped.txt", "1"}, {"inner\\..\\..\\escaped2.txt", "2"},
                  {"\\abs_backslash.txt", "3"}, {"/tmp/abs_slash.txt", "4"},
                  {"c:\\drive.txt", "5"}, {"c:drive_relative.txt", "6"}, {"../escaped3.txt", "8"}});
    EXPECT_FALSE(fs::exists("/tmp/abs_slash.txt"));
    for (const char* name : {"..\\escaped.txt", "\\abs_backslash.txt", "c:\\drive.txt"}) {
        // Each refusal message quotes the entry's name as it is stored in the archive.
        EXPECT_NE(messages.find(name), std::string::npos) << name << "\n" << messages;
    }
}

TEST_F(Extract, SymbolicLinksAreRefusedWhereverTheyPoint)
{
    SKIP_ON_WINDOWS("no symbolic links under Wine");
    const fs::path outside = MakeScratchDir();
    const fs::path work = outside / "work";
    fs::create_directories(work / "inner");
    // Every link below is refused, whether it points outside, nowhere, or inside work.
    fs::create_directory_symlink(outside, work / "link");
    // Also when dangling or pointing inside.
    fs::create_symlink("../dangling_target.txt", work / "dl");
    fs::create_directory_symlink("inner", work / "inner_link");
    WriteFile((work / "inner" / "real.txt").string(), "kept");
    fs::create_symlink("inner/real.txt", work / "file_link");
    const std::string messages = ExtractRefusing(
        outside, {{"link\\through_link.txt", "7"}, {"dl", "9"}, {"inner_link\\new.txt", "10"},
                  {"file_link", "11"}});
    EXPECT_FALSE(fs::exists(outside / "dangling_target.txt"));
    EXPECT_FALSE(fs::exists("inner/new.txt"));
    EXPECT_EQ(ReadFile("inner/real.txt"), "kept");
    // The two-letter name is looked for with its parentheses, as the messages print it.
    for (const char* name : {"link\\through_link.txt", "(dl)", "inner_link\\new.txt", "file_link"}) {
        EXPECT_NE(messages.find(name), std::string::npos) << name << "\n" << messages;
    }
}

TEST_F(Extract, HardLinksAreReplacedNeverWrittenThrough)
{
    const fs::path outside = MakeScratchDir();
    fs::create_directory(outside / "work");
    WriteFile((outside / "victim.txt").string(), "kept");
    // ok.txt and victim.txt are the same file, so writing into ok.txt in place would change the
    // victim.
    fs::create_hard_link(outside / "victim.txt", outside / "work" / "ok.txt");
    fs::current_path(outside / "work");
    WriteFile("a.cre", Archive({{"ok.txt", "extracted"}}));
    EXPECT_EQ(ExtractArchive("a.cre"), 1);
    EXPECT_EQ(ReadFile("ok.txt"), "extracted");
    EXPECT_EQ(ReadFile((outside / "victim.txt").string()), "kept");
    // The entry is written to a temporary file and put in place, with nothing left behind.
    EXPECT_FALSE(fs::exists("ok.txt.tmp"));
}

TEST_F(Extract, EntryNamingTheArchiveItselfIsRefusedAndTheOthersAreWrittenWhole)
{
    struct Case {
        const char* archive;  // as given to the extraction
        const char* file;     // where it is on disk
        const char* entry;    // an entry naming that same file
    } cases[] = {{"vorlane.cre", "vorlane.cre", "vorlane.cre"},
                 {"livraison\\x.cre", "livraison/x.cre", "livraison\\x.cre"},
                 {"y.cre", "y.cre", "hard.cre"},  // a hard link to the archive
                 {"z.cre.tmp", "z.cre.tmp", "z.cre"}};  // its temporary file: the archive
    // A 100 KiB entry after the refused one must still come out whole.
    const std::string big(100 * 1024, 'b');
    for (const Case& c : cases) {
        MakeScratchDir();
        fs::create_directory("livraison");
        const std::string bytes = Archive({{c.entry, "0123456789"}, {"big.bin", big}});
        WriteFile(c.file, bytes);
        // Made in every case, but named by an entry only in the y.cre case.
        fs::create_hard_link(c.file, "hard.cre");
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(ExtractArchive(c.archive), 0) << c.entry;
        const std::string messages = ::testing::internal::GetCapturedStdout();
        // A refused entry leaves the archive unchanged on disk.
        EXPECT_TRUE(ReadFile(c.file) == bytes) << c.entry;
        EXPECT_TRUE(ReadFile("big.bin") == big) << c.entry;
        EXPECT_NE(messages.find(c.entry), std::string::npos) << messages;
        // Each case's extraction may leave its index open; it is closed before the next scratch
        // folder.
        CloseArchive();
    }
}

TEST_F(Extract, ArchiveListingMoreEntriesThanTheGameKeepsIsNotReportedExtracted)
{
    MakeScratchDir();
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < kMaxArchiveEntries + 3; ++i) {
        entries.push_back({"f" + std::to_string(i), std::to_string(i)});
    }
    WriteFile("many.cre", Archive(entries));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ExtractArchive("many.cre"), 0);
    const std::string messages = ::testing::internal::GetCapturedStdout();
    // 1003 is the count the archive lists. f999 is extracted and f1000 is not, so the first
    // kMaxArchiveEntries entries, f0 to f999, are written before the failure is reported.
    EXPECT_NE(messages.find("1003"), std::string::npos) << messages;
    EXPECT_EQ(ReadFile("f999"), "999");
    EXPECT_FALSE(fs::exists("f1000"));

    // With exactly kMaxArchiveEntries entries, extraction succeeds.
    entries.resize(kMaxArchiveEntries);  // exactly what the game keeps
    WriteFile("full.cre", Archive(entries));
    EXPECT_EQ(ExtractArchive("full.cre"), 1);
}
