// The program's options, shared by every backend, read by getopt_long (GNU style: --opt
// VALUE or --opt=VALUE, unambiguous abbreviations accepted); help() lists and describes
// them all. --help and --version win wherever they stand. Unknown options, missing values
// and values out of range are errors of one line that names the option, never guesses.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/device/DevicePreset.h"

namespace rt {

struct CommandLine {
    bool headless = false;
    std::string script;
    DevicePreset device;
    std::string dataDir;
    std::string packDir;
    std::string configFile;
    bool log = false;
    std::vector<std::string> shareAvailable;
    bool demo = false;
    std::string buildMode = "device";
    bool keepSettings = false;
    bool stats = false;
    std::string exportData;    // a path when the program only exports the element table
    bool showHelp = false;     // print help() and stop
    bool showVersion = false;  // print versionText() and stop

    // The names --share-available accepts.
    static const std::vector<std::string>& shareChannels();

    // Parses argv; on error returns nullopt and sets `error` to one line saying why.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    // The one-line synopsis, and the full help: the synopsis and every option described.
    static std::string usage();
    static std::string help();
    // "periodic-table VERSION".
    static std::string versionText();
    // The user's data folder for this app ($XDG_DATA_HOME or ~/.local/share).
    static std::string defaultDataDir();
};

}  // namespace rt
