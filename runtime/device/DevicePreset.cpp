#include "runtime/device/DevicePreset.h"

#include <algorithm>

namespace rt {

const char* DevicePreset::kDefaultName = "tablet-ios-2x";

int DevicePreset::stageWidth() const {
    return std::max(screen.resolutionX, screen.resolutionY);
}
int DevicePreset::stageHeight() const {
    return std::min(screen.resolutionX, screen.resolutionY);
}

const std::vector<DevicePreset>& DevicePreset::all() {
    static const std::vector<DevicePreset> presets = {
        {"phone-ios-1x", {320, 480, 163, "iOS 1x phone"}},
        {"phone-ios-2x", {640, 960, 326, "iOS 2x phone"}},
        {"phone-ios-2x-tall", {640, 1136, 326, "iOS 2x tall phone"}},
        {"tablet-ios-1x", {768, 1024, 132, "iOS 1x tablet"}},
        {"tablet-ios-2x", {1536, 2048, 264, "iOS 2x tablet"}},
        {"phone-android", {720, 1280, 320, "Android phone"}},
        {"tablet-android", {800, 1280, 160, "Android tablet"}},
    };
    return presets;
}

std::optional<DevicePreset> DevicePreset::find(const std::string& name) {
    for (const DevicePreset& p : all()) {
        if (p.name == name) return p;
    }
    return std::nullopt;
}

}  // namespace rt
