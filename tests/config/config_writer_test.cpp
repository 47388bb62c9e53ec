/*
 * Checks that the loaded tables are written back as configuration text and as a generated C
 * header. Each test loads a file with M_loadConfig, writes it with WriteConfig, WriteConfigBack or
 * WriteHeader, and compares the text exactly. WriteConfig opens every block with a blank line and
 * writes -1 for an empty table, while WriteHeader writes 0. The last test compares the writer's
 * object keys with the key list of a data generator script.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/config/config_reader.h"
#include "engine/config/config_writer.h"
#include "engine/world/world.h"
#include "support/game_folder.h"
#include "support/test_env.h"

namespace {
// Each test runs in a fresh scratch folder with no archive open and an empty world; RoundTrip
// chains a load and a write there.
class ConfigWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeScratchDir();
        CloseArchive();
        ResetWorld();
    }
    // Loads text as the configuration, then writes the tables back.
    std::string RoundTrip(const std::string& text)
    {
        WriteFile("in.dat", text);
        // Clears whatever an earlier round trip loaded, so one test can run several cases.
        ResetWorld();
        M_loadConfig("in.dat");
        // WriteConfig returns 1 when the file was written and 0 when it could not be opened.
        EXPECT_EQ(WriteConfig("out.dat"), 1);
        return ReadFile("out.dat");
    }
};

// The output for a world with no tables: each count is -1 rather than 0, each block behind a blank
// line.
const char kEmptyTables[] =
    "\n[Scenes]\nNbScenes=-1\n\n[Objets]\nNbObjets=-1\n\n[Ressources]\nNbRessources=-1\n";
}

TEST_F(ConfigWriter, CanonicalFileRoundTripsByteForByte)
{
    // kFixtureConfig is already in the writer's form, so loading and writing it must give the same
    // bytes.
    EXPECT_EQ(RoundTrip(kFixtureConfig), kFixtureConfig);
}

TEST_F(ConfigWriter, NumberFormatsAndValueRulesAreTheOnlyChanges)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        // scale written with three decimals
        {"[Scenes]\nNbScenes=1\n[Scene1]\nName=Bar\nScalePerso=1.5\n",
         "\n[Scenes]\nNbScenes=1\n\n[Scene1]\nName=Bar\nScalePerso=1.500\n"
         "\n[Objets]\nNbObjets=-1\n\n[Ressources]\nNbRessources=-1\n"},
        // nbAnim=0 still has its first frame
        {"[Ressources]\nNbRessources=1\n[Ressource1]\nName=R_a\ntype=Anim\nnbAnim=0\n",
         "\n[Scenes]\nNbScenes=-1\n\n[Objets]\nNbObjets=-1\n\n[Ressources]\nNbRessources=1\n"
         "\n[Ressource1]\nName=R_a\ntype=Anim\nfilePath0=\ntempo0=0\nnbAnim=1\n"},
        // frames 0 and 2 given: the missing middle frame is written empty
        {"[Ressources]\nNbRessources=1\n[Ressource1]\nName=R_a\ntype=Anim\nnbAnim=3\n"
         "filePath0=a.bmp\ntempo0=7\nfilePath2=c.bmp\ntempo2=9\n",
         "\n[Scenes]\nNbScenes=-1\n\n[Objets]\nNbObjets=-1\n\n[Ressources]\nNbRessources=1\n"
         "\n[Ressource1]\nName=R_a\ntype=Anim\nfilePath0=a.bmp\ntempo0=7\nfilePath1=\ntempo1=0\n"
         "filePath2=c.bmp\ntempo2=9\nnbAnim=3\n"},
        // an unknown type is written as Null with nothing more
        {"[Ressources]\nNbRessources=1\n[Ressource1]\nName=R_a\ntype=anim\nnbAnim=1\n",
         "\n[Scenes]\nNbScenes=-1\n\n[Objets]\nNbObjets=-1\n\n[Ressources]\nNbRessources=1\n"
         "\n[Ressource1]\nName=R_a\ntype=Null\n"},
        // a missing file gives empty tables
        {"", kEmptyTables},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundTrip(c.in), c.out) << c.in;
    }
}

TEST_F(ConfigWriter, ObjectIsWrittenWhereItStandsAndPtTextYZeroBecomesMinus20)
{
    WriteFile("in.dat", "[Objets]\nNbObjets=1\n[Objet1]\nName=O_a\nptCoord.x=1\nptCoord.y=2\n"
                        "ptText.y=0\n");
    M_loadConfig("in.dat");
    // The writer takes ptCoord from where the object stands now, 333 and 444, not from the loaded
    // 1 and 2; the loaded ptText.y of 0 comes back as -20.
    World.objets[1].SetPos(333, 444);
    ASSERT_EQ(WriteConfig("out.dat"), 1);
    const std::string out = ReadFile("out.dat");
    EXPECT_NE(out.find("\nptCoord.x=333\nptCoord.y=444\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nptText.x=0\nptText.y=-20\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nisClickable=0\nisAfficher=1\nisZoneDep=0\nisDragAndDrop=0\n"),
              std::string::npos) << out;
}

TEST_F(ConfigWriter, DefaultPathUnwritablePathAndWriteBack)
{
    M_loadConfig("missing.dat");
    // A null path writes to vorlane.dat and still returns 1.
    EXPECT_EQ(WriteConfig(nullptr), 1);
    EXPECT_EQ(ReadFile("vorlane.dat"), kEmptyTables);
    // A path into a folder that does not exist returns 0.
    EXPECT_EQ(WriteConfig("no_such_folder\\out.dat"), 0);

    // Write-back goes to the file of the last load and reports 0.
    WriteFile("world.dat", "[Scenes]\nNbScenes=1\n[Scene1]\nName=Bar\nScalePerso=2\n");
    M_loadConfig("world.dat");
    // WriteConfigBack reverses the convention: 0 when it wrote to the last loaded file, 1 when no
    // file is remembered.
    EXPECT_EQ(WriteConfigBack(), 0);
    EXPECT_EQ(ReadFile("world.dat"),
              "\n[Scenes]\nNbScenes=1\n\n[Scene1]\nName=Bar\nScalePerso=2.000\n"
              "\n[Objets]\nNbObjets=-1\n\n[Ressources]\nNbRessources=-1\n");

    // No remembered path: nothing written, 1.
    M_loadConfig("");
    EXPECT_EQ(WriteConfigBack(), 1);
}

TEST(Header, ExactTextWithPaddingCountsAndSkippedEmptyNames)
{
    MakeScratchDir();
    CloseArchive();
    ResetWorld();
    WriteFile("in.dat",
              "[Scenes]\nNbScenes=3\n[Scene1]\nName=Hall\n[Scene2]\nName=\n"
              "[Scene3]\nName=S_a_name_longer_than_thirty_chars\n"
              "[Objets]\nNbObjets=1\n[Objet1]\nName=O_porte\n"
              "[Ressources]\nNbRessources=2\n[Ressource1]\nName=R_fond\ntype=Bmp\nfilePath=f.bmp\n"
              "[Ressource2]\nName=RT_x\ntype=Text\n");
    M_loadConfig("in.dat");
    ASSERT_EQ(WriteHeader("out.h"), 1);
    // Each name is padded with blanks to 30 characters before the tab, so "Hall" gets 26 and the
    // 33-character name none; Scene2's empty name writes no line, and each count is the table's
    // size, one above the file's number.
    EXPECT_EQ(ReadFile("out.h"),
              "/**************************/\n"
              "/* Fichier Genere         */\n"
              "/* out.h         */\n"
              "/**************************/\n"
              "\n/******** Scenes **********/\n"
              "#define C_NbScenes 4\n"
              "#define C_Scene_Hall" + std::string(26, ' ') + "\t\"Hall\"\n"
              "#define C_Scene_S_a_name_longer_than_thirty_chars\t\"S_a_name_longer_than_thirty_chars\"\n"
              "\n/******** Objets ********/\n"
              "#define C_NbObjets 2\n"
              "#define C_Objet_O_porte" + std::string(23, ' ') + "\t\"O_porte\"\n"
              "\n/******** Ressources ********/\n"
              "#define C_NbRessources 3\n"
              "#define C_Res_R_fond" + std::string(24, ' ') + "\t\"R_fond\"\n"
              "#define C_Res_RT_x" + std::string(26, ' ') + "\t\"RT_x\"\n");
}

TEST(Header, EmptyTablesNullAndUnwritablePaths)
{
    MakeScratchDir();
    CloseArchive();
    M_loadConfig("missing.dat");
    ASSERT_EQ(WriteHeader("src_scen\\vorl_res.h"), 0);  // its folder does not exist
    std::filesystem::create_directory("src_scen");
    ASSERT_EQ(WriteHeader("src_scen\\vorl_res.h"), 1);
    // Empty tables give counts of 0 here, where WriteConfig writes -1.
    EXPECT_EQ(ReadFile("src_scen/vorl_res.h"),
              "/**************************/\n"
              "/* Fichier Genere         */\n"
              "/* src_scen\\vorl_res.h         */\n"
              "/**************************/\n"
              "\n/******** Scenes **********/\n#define C_NbScenes 0\n"
              "\n/******** Objets ********/\n#define C_NbObjets 0\n"
              "\n/******** Ressources ********/\n#define C_NbRessources 0\n");
    // Unlike WriteConfig, a null path writes nothing and returns 0.
    EXPECT_EQ(WriteHeader(nullptr), 0);
}

// The game's data generator writes its objects with the engine's writer's keys,
// in the same order: its list is checked against what the writer writes.
TEST_F(ConfigWriter, TheDataGeneratorWritesAnObjectsKeysAsTheWriterDoes)
{
    std::istringstream written(RoundTrip("[Objets]\nNbObjets=1\n[Objet1]\nName=O\n"));
    std::vector<std::string> keys;
    std::string line;
    // Skips to the object's header, then takes the text before "=" on each following line until a
    // line without one, the blank that opens the next block.
    while (std::getline(written, line) && line != "[Objet1]") {
    }
    while (std::getline(written, line) && line.find('=') != std::string::npos) {
        keys.push_back(line.substr(0, line.find('=')));
    }

    const char* source = std::getenv("VORLANE_SOURCE_DIR");
    // VORLANE_SOURCE_DIR must name the source tree; the test fails rather than skips without it.
    ASSERT_NE(source, nullptr);
    const std::string generator = ReadFile(std::string(source) + "/data/gen/world.py");
    const size_t start = generator.find("KEYS = (");
    ASSERT_NE(start, std::string::npos) << "no KEYS in the data generator";
    // The list runs from "KEYS = (" to the first ")" after it, and each pair of double quotes in
    // it gives one key.
    const std::string list = generator.substr(start, generator.find(')', start) - start);
    std::vector<std::string> generatorKeys;
    for (size_t open = list.find('"'); open != std::string::npos;) {
        const size_t close = list.find('"', open + 1);
        generatorKeys.push_back(list.substr(open + 1, close - open - 1));
        open = list.find('"', close + 1);
    }
    EXPECT_EQ(generatorKeys, keys);
}
