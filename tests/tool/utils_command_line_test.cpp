// Runs the real vorlane_utils on a fixture game folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_folder.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
// out is everything the tool wrote to standard output; status is its exit code, or -1 when the
// pipe failed or the tool did not exit normally.
struct RunResult {
    std::string out;
    int status;
};

// VORLANE_BINARY_DIR when set, else the build folder this test program is in
// (<build>/tests/test_delivery).
std::string BinaryDir()
{
    const char* dir = std::getenv("VORLANE_BINARY_DIR");
    return dir != nullptr ? dir
                          : fs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// VORLANE_SOURCE_DIR when set, else the tree this source file is in.
std::string SourceDir()
{
    const char* dir = std::getenv("VORLANE_SOURCE_DIR");
    // __FILE__ ends in tests/tool/utils_command_line_test.cpp, so three parent_path steps give the
    // tree's root when the compiler passes a full path.
    return dir != nullptr ? dir : fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string ToolPath()
{
    return BinaryDir() + "/vorlane_utils";
}

// The game program the compact delivery copies from the tool's folder.
std::string GamePath()
{
    return BinaryDir() + "/vorlane_sdl";
}

// Runs the tool in the working directory with args; standard output captured.
RunResult RunTool(const std::vector<std::string>& args, const std::string& argv0 = "")
{
    const std::string tool = ToolPath();
    std::vector<char*> argv;
    // argv0 changes only the name the tool sees for itself, which the usage text prints; execv
    // still runs ToolPath.
    std::string name = argv0.empty() ? tool : argv0;
    argv.push_back(name.data());
    // The copies and name must stay alive until execv, because argv holds pointers into their
    // buffers.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return {"pipe failed", -1};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child, standard output goes to the pipe and standard error is not captured. _exit
        // leaves without running this copy's exit handlers, and 127 marks a failed execv.
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file after the tool
    // exits.
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool killed by a signal reports -1.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Usage(const std::string& program)
{
    // 26 spaces put continuation lines under the description column ("-C<Fich config>" plus 9
    // spaces and ": " is 26 characters); the text must match the tool's output byte for byte.
    const std::string pad(26, ' ');
    return "Usage : " + program + " <-H> <-CFich config> <-GCommande>\n"
           "-H : Usage\n"
           "-C<Fich config>         : Fichier de config a lire: \n" +
           pad + "vorlane.dat par defaut\n"
           "-G Commande:\n"
           "-GH<Fich.h a generer>   : Fichier de header h a generer: \n" +
           pad + "src_scen\\vorl_res.h pas defaut\n"
           "-GR<Fich.cre a generer> : Fichier de ressource .cre a generer: \n" +
           pad + "livraison\\vorlane.cre pas defaut\n" +
           pad + "Les fichiers necessaire a une livraison \n" +
           pad + "compacte de vorlane vont etre generes \n" +
           pad + "dans le repertoire de ce fichier.\n"
           "-GD<Fich.txt a generer> : Fichier de trace a generer: \n" +
           pad + "livraison\\vorlane.txt pas defaut\n" +
           pad + "Les fichiers necessaire a une livraison \n" +
           pad + "arborescente de vorlanevont etre generes \n" +
           pad + "dans le repertoire de ce fichier.\n"
           "-GX<Fich.cre a generer> : Fichiers de resources .cre: \n" +
           pad + "vorlane.cre par defaut\n" +
           pad + "Les fichiers de resources contenus \n" +
           pad + "dans le fichier .cre vont \xeatre\n" +
           pad + "extrait sous forme arborescente.\n"
           "\n";
}

std::string Loaded(const std::string& config)
{
    // The tool prints these two lines whatever the configuration's name, even for a file that does
    // not exist (see the -Cmissing.dat case).
    return "M_loadConfigFileInMem (" + config + ")\nM_loadConfigFileInMem ok\n";
}

// The dots of pass 3: one per file packed (the fixture packs six).
const std::string kDots = "......";

class Utils : public ::testing::Test {
protected:
    // MakeGameFolder enters its folder, so livraison and src_scen are made inside it, ready for
    // the default output paths of -GR and -GH.
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ToolPath())) << "build vorlane_utils first: " << ToolPath();
        ASSERT_TRUE(fs::exists(GamePath())) << "build vorlane_sdl first: " << GamePath();
        MakeScratchDir();
        MakeGameFolder();
        fs::create_directory("livraison");
        fs::create_directory("src_scen");
    }
};
}

TEST_F(Utils, UsageWithoutArgumentOrWithHAnywhere)
{
    // With no argument, the tool prints the usage under the name it was called by and exits with
    // 0.
    const RunResult none = RunTool({}, "my_utils");
    EXPECT_EQ(none.out, Usage("my_utils"));
    EXPECT_EQ(none.status, 0);
    // -H ends the program before the configuration is loaded or a command runs.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-H"}, {"-H", "-GHout.h"}, {"-GHout.h", "-H"}, {"-GRa.cre", "-H", "-GHout.h"}}) {
        const RunResult r = RunTool(args, "vorlane_utils");
        EXPECT_EQ(r.out, Usage("vorlane_utils")) << args[0];
        EXPECT_EQ(r.status, 0);
        // Neither output file exists, so no command ran, whatever came before -H.
        EXPECT_FALSE(fs::exists("out.h"));
        EXPECT_FALSE(fs::exists("a.cre"));
    }
}

TEST_F(Utils, OptionsValuesAndFixedCommandOrder)
{
    // The cases fix the option rules. A value must be attached to its option ("-GR x.cre" ignores
    // x.cre), and the first -GR or -C wins. A -C value stops at a space, and -GX without a value
    // extracts the file that -GR wrote. Unknown arguments are ignored, -GH runs before -GD
    // whatever their order, and failed commands still exit with 0.
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::vector<std::string> made;     // files the commands wrote
        std::vector<std::string> notMade;
    } cases[] = {
        {{"-GHout.h"}, Loaded("vorlane.dat") + "Generation [out.h] ok\n", {"out.h"}, {}},
        {{"-GH"}, Loaded("vorlane.dat") + "Generation [src_scen\\vorl_res.h] ok\n",
         {"src_scen/vorl_res.h"}, {}},
        {{"-GR"}, Loaded("vorlane.dat") + kDots + "Generation compacte [livraison\\vorlane.cre] ok\n",
         {"livraison/vorlane.cre"}, {}},
        {{"-GR", "x.cre"},
         Loaded("vorlane.dat") + kDots + "Generation compacte [livraison\\vorlane.cre] ok\n",
         {"livraison/vorlane.cre"}, {"x.cre"}},
        {{"-GRa.cre", "-GRb.cre"}, Loaded("vorlane.dat") + kDots + "Generation compacte [a.cre] ok\n",
         {"a.cre"}, {"b.cre"}},
        {{"-GD"}, Loaded("vorlane.dat") + "Generation arborescente [livraison\\vorl_res.h] ok\n",
         {"livraison/vorl_res.h", "livraison/img/fond.bmp"}, {}},
        {{"-GRa.cre", "-GX"},
         Loaded("vorlane.dat") + kDots + "Generation compacte [a.cre] ok\n" +
             "Extraction des fichiers [a.cre] ok\n",
         {"a.cre"}, {"livraison/vorlane.cre"}},
        {{"-GDlist.txt", "-GHout.h"},
         Loaded("vorlane.dat") + "Generation [out.h] ok\nGeneration arborescente [list.txt] ok\n",
         {"out.h", "list.txt"}, {}},
        {{"-Cmissing.dat", "-GHout.h"}, Loaded("missing.dat") + "Generation [out.h] ok\n",
         {"out.h"}, {}},
        {{"-Cfirst.dat", "-Csecond.dat"}, Loaded("first.dat"), {}, {}},
        {{"-Cmy world.dat"}, Loaded("my"), {}, {}},
        {{"-C"}, Loaded("vorlane.dat"), {}, {}},
        {{"GHout.h", "-X", "out.h"}, Loaded("vorlane.dat"), {}, {"out.h"}},
        // Only "-H" itself asks for the usage; longer arguments are ignored.
        {{"-Help", "-GHout.h"}, Loaded("vorlane.dat") + "Generation [out.h] ok\n", {"out.h"}, {}},
        {{"-H ", "-h"}, Loaded("vorlane.dat"), {}, {}},
        {{"-GHnodir\\x.h"}, Loaded("vorlane.dat") + "Pb generation du fichier h [nodir\\x.h]\n", {}, {}},
        {{"-GRnodir\\a.cre"},
         Loaded("vorlane.dat") + "Pb generation de la livraison compacte [nodir\\a.cre]\n", {}, {}},
        {{"-GDnodir\\l.txt"},
         Loaded("vorlane.dat") + "Pb generation de la livraison arborescente [nodir\\l.txt]\n", {}, {}},
        {{"-GXmissing.cre"},
         Loaded("vorlane.dat") + "impossible d'ouvrir le fichier de ressources\n"
                                 "Pb extraction des fichiers du .cre [missing.cre]\n", {}, {}},
    };
    for (const Case& c : cases) {
        const std::string label = ::testing::PrintToString(c.args);
        const RunResult r = RunTool(c.args);
        EXPECT_EQ(r.out, c.out) << label;
        EXPECT_EQ(r.status, 0) << label;
        // Each file that was made is removed once checked, so the next case, run in the same
        // folder, starts without it.
        for (const std::string& f : c.made) {
            EXPECT_TRUE(fs::exists(f)) << label << " " << f;
            fs::remove(f);
        }
        for (const std::string& f : c.notMade) {
            EXPECT_FALSE(fs::exists(f)) << label << " " << f;
        }
    }
}

// A path fits in 255 characters: one longer is refused before anything runs,
// never cut to another file's name; one of 255 is used whole.
TEST_F(Utils, APathLongerThanTheSettingsIsRefusedNotCut)
{
    fs::create_directory("d");
    // "d/" plus 253 letters is exactly 255 characters; over adds one more.
    const std::string fits = "d/" + std::string(253, 'a');  // 255 characters
    const std::string over = fits + "b";
    const std::string refused = "Chemin de plus de 255 caracteres refuse, rien n'est fait : ";
    for (const char* option : {"-GH", "-GR", "-GD", "-GX", "-C"}) {
        const std::string arg = option + over;
        SCOPED_TRACE(option);
        const RunResult r = RunTool({arg});
        EXPECT_EQ(r.out, refused + arg + "\n");
        EXPECT_EQ(r.status, 1);
        // Cutting over to 255 characters would give fits, a file inside d, so an empty d shows
        // that nothing was written under the cut name.
        EXPECT_TRUE(fs::is_empty("d")) << "nothing written, under the cut name or any other";
    }
    const RunResult h = RunTool({"-H", "-GH" + over});
    // Without argv0 the tool's name is its full path, which the usage text prints.
    EXPECT_EQ(h.out, Usage(ToolPath())) << "-H anywhere still asks for the usage";
    const RunResult whole = RunTool({"-GH" + fits});
    EXPECT_EQ(whole.out, Loaded("vorlane.dat") + "Generation [" + fits + "] ok\n");
    EXPECT_EQ(whole.status, 0);
    EXPECT_TRUE(fs::exists(fits));
}

TEST_F(Utils, CompactDeliveryCarriesTheGameProgramFromTheToolsFolder)
{
    const RunResult r = RunTool({"-GRlivraison/vorlane.cre"});
    EXPECT_EQ(r.out, Loaded("vorlane.dat") + kDots + "Generation compacte [livraison/vorlane.cre] ok\n");
    // The game program is copied byte for byte next to the .cre and keeps its owner execute
    // permission.
    EXPECT_EQ(ReadFile("livraison/vorlane_sdl"), ReadFile(GamePath()));
    EXPECT_NE(fs::status("livraison/vorlane_sdl").permissions() & fs::perms::owner_exec,
              fs::perms::none);
}

TEST_F(Utils, DeliveredLaunchScriptsStartTheGameWithTheDeliverysMusicFolder)
{
    for (const char* script : {"go_fenetre.sh", "go_fullscreen.sh"}) {
        // The launch scripts are put into the game folder from the source tree's tools/launch; the
        // delivery carries them into livraison, where they are run below.
        fs::copy_file(fs::path(SourceDir()) / "tools/launch" / script, script,
                      fs::copy_options::overwrite_existing);
    }
    // A backslash in the path gives the same livraison folder as the forward slash in the previous
    // test.
    ASSERT_EQ(RunTool({"-GRlivraison\\vorlane.cre"}).status, 0);
    EXPECT_EQ(ReadFile("livraison/cd/track01.mp3"), ReadFile("cd/track01.mp3"));
    // A stand-in for the game that reports what it was started with.
    WriteFile("livraison/vorlane_sdl", "#!/bin/sh\necho \"$(pwd) $SDL12COMPAT_FAKE_CDROM_PATH $*\"\n");
    fs::permissions("livraison/vorlane_sdl", fs::perms::owner_exec, fs::perm_options::add);
    const std::string delivery = fs::canonical("livraison").string();
    for (const auto& [script, args] :
         {std::pair<std::string, std::string>{"go_fenetre.sh", "-scale max -fps 60 -loop"},
          {"go_fullscreen.sh", "-D -fps 60 -loop"}}) {
        // Starting from / shows that a script finds its own folder: the expected line has the
        // delivery as working directory and delivery/cd as the CD path. For go_fenetre.sh that is
        // "<delivery> <delivery>/cd -scale max -fps 60 -loop".
        FILE* p = popen(("cd / && " + delivery + "/" + script).c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[1024] = {};
        // Only the first line of output is read and compared.
        const bool read = std::fgets(line, sizeof line, p) != nullptr;
        pclose(p);
        ASSERT_TRUE(read) << script;
        EXPECT_EQ(std::string(line), delivery + " " + delivery + "/cd " + args + "\n") << script;
    }
}
