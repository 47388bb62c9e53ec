// Writes the seed inputs of the fuzz targets, made with the tests' fixture
// code, into <folder>/<target>/ (the committed corpora of fuzz/corpus were
// made this way): fuzz_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/archive.h"
#include "support/fixture_world.h"
#include "support/sound_files.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
// A small world with every kind of record, as its configuration text.
std::string WorldConfig()
{
    FixtureWorld w;
    w.AddScene("S_Room", 0.5f);
    w.AddScene("S_Hall");
    FixtureObject& door = w.AddObject("O_Door", "S_Room", "R_Door", {10, 20});
    // The door's next scene and arrival point name S_Hall and O_Arrival, both added in this world,
    // so lookups across records have real targets.
    door.SetNextScene("S_Hall");
    door.SetSceneSuivantePoint("O_Arrival");
    door.isClickable = 1;
    w.AddObject("O_Arrival", "S_Hall", "", {300, 400});
    w.AddPicture("R_Door", 4, 8, {96, 48, 0});
    w.AddAnim("R_Walk", {{4, 4, {255, 0, 0}, 100}, {4, 4, {0, 255, 0}, 100}});
    w.AddText("RT_Hello", "Hello/there", "Bonjour");
    FixtureResource sound;
    sound.name = "RS_Bell";
    sound.type = "Wav";
    sound.filePath = "snd\\bell.wav";
    w.resources.push_back(sound);
    return w.ConfigText();
}

// The picture goes through a file because WriteSolidBmp writes to a path; that file is removed
// after reading so nothing is left behind.
std::string Bmp(int w, int h)
{
    WriteSolidBmp("seed.bmp", w, h, {255, 0, 255});
    std::string bytes = ReadFile("seed.bmp");
    fs::remove("seed.bmp");
    return bytes;
}

std::string Archive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // The archive is a count line, one size:name line per entry, then kArchiveMarker and the
    // contents concatenated in index order; {{"a","xy"}} gives "1\n2:a\n", the marker, then "xy".
    std::string index = std::to_string(entries.size()) + "\n";
    std::string data;
    for (const auto& e : entries) {
        index += std::to_string(e.second.size()) + ":" + e.first + "\n";
        data += e.second;
    }
    return index + kArchiveMarker + data;
}

// The fuzzed parameters are taken from the end of an input, the bytes from its start.
std::string WithParameters(const std::string& bytes, size_t parameterBytes)
{
    // FuzzedDataProvider takes integers and booleans from an input's end, so these filler bytes
    // feed the parameters and leave bytes whole as the remaining data.
    return bytes + std::string(parameterBytes, '\x01');
}

void Write(const fs::path& folder, const std::string& target,
           const std::vector<std::string>& seeds)
{
    // create_directories also makes folder itself, so the folder need not exist beforehand.
    fs::create_directories(folder / target);
    for (size_t i = 0; i < seeds.size(); ++i) {
        WriteFile((folder / target / ("seed" + std::to_string(i))).string(), seeds[i]);
    }
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    // The path is resolved against the caller's working directory before MakeScratchDir runs and
    // the seeds' temporary files are written.
    const fs::path folder = fs::absolute(argv[1]);
    MakeScratchDir(true);
    const std::string config = WorldConfig();
    const std::string wav = MakeWav(22050, 2, 16, OutputFormatSamples(64, 100));
    const std::string wav8 = MakeWav(11025, 1, 8, std::string(100, '\x80'));
    // The last config seed is a bare one-scene file whose name line has blanks around the equals
    // sign.
    Write(folder, "config", {config, WithCrLf(config), "[Scenes]\nNbScenes=1\n[Scene1]\nName = Bar\n"});
    Write(folder, "archive", {Archive({{"vorlane.dat", config}, {"img\\door.bmp", Bmp(4, 8)}}),
                              Archive({})});
    Write(folder, "extract", {Archive({{"img\\a.bmp", Bmp(2, 2)}, {"snd\\b.wav", wav8},
                                       {"..\\up.txt", "x"}, {"link\\in.txt", "y"}})});
    Write(folder, "picture", {WithParameters(Bmp(16, 9), 24), WithParameters(Bmp(700, 3), 24)});
    Write(folder, "rotate_scale", {WithParameters(std::string(64, '\x55'), 32)});
    Write(folder, "wav", {WithParameters(wav, 1), WithParameters(wav8, 1),
                          WithParameters(MakeWav(44100, 1, 16, SampleBytes({1, -1, 2, -2})), 1)});
    Write(folder, "text", {WithParameters("ab/cd\xe9W a", 24)});
    return 0;
}
