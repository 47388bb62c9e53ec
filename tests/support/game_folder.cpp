/*
 * Lays out a small game folder for delivery tests: a fixed configuration, binary media, two launch
 * scripts and two music tracks, each named by a Windows path and written at its native location.
 * MakeGameFolder builds it in a scratch folder, or in kDeliverySourceDir when that is set,
 * refusing a folder that was there before this process made it. BaseFileNames lists the program,
 * configuration, scripts and tracks; ReadGameFile reads a file back by its Windows path;
 * LoadGameFolder clears the world and reloads the loose configuration.
 */
#include "support/game_folder.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/archive/archive.h"
#include "engine/base/os.h"
#include "engine/base/platform_names.h"
#include "engine/config/config_reader.h"
#include "engine/world/world.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

// Two scenes, two objects and seven resources. Every filePath here is a key of FixtureMedia, so
// loading finds each file, and the PisteCD resource has no path. The French text holds a byte
// above 0x7F.
const char kFixtureConfig[] =
    "\n[Scenes]\nNbScenes=2\n"
    "\n[Scene1]\nName=S_Hall\nScalePerso=0.750\n"
    "\n[Scene2]\nName=S_Cave\nScalePerso=1.000\n"
    "\n[Objets]\nNbObjets=2\n"
    "\n[Objet1]\nName=O_porte\nAffName=RT_porte\nResAnimName=R_porte\n"
    "ptCoord.x=120\nptCoord.y=200\nptSize.x=40\nptSize.y=80\nptHotSpot.x=20\nptHotSpot.y=80\n"
    "ptText.x=5\nptText.y=-30\nSceneName=S_Hall\nSceneSuivanteName=S_Cave\n"
    "SceneSuivantePoint=O_entree\nisClickable=1\nisAfficher=1\nisZoneDep=0\nisDragAndDrop=0\n"
    "\n[Objet2]\nName=O_entree\nAffName=\nResAnimName=R_fond\n"
    "ptCoord.x=-4\nptCoord.y=0\nptSize.x=0\nptSize.y=0\nptHotSpot.x=300\nptHotSpot.y=400\n"
    "ptText.x=0\nptText.y=-20\nSceneName=S_Cave\nSceneSuivanteName=\n"
    "SceneSuivantePoint=\nisClickable=0\nisAfficher=0\nisZoneDep=1\nisDragAndDrop=1\n"
    "\n[Ressources]\nNbRessources=7\n"
    "\n[Ressource1]\nName=R_porte\ntype=Anim\n"
    "filePath0=img\\porte1.bmp\ntempo0=100\nfilePath1=img\\porte2.bmp\ntempo1=150\nnbAnim=2\n"
    "\n[Ressource2]\nName=R_porte_bis\ntype=Anim\nfilePath0=img\\porte1.bmp\ntempo0=50\nnbAnim=1\n"
    "\n[Ressource3]\nName=R_fond\ntype=Bmp\nfilePath=img\\fond.bmp\n"
    "\n[Ressource4]\nName=RS_porte\ntype=Wav\nfilePath=snd\\porte.wav\n"
    "\n[Ressource5]\nName=RS_theme\ntype=Mid\nfilePath=snd\\theme.mid\n"
    "\n[Ressource6]\nName=RT_porte\ntype=Text\ntextBuf=Une porte \xe9trange\n"
    "textBufEng=A strange door\n"
    "\n[Ressource7]\nName=RA_piste\ntype=PisteCD\n";

namespace {
// Distinct binary bytes: NUL, CR LF and 0x1A included, so text-mode copies show.
std::string Bytes(const std::string& tag, int length)
{
    // The tag comes first, then bytes (i * 7 + tag size) & 0xFF until length is reached, then four
    // more bytes. For "MThd" and 40, 36 bytes 4, 11, 18 and so on follow, 44 bytes in all.
    std::string s = tag;
    for (int i = 0; static_cast<int>(s.size()) < length; ++i) {
        s.push_back(static_cast<char>((i * 7 + static_cast<int>(tag.size())) & 0xFF));
    }
    s += std::string("\r\n\0\x1a", 4);
    return s;
}

// Makes dir afresh and enters it. Only a folder this program made is ever
// emptied: one that was there before is refused.
void EnterFixedFolder(const std::string& dir)
{
    // This is static, so once this process has made the folder, later calls may empty it again.
    static bool made = false;
    if (!made && fs::exists(dir)) {
        throw std::runtime_error(dir + " exists already: run the tests with its drive mapped "
                                       "to an empty folder");
    }
    // The working directory moves to the temp folder first, because Windows cannot remove a folder
    // that is in use.
    fs::current_path(fs::temp_directory_path());  // Windows removes no folder in use
    fs::remove_all(dir);
    fs::create_directories(dir);
    made = true;
    fs::current_path(dir);
}

void WriteNative(const std::string& windowsPath, const std::string& bytes)
{
    const fs::path native = NativePath(windowsPath);
    // Creates the native parent folders first, since media paths such as "img\\porte1.bmp" name
    // subfolders.
    fs::create_directories(native.parent_path());
    WriteFile(native.string(), bytes);
}

// The music folder's tracks, with their bytes.
std::vector<std::pair<std::string, std::string>> Tracks()
{
    const std::string dir = kMusicFolder;
    return {{dir + "\\track01.mp3", Bytes("ID3 un", 700)},
            {dir + "\\track02.mp3", Bytes("ID3 deux", 800)}};
}
}

const char kWindowedLaunch[] = "echo fenetre\n";
const char kFullscreenLaunch[] = "echo plein ecran\n";

const std::map<std::string, std::string>& FixtureMedia()
{
    // Built once and shared by every caller; the keys are the paths the configuration names.
    static const std::map<std::string, std::string> media = {
        {"img\\porte1.bmp", Bytes("BM porte1", 1500)},
        {"img\\porte2.bmp", Bytes("BM porte2", 2100)},
        {"img\\fond.bmp", Bytes("BM fond", 3000)},
        {"snd\\porte.wav", Bytes("RIFF porte", 900)},
        {"snd\\theme.mid", Bytes("MThd", 40)},
    };
    return media;
}

std::string MakeGameFolder()
{
    std::string dir;
    // With no fixed folder configured, a new scratch folder is used.
    if (kDeliverySourceDir == nullptr) {
        dir = MakeScratchDir();
    } else {
        dir = kDeliverySourceDir;
        EnterFixedFolder(dir);
    }
    WriteFile("vorlane.dat", kFixtureConfig);
    for (const auto& [path, bytes] : FixtureMedia()) {
        WriteNative(path, bytes);
    }
    WriteFile(kLaunchWindowedName, kWindowedLaunch);
    WriteFile(kLaunchFullscreenName, kFullscreenLaunch);
    for (const char* script : {kLaunchWindowedName, kLaunchFullscreenName}) {
        // Adds owner execute permission, so the scripts can be run where permissions apply.
        fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    }
    for (const auto& [path, bytes] : Tracks()) {
        WriteNative(path, bytes);
    }
    return dir;
}

std::vector<std::string> BaseFileNames()
{
    std::vector<std::string> names = {kProgramFileName, "vorlane.dat", kLaunchWindowedName,
                                      kLaunchFullscreenName};
    // The track names are kept in their Windows form, as Tracks gives them.
    for (const auto& track : Tracks()) {
        names.push_back(track.first);
    }
    return names;
}

std::string ReadGameFile(const std::string& windowsPath)
{
    return ReadFile(NativePath(windowsPath));
}

void ResetWorld()
{
    ClearScenes();
    ClearObjets();
    ClearRessources();
}

void LoadGameFolder()
{
    ResetWorld();
    // Closing the archive makes M_loadConfig read the loose vorlane.dat rather than an archived
    // copy.
    CloseArchive();  // the configuration comes from the loose file
    M_loadConfig("vorlane.dat");
}
