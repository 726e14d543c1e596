// The program's options, shared by every backend:
//   --headless --script FILE      run headless, driven by a script
//   --device NAME | --screen WxH --ppi N [--maker TEXT]   the simulated screen
//   --data-dir DIR                where the stores live (default: the XDG data folder)
//   --pack DIR                    the packaged art, styles and sounds
//   --config FILE                 the build configuration (default: config.json in the pack)
//   --log                         write the diagnostic log to standard error
//   --share-available LIST        headless: the sharing channels offered, comma-separated
//                                 (email, twitter, facebook, facebook-share-dialog)
//   --demo                        show the runtime's demo scene instead of the app
//   --build-mode device|testing   how the app measures the screen (default device)
//   --keep-settings               keep the stored settings instead of wiping them at start
//   --stats                       show the frame-rate and memory overlay
//   --export-data FILE            write the element table as JSON to FILE and exit
// Unknown options and bad values are errors with a message, never guesses.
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
    std::string exportData;  // a path when the program only exports the element table

    // The names --share-available accepts.
    static const std::vector<std::string>& shareChannels();

    // Parses argv; on error returns nullopt and sets `error` to one line saying why.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string usage();
    // The user's data folder for this app ($XDG_DATA_HOME or ~/.local/share).
    static std::string defaultDataDir();
};

}  // namespace rt
