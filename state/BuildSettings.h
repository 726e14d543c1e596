// How the program was asked to run the app: the build mode, whether the stored settings are
// wiped at start, whether the frame-rate overlay shows, and the Facebook application id.
// The composition root fills it from the command line and the build configuration.
#pragma once

#include <string>

struct BuildSettings {
    // "device" measures the real screen, "testing" takes the surface size.
    std::string buildMode = "device";
    // When true the stored settings are wiped and set to their defaults at every start.
    bool scDataClear = true;
    // When true the frame-rate and memory overlay is shown over everything.
    bool showStatWatcher = false;
    std::string facebookId;
};
