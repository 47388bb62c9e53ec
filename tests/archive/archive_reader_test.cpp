/*
 * Tests the resource archive reader on archives written to a scratch folder, each an index of a
 * count line, one "size:name" line per entry and a "### START ###" marker, followed by the
 * entries' data back to back. Each test writes bytes, reads the index with standard output
 * captured, then checks the entry table (archiveEntryCount, archiveEntries, openArchivePath) and
 * what FindArchiveEntry, LoadArchiveEntry and OpenArchiveEntry give. SetUp and TearDown close any
 * open archive, so no test starts with another's entries. Printed messages are compared whole, so
 * changing the reader's wording fails these tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/config/config_reader.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
using Files = std::vector<std::pair<std::string, std::string>>;

// The archive format: count line, "size:name" lines, marker, data.
std::string ArchiveHeader(const Files& files)
{
    // The count line is the real number of files; tests that need a wrong count write their bytes
    // by hand.
    std::string s = std::to_string(files.size()) + "\n";
    for (const auto& f : files) {
        // The size is the byte length of the entry's data, so each offset is the header length
        // plus the sizes before it.
        s += std::to_string(f.second.size()) + ":" + f.first + "\n";
    }
    // No line end after the marker: data starts at the next byte, which makes
    // ArchiveHeader(files).size() the first entry's offset.
    return s + "### START ###";
}

std::string Archive(const Files& files)
{
    std::string s = ArchiveHeader(files);
    for (const auto& f : files) {
        // Data is appended in index order with no padding, matching the offsets the sizes imply.
        s += f.second;
    }
    return s;
}

// Reads path's index with standard output captured into *out.
int ReadIndex(const std::string& path, std::string* out)
{
    // The reader reports problems by printing, and several tests compare that text exactly, so it
    // is captured rather than left on the console.
    testing::internal::CaptureStdout();
    int result = ReadArchiveIndex(path.c_str());
    *out = testing::internal::GetCapturedStdout();
    return result;
}

std::string Load(const char* name)
{
    unsigned char* data = nullptr;
    // Starts at -1 so that the failure branch proves the reader reset it to 0.
    int size = -1;
    if (LoadArchiveEntry(name, &data, &size) != 0) {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0);
        return "<none>";
    }
    // The bytes are copied before the buffer is released with std::free, so the caller owns what
    // LoadArchiveEntry returns.
    std::string bytes(reinterpret_cast<char*>(data), static_cast<size_t>(size));
    std::free(data);
    return bytes;
}

class ArchiveReader : public testing::Test {
protected:
    void SetUp() override
    {
        MakeScratchDir();
        // Closing first empties the table a previous test left, so each test begins with no
        // archive open and archiveEntryCount at 0.
        CloseArchive();
    }
    void TearDown() override { CloseArchive(); }

    // Writes bytes as t.cre and reads its index.
    int ReadBytes(const std::string& bytes)
    {
        WriteFile("t.cre", bytes);
        // out is overwritten on each read, so every check of it refers to the latest index only.
        return ReadIndex("t.cre", &out);
    }

    std::string out;  // what the last read printed
};
}

TEST_F(ArchiveReader, OffsetsFollowTheSizesInIndexOrder)
{
    // The empty second entry makes two entries share an offset, and its name holds a backslash,
    // kept as is.
    Files files = {{"a.bmp", "0123456789"}, {"snd\\b.wav", ""}, {"c.txt", "VWXYZ"}};
    const std::string bytes = Archive(files);
    ASSERT_EQ(ReadBytes(bytes), 0);
    EXPECT_EQ(out, "");
    // Worked offsets: with sizes 10, 0 and 5 the entries start at start, start + 10 and start +
    // 10.
    const int start = static_cast<int>(ArchiveHeader(files).size());
    ASSERT_EQ(archiveEntryCount, 3);
    EXPECT_EQ(archiveEntries[0].offset, start);
    EXPECT_EQ(archiveEntries[1].offset, start + 10);
    EXPECT_EQ(archiveEntries[2].offset, start + 10);
    EXPECT_EQ(archiveEntries[2].size, 5);
    EXPECT_STREQ(archiveEntries[1].name, "snd\\b.wav");
    EXPECT_STREQ(openArchivePath, "t.cre");

    EXPECT_EQ(Load("a.bmp"), "0123456789");
    EXPECT_EQ(Load("snd\\b.wav"), "");
    EXPECT_EQ(Load("c.txt"), "VWXYZ");
    // Lookups compare names exactly; "C.txt" does not find "c.txt".
    EXPECT_EQ(Load("C.txt"), "<none>");  // exact, case-sensitive

    FILE* f = nullptr;
    int size = 0;
    // OpenArchiveEntry yields a stream placed at the entry's first byte and the entry's size; the
    // caller closes the stream.
    ASSERT_EQ(OpenArchiveEntry("c.txt", &f, &size), 0);
    EXPECT_EQ(size, 5);
    char first = 0;
    EXPECT_EQ(std::fread(&first, 1, 1, f), 1u);
    EXPECT_EQ(first, 'V');
    std::fclose(f);
}

TEST_F(ArchiveReader, LookupsAreExactNames)
{
    // The second name holds a backslash and a colon; only the first colon of the index line splits
    // size from name.
    ASSERT_EQ(ReadBytes(Archive({{"vorlane.dat", "x"}, {"c:\\pics:one.bmp", "yz"}})), 0);
    EXPECT_EQ(FindArchiveEntry("vorlane.dat"), 0);
    // Names are not normalised, so a "./" prefix misses the entry.
    EXPECT_EQ(FindArchiveEntry("./vorlane.dat"), -1);
    EXPECT_EQ(FindArchiveEntry("c:\\pics:one.bmp"), 1);  // everything after the first ":"
    EXPECT_EQ(FindArchiveEntry("pics:one.bmp"), -1);
    EXPECT_EQ(FindArchiveEntry(nullptr), -1);
    // Both outputs start with junk values, to prove that a failed open sets the stream to null and
    // the size to 0.
    FILE* f = reinterpret_cast<FILE*>(1);
    int size = 7;
    EXPECT_EQ(OpenArchiveEntry("./vorlane.dat", &f, &size), -1);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(ArchiveReader, IndexLinesWithCrLfKeepTheirNames)
{
    // A CR before the LF is not part of the name: "a.bmp" is found and reads "abc", then "b.bmp"
    // reads "d".
    ASSERT_EQ(ReadBytes("2\r\n3:a.bmp\r\n1:b.bmp\r\n### START ###abcd"), 0);
    EXPECT_EQ(Load("a.bmp"), "abc");
    EXPECT_EQ(Load("b.bmp"), "d");
}

TEST_F(ArchiveReader, EmptyArchiveStillNeedsItsMarker)
{
    // A zero count prints the invalid-file line yet returns 0 with no entry.
    EXPECT_EQ(ReadBytes("0\n### START ###"), 0);
    EXPECT_EQ(out, "Fichier de ressource non valide\n");
    EXPECT_EQ(archiveEntryCount, 0);

    // A count line with no number reads as zero and prints the same line.
    EXPECT_EQ(ReadBytes("nothing\n### START ###"), 0);  // no number at all: 0
    EXPECT_EQ(out, "Fichier de ressource non valide\n");

    // A negative count prints nothing and keeps no entry.
    EXPECT_EQ(ReadBytes("-4\n### START ###"), 0);  // negative: no line, no entry
    EXPECT_EQ(out, "");
    EXPECT_EQ(archiveEntryCount, 0);

    // With the marker missing, the read fails with -2 and both lines are printed.
    EXPECT_EQ(ReadBytes("0\n"), -2);
    EXPECT_EQ(out, "Fichier de ressource non valide\n"
                   "Fichier de ressource : Fin de description fichier non trouv\xe9" "e\n");
}

TEST_F(ArchiveReader, MalformedIndexesShowNoEntry)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const std::string noMarker =
        "Fichier de ressource : Fin de description fichier non trouv\xe9" "e\n";
    // Each case is an index the reader rejects; the message names the failing line by its
    // zero-based index, and an oversized count is first capped at 1000 before the missing line is
    // found.
    const Case cases[] = {
        {"no colon", "1\n123 images\\fond.bmp\n### START ###",
         "Fichier de ressource : description fichier (0) non valide\n"},
        {"no colon on the second line", "2\n1:a\n123 b\n### START ###xy",
         "Fichier de ressource : description fichier (1) non valide\n"},
        {"fewer lines than counted", "3\n1:a\n1:b\n",
         "Fichier de ressource : description fichier (2) non valide\n"},
        {"count far beyond the lines", "2000000000\n1:a\n",
         "Resource archive: 2000000000 entries, only the first 1000 are used\n"
         "Fichier de ressource : description fichier (1) non valide\n"},
        {"marker missing", "1\n1:a\nx", noMarker},
        {"marker cut short", "1\n1:a\n### STA", noMarker},
        {"marker misspelt", "1\n1:a\n### start ###a", noMarker},
        {"negative size", "2\n1:a\n-5:b\n### START ###a",
         "Resource archive: entry 1 has a negative size (-5)\n"},
    };
    // A rejected index leaves no entry at all, not even "a", which some of these indexes did
    // declare before the faulty line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadBytes(c.bytes), -2);
        EXPECT_EQ(out, c.message);
        EXPECT_EQ(archiveEntryCount, 0);
        EXPECT_EQ(FindArchiveEntry("a"), -1);
        EXPECT_EQ(Load("a"), "<none>");
    }
}

TEST_F(ArchiveReader, MissingArchiveKeepsThePreviousOne)
{
    // With no archive open, a missing file returns -1, prints its message and leaves the table
    // empty.
    EXPECT_EQ(ReadIndex("absent.cre", &out), -1);
    EXPECT_EQ(out, "impossible d'ouvrir le fichier de ressources\n");
    EXPECT_EQ(archiveEntryCount, 0);

    ASSERT_EQ(ReadBytes(Archive({{"a", "123"}})), 0);
    // A failed open keeps the archive already read: its path and entries still serve lookups.
    EXPECT_EQ(ReadIndex("absent.cre", &out), -1);
    EXPECT_STREQ(openArchivePath, "t.cre");
    EXPECT_EQ(Load("a"), "123");
    FILE* f = nullptr;
    int size = 0;
    // Entries are opened through the stored path, so the stream comes from t.cre.
    ASSERT_EQ(OpenArchiveEntry("a", &f, &size), 0);  // reopens t.cre, not absent.cre
    std::fclose(f);

    // A 200-character path is over the 127-character limit; it is refused with a message and the
    // previous archive stays usable.
    const std::string longPath(200, 'p');
    EXPECT_EQ(ReadIndex(longPath, &out), -1);
    EXPECT_NE(out.find("path longer than 127"), std::string::npos);
    EXPECT_EQ(Load("a"), "123");
}

TEST_F(ArchiveReader, DataPastTheEndOfTheFileIsNotUsed)
{
    // Sizes that point past the end: the entries inside the file stay usable.
    ASSERT_EQ(ReadBytes("4\n2:a\n3:b\n99999999999:c\n0:d\n### START ###xyz"), 0);
    // Worked example: data "xyz" is 3 bytes; a needs 0..2, b needs 2..5, past the end, c is huge
    // and d starts past the end, so b, c and d are flagged even though d is empty.
    EXPECT_EQ(out,
              "Resource archive: entry 1 (b) runs past the end of the file; its file is read as "
              "a loose file\n"
              "Resource archive: entry 2 (c) runs past the end of the file; its file is read as "
              "a loose file\n"
              "Resource archive: entry 3 (d) runs past the end of the file; its file is read as "
              "a loose file\n");
    EXPECT_EQ(Load("a"), "xy");
    EXPECT_EQ(Load("b"), "<none>");
    EXPECT_EQ(Load("c"), "<none>");
    EXPECT_EQ(Load("d"), "<none>");

    // A zero-size entry right at the end is inside.
    ASSERT_EQ(ReadBytes("2\n3:a\n0:b\n### START ###xyz"), 0);
    // b starts at offset 3, which equals the data length; with size 0 it ends inside the file, so
    // no message.
    EXPECT_EQ(out, "");
    EXPECT_EQ(Load("b"), "");
}

TEST_F(ArchiveReader, ArchiveOfMoreThanTwoGibibytesKeepsItsEntries)
{
    // A sparse file: "big" fills it up to 2 GiB, so that "c" starts below the
    // last offset the reader keeps and ends past it.
    auto header = [](int64_t big) {
        return "3\n3:a\n" + std::to_string(big) + ":big\n5:c\n### START ###";
    };
    // header(1000000000) has a ten-digit size; big below is also ten digits, so this length is the
    // real header's length.
    const int64_t headerSize = static_cast<int64_t>(header(1000000000).size());  // ten digits
    // Worked layout: a fills headerSize..headerSize+3, big ends at INT32_MAX - 2, and c runs from
    // INT32_MAX - 2 to INT32_MAX + 3, the file's length set below.
    const int64_t big = INT32_MAX - 2 - headerSize - 3;
    WriteFile("t.cre", header(big) + "abc");
    // Growing the file this way adds zero bytes, which is why c reads as five NULs.
    fs::resize_file("t.cre", static_cast<uintmax_t>(INT32_MAX) + 3);
    ASSERT_EQ(ReadIndex("t.cre", &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(Load("a"), "abc");
    EXPECT_EQ(archiveEntries[2].offset, INT32_MAX - 2);
    EXPECT_EQ(Load("c"), std::string(5, '\0'));
    // Closed before removal, so the 2 GiB file does not stay in the scratch folder.
    CloseArchive();
    fs::remove("t.cre");
}

TEST_F(ArchiveReader, LongNamesAreReadAsLooseFiles)
{
    // 127 characters is the longest name kept; 128 and 1500 are flagged.
    const std::string name127(127, 'n');
    const std::string name128(128, 'm');
    const std::string name1500(1500, 'k');  // longer than one physical read
    ASSERT_EQ(ReadBytes(Archive({{name127, "1"}, {name128, "22"}, {name1500, "333"},
                                 {"after", "4444"}})),
              0);
    // Messages use zero-based entry numbers: entries 1 and 2 are the 128- and 1500-character
    // names.
    EXPECT_EQ(out,
              "Resource archive: entry 1 has a name longer than 127 characters; its file is "
              "read as a loose file\n"
              "Resource archive: entry 2 has a name longer than 127 characters; its file is "
              "read as a loose file\n");
    EXPECT_EQ(Load(name127.c_str()), "1");
    EXPECT_EQ(FindArchiveEntry(name128.c_str()), -1);
    // The first 127 characters of a flagged name do not match it.
    EXPECT_EQ(FindArchiveEntry(name128.substr(0, 127).c_str()), -1);  // no cut-name match
    EXPECT_EQ(FindArchiveEntry(name1500.substr(0, 127).c_str()), -1);
    // after's offset still counts the 1 + 2 + 3 bytes of the three earlier entries, hidden or not.
    EXPECT_EQ(Load("after"), "4444");  // offsets still count the hidden entries
}

TEST_F(ArchiveReader, OnlyTheFirstThousandEntriesAreKept)
{
    Files files;
    // 1002 one-byte entries whose letters cycle through the alphabet, so each entry's content
    // follows from its index.
    for (int i = 0; i < 1002; ++i) {
        files.push_back({"f" + std::to_string(i), std::string(1, static_cast<char>('a' + i % 26))});
    }
    ASSERT_EQ(ReadBytes(Archive(files)), 0);
    // One message, then only entries 0 through 999 are kept.
    EXPECT_EQ(out, "Resource archive: 1002 entries, only the first 1000 are used\n");
    EXPECT_EQ(archiveEntryCount, 1000);
    EXPECT_EQ(Load("f0"), "a");
    // 999 % 26 is 11, so f999 holds 'l'.
    EXPECT_EQ(Load("f999"), std::string(1, static_cast<char>('a' + 999 % 26)));
    EXPECT_EQ(FindArchiveEntry("f1000"), -1);
}

TEST_F(ArchiveReader, ConfigurationIsReadFromItsEntryAndNothingMore)
{
    // Starts with an empty line, mixes CRLF and LF and has no final LF, so every kind of line end
    // reaches the reader from an archive entry.
    const std::string config = "\n[Scenes]\r\nNbScenes=1\r\n\n[Scene1]\r\nName=Hall";  // no last LF
    ASSERT_EQ(ReadBytes(Archive({{"vorlane.dat", config}, {"next.txt", "Tail=1\nMore\n"}})), 0);
    // The loose file differs from the entry, so reading it would show in the lines.
    WriteFile("vorlane.dat", "[Scenes]\nNbScenes=0\n");  // the loose file is not used
    ASSERT_EQ(M_loadConfigFileInMem("vorlane.dat"), 0);
    // CRs are gone, the unterminated last line is kept, and nothing of the next entry ("Tail=1")
    // is read.
    const std::vector<std::string> expected = {"", "[Scenes]", "NbScenes=1", "", "[Scene1]",
                                               "Name=Hall"};
    std::vector<std::string> lines(ConfigLines.lines, ConfigLines.lines + ConfigLines.count);
    EXPECT_EQ(lines, expected);

    // "./vorlane.dat" is not an entry name, so the loose two-line file is read instead.
    ASSERT_EQ(M_loadConfigFileInMem("./vorlane.dat"), 0);  // another name: the loose file
    EXPECT_EQ(ConfigLines.count, 2);
    EXPECT_STREQ(ConfigLines.lines[1], "NbScenes=0");
}
