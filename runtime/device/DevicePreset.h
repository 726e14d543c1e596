// The simulated devices the desktop and headless programs can show, by name, and the choice
// of device from the command line (a preset name, or a screen given by numbers).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/Platform.h"

namespace rt {

struct DevicePreset {
    std::string name;
    ScreenInfo screen;

    // The stage is the screen in landscape: its long side wide.
    int stageWidth() const;
    int stageHeight() const;

    static const std::vector<DevicePreset>& all();
    static std::optional<DevicePreset> find(const std::string& name);
    static const char* kDefaultName;
};

}  // namespace rt
