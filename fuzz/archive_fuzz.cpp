// The archive reader on arbitrary bytes: ReadArchiveIndex, then every usable
// entry loaded both ways and compared with the bytes it covers, then the
// configuration read from the entry "vorlane.dat" when there is one.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/archive/archive.h"
#include "engine/config/config_reader.h"
#include "fuzz_support.h"

namespace {
// Entry i's bytes as OpenArchiveEntry gives them equal the input at its offset.
void CheckOpened(const ArchiveEntry& e, const uint8_t* data)
{
    FILE* f = nullptr;
    int size = -1;
    FUZZ_CHECK(OpenArchiveEntry(e.name, &f, &size) == 0 && f != nullptr && size == e.size);
    static unsigned char block[1 << 16];
    int left = size;
    int at = e.offset;
    while (left > 0) {
        const size_t want = left < static_cast<int>(sizeof block) ? static_cast<size_t>(left) : sizeof block;
        FUZZ_CHECK(std::fread(block, 1, want, f) == want);
        FUZZ_CHECK(std::memcmp(block, data + at, want) == 0);
        left -= static_cast<int>(want);
        at += static_cast<int>(want);
    }
    std::fclose(f);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int result = ReadArchiveIndex(InputFile("fuzz.cre", data, size));
    FUZZ_CHECK(result == 0 || result == -2);
    FUZZ_CHECK(result == 0 || archiveEntryCount == 0);
    FUZZ_CHECK(archiveEntryCount >= 0 && archiveEntryCount <= kMaxArchiveEntries);
    for (int i = 0; i < archiveEntryCount; ++i) {
        const ArchiveEntry& e = archiveEntries[i];
        FUZZ_CHECK(std::strlen(e.name) < kArchiveNameSize);
        if (!e.usable || FindArchiveEntry(e.name) != i) {
            continue;  // read as a loose file, or hidden by an earlier entry of its name
        }
        FUZZ_CHECK(e.size >= 0 && e.offset >= 0 &&
                   static_cast<uint64_t>(e.offset) + static_cast<uint64_t>(e.size) <= size);
        unsigned char* block = nullptr;
        int length = -1;
        FUZZ_CHECK(LoadArchiveEntry(e.name, &block, &length) == 0 && length == e.size);
        FUZZ_CHECK(length == 0 || std::memcmp(block, data + e.offset, static_cast<size_t>(length)) == 0);
        std::free(block);
        CheckOpened(e, data);
    }
    M_loadConfigFileInMem("vorlane.dat");
    FUZZ_CHECK(ConfigLines.count >= 0 && ConfigLines.count <= kConfigMaxLines);
    CloseArchive();
    return 0;
}
