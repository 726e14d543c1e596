// The part of a platform that every backend answers the same way: the simulated device's
// screen, the package descriptor (read from the pack by the program's main) and the folder
// of the stores. Backends add the clock, the
// opening of outside addresses and their life-cycle.
#pragma once

#include <string>

#include "runtime/platform/DevicePreset.h"
#include "runtime/platform/Platform.h"

namespace rt {

class DevicePlatform : public Platform {
public:
    DevicePlatform(DevicePreset device, std::string dataDir, PackageDescriptor package = {})
        : device_(std::move(device)), dataDir_(std::move(dataDir)), package_(std::move(package)) {}

    ScreenInfo screen() const override { return device_.screen; }
    PackageDescriptor package() const override { return package_; }
    std::string dataDirectory() const override { return dataDir_; }
    void setPackage(PackageDescriptor p) { package_ = std::move(p); }

private:
    DevicePreset device_;
    std::string dataDir_;
    PackageDescriptor package_;
};

}  // namespace rt
