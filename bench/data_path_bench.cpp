// Loading a 16000-line configuration and reading a 1000-entry archive index,
// each beside a floor that only reads the same bytes from the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/config/config_reader.h"
#include "engine/render/image.h"
#include "engine/world/world.h"

namespace {
// A scratch folder for the benchmark files, made once and removed at exit.
struct ScratchDir {
    // Empty when mkdtemp failed; the destructor then removes nothing.
    std::string path;
    ScratchDir()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/vorlane_bench_XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made != nullptr ? made : "";
    }
    ~ScratchDir()
    {
        if (!path.empty()) {
            // Removes the folder and every benchmark file inside it when the static instance is
            // destroyed at exit.
            std::filesystem::remove_all(path);
        }
    }
};

const std::string& BenchDir()
{
    // A function-local static makes the folder on the first call and shares it with every
    // benchmark.
    static const ScratchDir dir;
    return dir.path;
}

// When the file cannot be opened, nothing is written and no error is reported.
void Write(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

int LineCount(const std::string& text)
{
    int n = 0;
    for (char c : text) {
        // Counts newline characters, so a last line without one is not counted; BigConfig pads to
        // an exact number of newlines.
        n += c == '\n';
    }
    return n;
}

// A full configuration in the writer's layout: 199 scenes, 499 objects, then
// Anim and Text resources, padded with blank lines to exactly 16000 lines.
std::string BigConfig()
{
    std::string s = "\n[Scenes]\nNbScenes=199\n";
    for (int i = 1; i <= 199; ++i) {
        s += "\n[Scene" + std::to_string(i) + "]\nName=SceneId_" + std::to_string(i) +
             "\nScalePerso=0.750\n";
    }
    s += "\n[Objets]\nNbObjets=499\n";
    for (int i = 1; i <= 499; ++i) {
        const std::string n = std::to_string(i);
        s += "\n[Objet" + n + "]\nName=O_Thing" + n + "\nAffName=RT_Thing" + n +
             "\nResAnimName=R_Thing" + n +
             "\nptCoord.x=10\nptCoord.y=20\nptSize.x=30\nptSize.y=40\nptHotSpot.x=15\n"
             "ptHotSpot.y=40\nptText.x=0\nptText.y=-20\nSceneName=SceneId_" +
             std::to_string(i % 199 + 1) +
             "\nSceneSuivanteName=\nSceneSuivantePoint=\nisClickable=1\nisAfficher=1\n"
             "isZoneDep=0\nisDragAndDrop=0\n";
    }
    std::string resources;
    int count = 0;
    // Lines left for resources: 16000, minus the scene and object lines, minus the 3 newlines of
    // the Ressources header appended after the loop.
    const int budget = 16000 - LineCount(s) - 3;
    for (;;) {
        const std::string n = std::to_string(count + 1);
        // Each resource takes 13 lines: 4 for its header and name and type, 8 for four frame and
        // tempo pairs, and 1 for nbAnim.
        std::string r = "\n[Ressource" + n + "]\nName=R_Thing" + n + "\ntype=Anim\n";
        for (int k = 0; k < 4; ++k) {
            r += "filePath" + std::to_string(k) + "=images\\thing" + n + "_" +
                 std::to_string(k) + ".bmp\ntempo" + std::to_string(k) + "=120\n";
        }
        r += "nbAnim=4\n";
        // The resource just built is dropped when it would pass the budget, or once 1499 resources
        // have been kept.
        if (LineCount(resources) + LineCount(r) > budget || count == 1499) {
            break;
        }
        resources += r;
        ++count;
    }
    s += "\n[Ressources]\nNbRessources=" + std::to_string(count) + "\n" + resources;
    // Pads with blank lines until the newline count is exactly 16000.
    s.append(static_cast<size_t>(16000 - LineCount(s)), '\n');
    return s;
}

// An archive of 1000 small entries with names like the game's media paths.
std::string BigArchiveIndex(std::string* data)
{
    std::string index = "1000\n";
    for (int i = 0; i < 1000; ++i) {
        // Sizes cycle from 16 to 65 bytes, and the data gets the same number of bytes in index
        // order, matching the back-to-back layout.
        const int size = 16 + i % 50;
        index += std::to_string(size) + ":images\\scene" + std::to_string(i / 40) + "\\object_" +
                 std::to_string(i) + "_frame.bmp\n";
        data->append(static_cast<size_t>(size), 'x');
    }
    // No newline follows the marker; the data is appended directly after it.
    return index + "### START ###";
}

const std::string& ConfigPath()
{
    // Built and written on first use; later calls return the same path without writing again.
    static const std::string path = [] {
        std::string p = BenchDir() + "/vorlane.dat";
        Write(p, BigConfig());
        return p;
    }();
    return path;
}

// The hostile file of the review: 1499 Anims that each declare 1024 frames in
// a few bytes, with no frame keys (116 KB).
const std::string& DeclaredFramesPath()
{
    static const std::string path = [] {
        std::string s = "[Ressources]\nNbRessources=1499\n";
        for (int i = 1; i <= 1499; ++i) {
            // Each resource declares 1024 frames but lists no filePath keys.
            s += "[Ressource" + std::to_string(i) + "]\nName=R_" + std::to_string(i) +
                 "\ntype=Anim\nnbAnim=1024\n";
        }
        std::string p = BenchDir() + "/declared.dat";
        Write(p, s);
        return p;
    }();
    return path;
}

struct ArchiveFile {
    std::string path;
    size_t indexBytes;
};

const ArchiveFile& Archive()
{
    static const ArchiveFile archive = [] {
        std::string data;
        std::string index = BigArchiveIndex(&data);
        // indexBytes covers the index lines and the marker, which is exactly the part before the
        // data.
        ArchiveFile a{BenchDir() + "/vorlane.cre", index.size()};
        Write(a.path, index + data);
        return a;
    }();
    return archive;
}

// Reads n bytes of path (all of it when n is 0) with one fread.
size_t ReadRaw(const std::string& path, std::vector<char>* buffer, size_t n)
{
    // Returns 0 when the file cannot be opened; otherwise it returns what fread returned, which
    // can be less than n.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return 0;
    }
    if (n == 0) {
        // With n 0, the size comes from seeking to the end, and the stream is then rewound for the
        // read.
        std::fseek(f, 0, SEEK_END);
        n = static_cast<size_t>(std::ftell(f));
        std::rewind(f);
    }
    buffer->resize(n);
    size_t got = std::fread(buffer->data(), 1, n, f);
    std::fclose(f);
    return got;
}

// Sends standard output to /dev/null while the loaders print their lines.
class QuietStdout {
public:
    // Descriptor 1 is duplicated before the redirection so the destructor can restore the original
    // output.
    QuietStdout() : saved_(dup(1))
    {
        // Text buffered before the redirection is flushed first, so it still reaches the real
        // output.
        std::fflush(stdout);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        // After dup2, descriptor 1 refers to /dev/null, so the extra descriptor is no longer
        // needed.
        close(null);
    }
    ~QuietStdout()
    {
        // Text the loaders buffered is flushed into /dev/null here, before the original output
        // comes back.
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }

private:
    // The duplicate of the original standard output, closed by the destructor.
    int saved_;
};
}

static void BM_LoadConfig16000Lines(benchmark::State& state)
{
    const std::string& path = ConfigPath();
    // The redirection spans the whole timed loop; the counter below reflects only the last load.
    QuietStdout quiet;
    for (auto _ : state) {
        M_loadConfig(path.c_str());
        benchmark::DoNotOptimize(ConfigLines.count);
    }
    state.counters["lines"] = ConfigLines.count;
}
BENCHMARK(BM_LoadConfig16000Lines)->Unit(benchmark::kMillisecond);

// What the load keeps and costs grows with the file's bytes: the frames past
// the world's budget are never made.
static void BM_LoadConfigOfDeclaredFrames(benchmark::State& state)
{
    const std::string& path = DeclaredFramesPath();
    QuietStdout quiet;
    for (auto _ : state) {
        M_loadConfig(path.c_str());
        benchmark::DoNotOptimize(World.ressourceCount);
    }
    // Walks each resource's chain of frames from its inline first frame through next, starting at
    // index 1.
    int frames = 0;
    for (int i = 1; i < World.ressourceCount; ++i) {
        for (const Image* f = &World.ressources[i].frames; f != nullptr; f = f->next) {
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    // Approximate size of those frame records: the count times sizeof(Image), in mebibytes.
    state.counters["frame_MB"] = static_cast<double>(frames) * sizeof(Image) / (1 << 20);
}
BENCHMARK(BM_LoadConfigOfDeclaredFrames)->Unit(benchmark::kMillisecond);

static void BM_ReadConfigBytesFloor(benchmark::State& state)
{
    const std::string& path = ConfigPath();
    std::vector<char> buffer;
    for (auto _ : state) {
        // Each iteration does one open and one fread of the whole file, with no parsing.
        benchmark::DoNotOptimize(ReadRaw(path, &buffer, 0));
    }
}
BENCHMARK(BM_ReadConfigBytesFloor)->Unit(benchmark::kMillisecond);

static void BM_ReadArchiveIndex1000(benchmark::State& state)
{
    const ArchiveFile& a = Archive();
    QuietStdout quiet;
    for (auto _ : state) {
        // Each read closes the stream left by the previous one before keeping its own.
        benchmark::DoNotOptimize(ReadArchiveIndex(a.path.c_str()));
    }
    state.counters["entries"] = archiveEntryCount;
    // Closes the stream left by the last read and clears the entry counts.
    CloseArchive();
}
BENCHMARK(BM_ReadArchiveIndex1000)->Unit(benchmark::kMicrosecond);

static void BM_ReadArchiveIndexBytesFloor(benchmark::State& state)
{
    const ArchiveFile& a = Archive();
    std::vector<char> buffer;
    for (auto _ : state) {
        // Reads only the index and marker bytes, the part ReadArchiveIndex parses.
        benchmark::DoNotOptimize(ReadRaw(a.path, &buffer, a.indexBytes));
    }
}
BENCHMARK(BM_ReadArchiveIndexBytesFloor)->Unit(benchmark::kMicrosecond);
