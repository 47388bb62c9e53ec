/*
 * Tests the configuration reader's input through the ConfigReader fixture: its Load writes text as
 * cfg.dat and reads it into ConfigLines, the table of stored lines, and then into World's scenes,
 * objects and resources. The tests cover line splitting on CR and LF, the limits on lines, records
 * and animation frames with the message each limit prints, the clamping of coordinates and scales,
 * and which file a path reaches. Tables stay as a load left them until the next load, which lets
 * some tests compare two loads.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config/config_fixture.h"
#include "engine/config/config_reader.h"
#include "engine/world/world.h"

namespace {
std::vector<std::string> StoredLines()
{
    // Copies the stored lines into strings so whole tables can be compared with EXPECT_EQ.
    return std::vector<std::string>(ConfigLines.lines, ConfigLines.lines + ConfigLines.count);
}

// A configuration in the layout the writer produces.
const char* const kCanonical =
    "\n[Scenes]\nNbScenes=1\n\n[Scene1]\nName=Hall\nScalePerso=0.500\n"
    "\n[Objets]\nNbObjets=1\n\n[Objet1]\nName=O_Door\nAffName=RT_Door\nResAnimName=R_Door\n"
    "ptCoord.x=10\nptCoord.y=20\nptSize.x=30\nptSize.y=40\nptHotSpot.x=1\nptHotSpot.y=2\n"
    "ptText.x=3\nptText.y=4\nSceneName=Hall\nSceneSuivanteName=Cave\n"
    "SceneSuivantePoint=O_Entry\nisClickable=1\nisAfficher=1\nisZoneDep=0\nisDragAndDrop=1\n"
    "\n[Ressources]\nNbRessources=2\n\n[Ressource1]\nName=R_Door\ntype=Anim\n"
    "filePath0=img\\d0.bmp\ntempo0=100\nfilePath1=img\\d1.bmp\ntempo1=200\nnbAnim=2\n"
    "\n[Ressource2]\nName=RT_Door\ntype=Text\ntextBuf=Porte\ntextBufEng=Door\n";

}

TEST_F(ConfigReader, CanonicalLayoutReadsEveryField)
{
    std::string printed;
    // A clean load prints exactly kLoadLines, the progress lines, and nothing else.
    Load(kCanonical, &printed);
    EXPECT_EQ(printed, kLoadLines);
    EXPECT_STREQ(ConfigLines.path, "cfg.dat");
    // Counts include slot 0, which no section fills: one scene gives 2, one object 2 and two
    // resources 3.
    ASSERT_EQ(World.sceneCount, 2);
    EXPECT_FLOAT_EQ(World.scenes[1].ScalePerso, 0.5f);
    ASSERT_EQ(World.objetCount, 2);
    const Objet& o = World.objets[1];
    EXPECT_STREQ(o.SceneName, "Hall");
    EXPECT_STREQ(o.SceneSuivantePoint, "O_Entry");
    EXPECT_EQ(o.ptText.y, 4);
    EXPECT_EQ(o.isDragAndDrop, 1);
    ASSERT_EQ(World.ressourceCount, 3);
    // ImageAt walks the frame list; frame 1 holds filePath1 and tempo1.
    EXPECT_STREQ(ImageAt(&World.ressources[1].frames, 1)->path, "img\\d1.bmp");
    EXPECT_EQ(ImageAt(&World.ressources[1].frames, 1)->tempo, 200);
    // Resource 2 is the text resource; textEng comes from textBufEng.
    EXPECT_STREQ(World.ressources[2].textEng, "Door");
}

TEST_F(ConfigReader, ObjectCoordinatesAreKeptWithinTheirRange)
{
    // Extreme values would overflow where positions, hot spots and offsets
    // add up (hit box, depth order, walking, drawing).
    std::string text = kCanonical;
    using Edit = std::pair<std::string, std::string>;
    // Each edit puts a value at or beyond the int range; ptText.y's -99999999999 does not fit an
    // int at all.
    for (const auto& [from, to] : {Edit{"ptCoord.x=10", "ptCoord.x=2147483647"},
                                   Edit{"ptHotSpot.x=1", "ptHotSpot.x=2147483647"},
                                   Edit{"ptSize.y=40", "ptSize.y=-2147483648"},
                                   Edit{"ptText.y=4", "ptText.y=-99999999999"}}) {
        text.replace(text.find(from), from.size(), to);
    }
    Load(text, nullptr);
    const Objet& o = World.objets[1];
    // Values are clamped to plus or minus kMaxCoordinate; the unedited ptCoord.y keeps 20.
    EXPECT_EQ(o.ptCoord.x, kMaxCoordinate);
    EXPECT_EQ(o.ptHotSpot.x, kMaxCoordinate);
    EXPECT_EQ(o.ptSize.y, -kMaxCoordinate);
    EXPECT_EQ(o.ptText.y, -kMaxCoordinate);
    EXPECT_EQ(o.ptCoord.y, 20);
    // The hot spot point adds two clamped values and gives 2 * kMaxCoordinate, which still fits an
    // int.
    EXPECT_EQ(o.HotSpotPoint().x, 2 * kMaxCoordinate);
    // An object pushed to these limits does not hold the origin.
    EXPECT_FALSE(o.Contains(0, 0));
}

TEST_F(ConfigReader, SceneScalesAreKeptWithinTheirRange)
{
    // The character is drawn at its scene's scale, which a save then holds.
    const std::pair<const char*, float> cases[] = {
        {"0.750", 0.75f}, {"nan", 0.0f}, {"inf", 0.0f}, {"-inf", 0.0f},
        {"1e30", 16.0f},  {"-2", 0.0f},  {"16", 16.0f}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        Load(std::string("[Scenes]\nNbScenes=1\n[Scene1]\nName=Hall\nScalePerso=") + value + "\n",
             nullptr);
        // Exact float equality holds because each expected value is one the reader stores
        // unchanged or sets itself.
        EXPECT_EQ(World.scenes[1].ScalePerso, expected);
    }
}

TEST_F(ConfigReader, CrLfAndLfGiveTheSameTables)
{
    Load(kCanonical);
    const std::vector<std::string> lf = StoredLines();
    // A copy, since the next load overwrites World.
    const Objet lfObjet = World.objets[1];

    Load(WithCrLf(kCanonical));
    EXPECT_EQ(StoredLines(), lf);
    EXPECT_STREQ(World.objets[1].SceneSuivantePoint, lfObjet.SceneSuivantePoint);
    EXPECT_STREQ(World.ressources[2].textEng, "Door");

    // A final line with no line end is still stored.
    Lines("a=1\r\nb=2");  // last line without a line end
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"a=1", "b=2"}));
    // Each of the last three characters that is a CR or LF ends the line there.
    Lines("x\r\r\n\n\r\nName=ab\rc\n");
    // Worked case: "Name=ab\rc\n" keeps only "Name=ab", because its CR is third from the end and
    // the c after it is lost.
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"x", "", "", "Name=ab"}));
}

TEST_F(ConfigReader, LongLinesAreSplitAndCut)
{
    const std::string a1021(1021, 'a');
    const std::string b300(300, 'b');
    // The 1021-character line is stored as its first 254 characters, and "tail" comes out as a
    // line of its own; the 300-character line keeps its first 254.
    Lines(a1021 + "tail\n" + b300 + "\nend\n");
    const std::vector<std::string> expected = {std::string(254, 'a'), "tail",
                                               std::string(254, 'b'), "end"};
    EXPECT_EQ(StoredLines(), expected);
}

TEST_F(ConfigReader, LinesBeyondTheTableAreDroppedWithAMessage)
{
    std::string text;
    for (int i = 0; i < kConfigMaxLines + 5; ++i) {
        text += "l" + std::to_string(i) + "\n";
    }
    WriteFile("cfg.dat", text);
    testing::internal::CaptureStdout();
    EXPECT_EQ(M_loadConfigFileInMem("cfg.dat"), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The table stops at kConfigMaxLines lines and the last stored is l15999.
    EXPECT_EQ(ConfigLines.count, kConfigMaxLines);
    EXPECT_STREQ(ConfigLines.lines[kConfigMaxLines - 1], "l15999");
    // Once, on storing the 16000th line; the lines after it are not read.
    EXPECT_EQ(printed, "Pb Taille fichier .dat\nOnly the first 16000 lines are read\n");
}

TEST_F(ConfigReader, CountsBeyondTheTablesReadWhatFits)
{
    std::string printed;
    // Every count is far over its table; the sections at the last slot that fits and one past it
    // show where reading stops.
    Load("[Scenes]\nNbScenes=100000\n[Scene1]\nName=First\n[Scene199]\nName=Last\n"
         "[Scene200]\nName=Over\n"
         "[Objets]\nNbObjets=2147483647\n[Objet499]\nName=O_Last\n"
         "[Ressources]\nNbRessources=99999\n[Ressource1]\nName=R_Big\ntype=Anim\n"
         "nbAnim=2000000000\nfilePath0=f0.bmp\n[Ressource1499]\nName=R_Last\n",
         &printed);
    // rfind at position 0 checks that the output starts with the normal progress lines.
    EXPECT_EQ(printed.rfind(kLoadLines, 0), 0u);
    EXPECT_NE(printed.find("NbScenes=100000: only the first 199 scenes are read\n"),
              std::string::npos);
    EXPECT_NE(printed.find("NbObjets=2147483647: only the first 499 objects are read\n"),
              std::string::npos);
    EXPECT_NE(printed.find("NbRessources=99999: only the first 1499 resources are read\n"),
              std::string::npos);
    EXPECT_NE(printed.find("Ressource1: nbAnim=2000000000, only the first 1024 frames are read\n"),
              std::string::npos);
    // Records beyond a limit are skipped quietly once the count is capped, not refused one by one.
    EXPECT_EQ(printed.find("Too many"), std::string::npos);  // no addition was refused

    // With slot 0, the 199 scenes read fill kMaxScenes slots; Scene200 is not read.
    ASSERT_EQ(World.sceneCount, kMaxScenes);
    EXPECT_STREQ(World.scenes[1].Name, "First");
    EXPECT_STREQ(World.scenes[199].Name, "Last");  // record i is section Scene<i>
    ASSERT_EQ(World.objetCount, kMaxObjets);
    EXPECT_STREQ(World.objets[499].Name, "O_Last");
    ASSERT_EQ(World.ressourceCount, kMaxRessources);
    EXPECT_STREQ(World.ressources[1499].Name, "R_Last");

    Image* frames = &World.ressources[1].frames;
    EXPECT_STREQ(frames->path, "f0.bmp");
    // nbAnim is capped at kConfigMaxAnimFrames: frames up to index 1023 exist with no path of
    // their own, and index 1024 does not.
    ASSERT_NE(ImageAt(frames, kConfigMaxAnimFrames - 1), nullptr);
    EXPECT_EQ(ImageAt(frames, kConfigMaxAnimFrames), nullptr);
}

// Frames that a few lines declare (nbAnim with no frame keys) cost memory
// only up to the world's frame budget, whatever the count of such Anims.
TEST_F(ConfigReader, DeclaredFramesStopAtTheWorldsBudget)
{
    constexpr int kAnims = 40;  // 40 * 1023 frames past the first: over the budget
    std::string text = "[Ressources]\nNbRessources=" + std::to_string(kAnims) + "\n";
    for (int i = 1; i <= kAnims; ++i) {
        text += "[Ressource" + std::to_string(i) + "]\nName=R_" + std::to_string(i) +
                "\ntype=Anim\nnbAnim=1024\n";
    }
    std::string printed;
    Load(text, &printed);
    // Each Anim adds up to 1023 frames past its first; were the budget 10000, full would be 9 and
    // partial 793.
    const int full = kConfigMaxWorldFrames / (kConfigMaxAnimFrames - 1);  // Anims read whole
    const int partial = kConfigMaxWorldFrames % (kConfigMaxAnimFrames - 1);
    const std::string message = "Ressource" + std::to_string(full + 1) + ": the animations hold " +
                                std::to_string(kConfigMaxWorldFrames) +
                                " frames, the frames beyond are not read\n";
    EXPECT_NE(printed.find(message), std::string::npos) << printed;
    // The budget message is printed for the first Anim that runs over it, and never again.
    EXPECT_EQ(printed.find("the animations hold"), printed.rfind("the animations hold"));  // once

    // kAnims records plus slot 0.
    ASSERT_EQ(World.ressourceCount, kAnims + 1);
    EXPECT_NE(ImageAt(&World.ressources[full].frames, kConfigMaxAnimFrames - 1), nullptr);
    // The Anim that crosses the budget holds frames up to index partial and none after.
    EXPECT_NE(ImageAt(&World.ressources[full + 1].frames, partial), nullptr);
    EXPECT_EQ(ImageAt(&World.ressources[full + 1].frames, partial + 1), nullptr);
    // Anims past that point keep only the first frame every resource has.
    EXPECT_EQ(World.ressources[kAnims].frames.next, nullptr);  // its first frame only
}

TEST_F(ConfigReader, MissingFileLeavesEmptyTables)
{
    Load(kCanonical);
    ASSERT_GT(World.objetCount, 0);
    // A missing file returns -1 and empties the line table.
    EXPECT_EQ(M_loadConfigFileInMem("absent.dat"), -1);
    EXPECT_EQ(ConfigLines.count, 0);

    testing::internal::CaptureStdout();
    // M_loadConfig returns 1, prints both progress lines, and leaves all three tables empty, the
    // canonical records gone.
    EXPECT_EQ(M_loadConfig("absent.dat"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "M_loadConfigFileInMem (absent.dat)\nM_loadConfigFileInMem ok\n");
    EXPECT_EQ(World.sceneCount, 0);
    EXPECT_EQ(World.objetCount, 0);
    EXPECT_EQ(World.ressourceCount, 0);
}

TEST_F(ConfigReader, PathsOfTheLoad)
{
    WriteFile("vorlane.dat", "[Scenes]\nNbScenes=1\n[Scene1]\nName=Default\n");
    testing::internal::CaptureStdout();
    // A null path loads "./vorlane.dat".
    M_loadConfig(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "M_loadConfigFileInMem (./vorlane.dat)\nM_loadConfigFileInMem ok\n");
    EXPECT_STREQ(ConfigLines.path, "./vorlane.dat");
    EXPECT_STREQ(World.scenes[1].Name, "Default");

    // Backslashes name folders of the loose file.
    ASSERT_TRUE(std::filesystem::create_directory("data"));
    // Written with a slash, named below with a backslash, which reaches the same file.
    WriteFile("data/w.dat", "[Scenes]\nNbScenes=1\n[Scene1]\nName=InFolder\n");
    Load("");  // resets the tables through cfg.dat
    testing::internal::CaptureStdout();
    M_loadConfig("data\\w.dat");
    // The output is taken and dropped; only the loaded tables are checked.
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(World.scenes[1].Name, "InFolder");
    EXPECT_STREQ(ConfigLines.path, "data\\w.dat");

    // A path too long to remember is loaded but never written back.
    std::string longPath;
    // Repeated "./" parts give a path over 300 characters that still names vorlane.dat.
    while (longPath.size() < 300) {
        longPath += "./";
    }
    longPath += "vorlane.dat";
    testing::internal::CaptureStdout();
    M_loadConfig(longPath.c_str());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Configuration path longer than 254 characters"), std::string::npos);
    // The stored path is empty while the world holds the default file's scene.
    EXPECT_STREQ(ConfigLines.path, "");
    EXPECT_STREQ(World.scenes[1].Name, "Default");
}

// A folder, a FIFO or a device as the configuration is refused with a message
// at once: read, it would load an empty world, block or never end.
TEST_F(ConfigReader, APathThatIsNotARegularFileIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "no FIFO or device files under Wine";
#else
    std::filesystem::create_directory("folder.dat");
    ASSERT_EQ(mkfifo("fifo.dat", 0600), 0);
    // A folder, a FIFO and a device; each would read as empty, block or never end.
    for (const char* path : {"folder.dat", "fifo.dat", "/dev/zero"}) {
        SCOPED_TRACE(path);
        // The canonical load first fills the line table, so the empty table after shows the
        // refusal also clears it.
        Load(kCanonical);
        testing::internal::CaptureStdout();
        EXPECT_EQ(M_loadConfigFileInMem(path), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string(path) + " is not a regular file: it is not read\n");
        EXPECT_EQ(ConfigLines.count, 0);
    }
#endif
}
