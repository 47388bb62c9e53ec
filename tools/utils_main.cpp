// vorlane_utils: loads the configuration file and runs the commands of its
// command line, always in the same order: header of name constants, compact
// delivery, tree delivery, extraction of an archive.
#include <cstdio>
#include <cstring>

#include "engine/config/config_reader.h"
#include "engine/config/config_writer.h"
#include "engine/delivery/delivery.h"

namespace {
constexpr int kSettingSize = 256;  // 255 characters and a terminator

struct ToolSettings {
    char configPath[kSettingSize] = "vorlane.dat";
    char headerPath[kSettingSize] = "src_scen\\vorl_res.h";
    char archivePath[kSettingSize] = "livraison\\vorlane.cre";  // shared by -GR and -GX
    char listPath[kSettingSize] = "livraison\\vorl_res.h";
    bool header = false;
    bool compact = false;
    bool tree = false;
    bool extract = false;
};

void PrintUsage(const char* program)
{
    std::printf("Usage : %s <-H> <-CFich config> <-GCommande>\n", program);
    std::printf("-H : Usage\n");
    std::printf("-C<Fich config>         : Fichier de config a lire: \n");
    std::printf("                          vorlane.dat par defaut\n");
    std::printf("-G Commande:\n");
    std::printf("-GH<Fich.h a generer>   : Fichier de header h a generer: \n");
    std::printf("                          src_scen\\vorl_res.h pas defaut\n");
    std::printf("-GR<Fich.cre a generer> : Fichier de ressource .cre a generer: \n");
    std::printf("                          livraison\\vorlane.cre pas defaut\n");
    std::printf("                          Les fichiers necessaire a une livraison \n");
    std::printf("                          compacte de vorlane vont etre generes \n");
    std::printf("                          dans le repertoire de ce fichier.\n");
    std::printf("-GD<Fich.txt a generer> : Fichier de trace a generer: \n");
    std::printf("                          livraison\\vorlane.txt pas defaut\n");
    std::printf("                          Les fichiers necessaire a une livraison \n");
    std::printf("                          arborescente de vorlanevont etre generes \n");
    std::printf("                          dans le repertoire de ce fichier.\n");
    std::printf("-GX<Fich.cre a generer> : Fichiers de resources .cre: \n");
    std::printf("                          vorlane.cre par defaut\n");
    std::printf("                          Les fichiers de resources contenus \n");
    std::printf("                          dans le fichier .cre vont \xea" "tre\n");
    std::printf("                          extrait sous forme arborescente.\n");
    std::printf("\n");
}

// Replaces setting by value up to its first blank; an empty value keeps it.
// A value that does not fit is refused (false): cut, it would name another
// file than the one the user gave.
bool TakeValue(char* setting, const char* value)
{
    const size_t n = std::strcspn(value, " ");
    if (n > kSettingSize - 1) {
        return false;
    }
    if (n != 0) {
        std::memcpy(setting, value, n);
        setting[n] = '\0';
    }
    return true;
}

enum class Argument { Taken, Usage, TooLong };

// Applies one argument.
Argument TakeArgument(ToolSettings* s, const char* arg)
{
    if (std::strcmp(arg, "-H") == 0) {
        return Argument::Usage;
    }
    struct Option {
        const char* prefix;
        char* setting;
        bool* flag;
    };
    const Option options[] = {
        {"-C", s->configPath, nullptr},    {"-GH", s->headerPath, &s->header},
        {"-GR", s->archivePath, &s->compact}, {"-GD", s->listPath, &s->tree},
        {"-GX", s->archivePath, &s->extract},
    };
    for (const Option& o : options) {
        const size_t n = std::strlen(o.prefix);
        if (std::strncmp(arg, o.prefix, n) == 0) {
            if (!TakeValue(o.setting, arg + n)) {
                return Argument::TooLong;
            }
            if (o.flag != nullptr) {
                *o.flag = true;
            }
            break;
        }
    }
    return Argument::Taken;
}

// One command of the tool: its operation, its path and its two result lines.
struct Command {
    bool flagged;
    int (*run)(const char* path);
    const char* path;
    const char* ok;
    const char* failed;
};
}

int main(int argc, char** argv)
{
    ToolSettings s;
    if (argc < 2) {
        PrintUsage(argv[0]);
        return 0;
    }
    // Last to first, so that the leftmost of a repeated option wins. A path
    // too long is refused, after -H anywhere has had its say.
    const char* tooLong = nullptr;
    for (int i = argc - 1; i >= 1; --i) {
        const Argument taken = TakeArgument(&s, argv[i]);
        if (taken == Argument::Usage) {
            PrintUsage(argv[0]);
            return 0;
        }
        if (taken == Argument::TooLong) {
            tooLong = argv[i];
        }
    }
    if (tooLong != nullptr) {
        std::printf("Chemin de plus de %d caracteres refuse, rien n'est fait : %s\n",
                    kSettingSize - 1, tooLong);
        return 1;
    }
    M_loadConfig(s.configPath);
    // Always in this order, whatever the order of the options.
    const Command commands[] = {
        {s.header, WriteHeader, s.headerPath, "Generation [%s] ok\n",
         "Pb generation du fichier h [%s]\n"},
        {s.compact, DeliverCompact, s.archivePath, "Generation compacte [%s] ok\n",
         "Pb generation de la livraison compacte [%s]\n"},
        {s.tree, DeliverTree, s.listPath, "Generation arborescente [%s] ok\n",
         "Pb generation de la livraison arborescente [%s]\n"},
        {s.extract, ExtractArchive, s.archivePath, "Extraction des fichiers [%s] ok\n",
         "Pb extraction des fichiers du .cre [%s]\n"},
    };
    for (const Command& c : commands) {
        if (c.flagged) {
            std::printf(c.run(c.path) != 0 ? c.ok : c.failed, c.path);
        }
    }
    return 0;
}
