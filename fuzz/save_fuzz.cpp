// Restoring a save (F8) on arbitrary bytes in the running game, on the game's
// own data set: then a pointer move, a click, a few frames and a save (F7).
// A restore that is refused changes nothing; a save the game writes is always
// restored, to the same bytes.
//
// The input is a save's payload followed by the controls (from its end). Most
// inputs get a header that holds (version, size and checksum of the payload),
// so that the fuzzer reaches the contents; the others are read as the whole
// file. The scripts a click starts run to their end at once (as when the
// player quits), so that an input costs a few frames. On start the target
// writes real saves of the game, in this input layout, into its corpus folder.
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/core/frame.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/core/startup.h"
#include "engine/script/hooks.h"
#include "engine/script/wait.h"
#include "engine/world/world.h"
#include "fuzz_support.h"
#include "support/test_env.h"

namespace {
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kStepMs = 100;
constexpr int kFramesAfterClick = 3;
// The controls, read from an input's end: the layout (1 byte), then the
// object and the point that the click aims at (2 bytes each).
constexpr size_t kTargetBytes = 6;
constexpr size_t kControlBytes = 1 + kTargetBytes;

Bytes baseline;        // the game as it starts
bool changed = false;   // the game is no longer the baseline
std::string savePath;   // in the scratch folder

// The running game's scene, objects and flags, as raw parts: a refused
// restore leaves every one of them as it was.
template <class Visit>
void ForEachRunningPart(Visit visit)
{
    const GameStateBlock block = GameState();
    visit(&World.currentScene, sizeof World.currentScene);
    visit(World.objets, sizeof World.objets);
    visit(block.bytes, static_cast<size_t>(block.size));
}

// Keeps the running parts' bytes in *snapshot (no allocation once it has its size).
void TakeSnapshot(Bytes* snapshot)
{
    snapshot->clear();
    ForEachRunningPart([snapshot](const void* p, size_t n) {
        const auto* bytes = static_cast<const uint8_t*>(p);
        snapshot->insert(snapshot->end(), bytes, bytes + n);
    });
}

// True when the running parts still hold the snapshot's bytes.
bool MatchesSnapshot(const Bytes& snapshot)
{
    size_t at = 0;
    bool same = true;
    ForEachRunningPart([&](const void* p, size_t n) {
        same = same && at + n <= snapshot.size() && std::memcmp(snapshot.data() + at, p, n) == 0;
        at += n;
    });
    return same && at == snapshot.size();
}
Bytes running;  // the baseline's, as last restored

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    std::fclose(f);
}

// The middle of the top of an object of the current scene.
Point PointOn(const Objet& o)
{
    return {o.ptCurrent.x + o.GetWidth() / 2, o.ptCurrent.y + 4};
}

// The point of an object of the current scene that the input names, or a
// point of the screen.
Point Target(FuzzedDataProvider& in)
{
    const int k = in.ConsumeIntegralInRange(0, kMaxObjets - 1);
    const Point p = {in.ConsumeIntegralInRange(0, 639), in.ConsumeIntegralInRange(0, 479)};
    if (k < World.objetCount && World.objets[k].IsInScene(GetCurrentSceneName())) {
        return PointOn(World.objets[k]);
    }
    return p;
}

// Moves the pointer to p, clicks and plays a few frames.
void ClickAt(Point p)
{
    OnMouseMove(p.x, p.y, 0);
    DoFrame();
    EndWaits();
    OnMouseDown(p.x, p.y);
    OnMouseUp(p.x, p.y);
    ResetWaits();
    for (int i = 0; i < kFramesAfterClick; ++i) {
        DoFrame();
    }
}

// Real saves of the game: as it starts, then after each click on the next
// object of the current scene, the controls zero (a header made to hold).
void WriteSeeds(const std::string& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) ||
        std::filesystem::exists(folder + "/real-save-0", ec)) {
        return;  // no corpus folder (an input to run again), or seeds made before
    }
    int written = 0;
    for (int k = 0; k < World.objetCount && written < 32; ++k) {
        if (k > 0) {
            if (!World.objets[k].IsInScene(GetCurrentSceneName())) {
                continue;
            }
            ClickAt(PointOn(World.objets[k]));
        }
        const Bytes save = EncodeSave();
        Bytes seed(save.begin() + kSaveHeaderSize, save.end());
        seed.insert(seed.end(), kControlBytes, 0);
        WriteBytes(folder + "/real-save-" + std::to_string(written++), seed);
    }
}

// The corpus folder of the command line: its first argument that is no flag
// (when it is a folder).
std::string CorpusFolder(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            return argv[i];
        }
    }
    return "";
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string corpus = CorpusFolder(*argc, *argv);
    savePath = FuzzFolder() + "/vorlane.sav";
    StartTestScreen(true);
    const std::string game = std::string(VORLANE_BINARY_DIR) + "/game";
    FUZZ_CHECK(chdir(game.c_str()) == 0);
    ResetRunState();
    UseSteppingClock(GetTicks(), kStepMs);
    DoInit("vorlane.dat");
    FUZZ_CHECK(World.objetCount > 1);
    DoFrame();
    baseline = EncodeSave();
    WriteSeeds(corpus);
    FUZZ_CHECK(RestoreSave(baseline.data(), baseline.size()) == SaveStatus::Done);
    FUZZ_CHECK(EncodeSave() == baseline);
    TakeSnapshot(&running);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every input starts from the baseline (a refused restore leaves it so).
    if (changed) {
        FUZZ_CHECK(RestoreSave(baseline.data(), baseline.size()) == SaveStatus::Done);
        TakeSnapshot(&running);
        changed = false;
    }
    FuzzedDataProvider in(data, size);
    const bool whole = in.ConsumeIntegralInRange(0, 7) == 7;
    const size_t left = in.remaining_bytes();
    const Bytes bytes = in.ConsumeBytes<uint8_t>(left > kTargetBytes ? left - kTargetBytes : 0);
    WriteBytes(savePath, whole ? bytes : WithSaveHeader(bytes.data(), bytes.size()));
    const SaveStatus restored = RestoreGame(savePath.c_str());
    if (restored != SaveStatus::Done) {
        FUZZ_CHECK(MatchesSnapshot(running));
        return 0;
    }
    changed = true;

    ClickAt(Target(in));
    const SaveStatus saved = SaveGame(savePath.c_str());
    FUZZ_CHECK(saved == SaveStatus::Done || saved == SaveStatus::Busy);
    if (saved == SaveStatus::Done) {
        const Bytes written = EncodeSave();
        FUZZ_CHECK(RestoreGame(savePath.c_str()) == SaveStatus::Done);
        FUZZ_CHECK(EncodeSave() == written);
    }
    return 0;
}
