// vorlane_utils: loads the configuration file and runs the commands of its
// command line, always in the same order: header of name constants, compact
// delivery, tree delivery, extraction of an archive.
#include <cstdio>
#include <cstring>

#include "engine/config/config_reader.h"
#include "engine/config/config_writer.h"
#include "engine/delivery/delivery.h"
#include "tools/tool_options.h"

namespace {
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
    const char* tooLong = nullptr;
    switch (ParseToolCommandLine(argc, argv, &s, &tooLong)) {
    case ToolCommandLine::Usage:
        PrintUsage(argv[0]);
        return 0;
    case ToolCommandLine::TooLong:
        std::printf("Chemin de plus de %d caracteres refuse, rien n'est fait : %s\n",
                    kToolSettingSize - 1, tooLong);
        return 1;
    case ToolCommandLine::Run:
        break;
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
