// The tool's command line: its settings, its usage text and their parsing.
#pragma once

constexpr int kToolSettingSize = 256;  // 255 characters and a terminator

struct ToolSettings {
    char configPath[kToolSettingSize] = "vorlane.dat";
    char headerPath[kToolSettingSize] = "src_scen\\vorl_res.h";
    char archivePath[kToolSettingSize] = "livraison\\vorlane.cre";  // shared by -GR and -GX
    char listPath[kToolSettingSize] = "livraison\\vorl_res.h";
    bool header = false;
    bool compact = false;
    bool tree = false;
    bool extract = false;
};

void PrintUsage(const char* program);

enum class ToolCommandLine {
    Run,      // the settings are taken
    Usage,    // no argument, or -H anywhere: the usage is to be printed
    TooLong,  // a value over 255 characters (*tooLong): nothing is to be done
};

// Takes the arguments last to first, so that the leftmost of a repeated option
// wins. An option's value runs to its first blank; an empty value keeps the
// setting. A value that does not fit is refused: cut, it would name another
// file than the one the user gave.
ToolCommandLine ParseToolCommandLine(int argc, char** argv, ToolSettings* s,
                                     const char** tooLong);
