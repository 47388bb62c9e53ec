/*
 * Prints the usage text and turns the arguments into ToolSettings. ParseToolCommandLine walks argv
 * from the last entry to the first and hands each one to TakeArgument. TakeArgument matches the
 * argument against a table of option prefixes, and TakeValue copies the value into the chosen
 * setting. A -H returns at once. A refused value is only noted, and the walk goes on.
 */
#include "tools/tool_options.h"

#include <cstdio>
#include <cstring>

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

namespace {
// Replaces setting by value up to its first blank; an empty value keeps it.
// False when the value does not fit.
bool TakeValue(char* setting, const char* value)
{
    // For a single argv entry "-GHout.h extra", the value "out.h extra" gives n = 5, so only
    // "out.h" is kept.
    const size_t n = std::strcspn(value, " ");
    // An n of 256 or more would leave no room for the terminator in a kToolSettingSize buffer.
    if (n > kToolSettingSize - 1) {
        return false;
    }
    // An empty value such as a bare "-GR" keeps the default path, yet TakeArgument still sets that
    // option's flag.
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
    // -GR and -GX both write archivePath: with "-GRa.cre -GXb.cre", the walk from the right stores
    // b.cre, then a.cre, so both commands use a.cre.
    const Option options[] = {
        {"-C", s->configPath, nullptr},    {"-GH", s->headerPath, &s->header},
        {"-GR", s->archivePath, &s->compact}, {"-GD", s->listPath, &s->tree},
        {"-GX", s->archivePath, &s->extract},
    };
    for (const Option& o : options) {
        const size_t n = std::strlen(o.prefix);
        // Prefixes are tried in table order and the first match ends the search; an argument
        // matching none is ignored and still counts as taken.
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
}

ToolCommandLine ParseToolCommandLine(int argc, char** argv, ToolSettings* s, const char** tooLong)
{
    *tooLong = nullptr;
    // Only the program name is present.
    if (argc < 2) {
        return ToolCommandLine::Usage;
    }
    // A path too long is refused after -H anywhere has had its say.
    for (int i = argc - 1; i >= 1; --i) {
        const Argument taken = TakeArgument(s, argv[i]);
        if (taken == Argument::Usage) {
            *tooLong = nullptr;
            return ToolCommandLine::Usage;
        }
        if (taken == Argument::TooLong) {
            *tooLong = argv[i];
        }
    }
    return *tooLong != nullptr ? ToolCommandLine::TooLong : ToolCommandLine::Run;
}
