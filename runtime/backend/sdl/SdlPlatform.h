// The desktop backend's platform: the simulated screen of the chosen device, the real wall
// clock, and outside web addresses handed to the system's opener (xdg-open) as one argument
// of a child process, never through a shell. The window raises the life-cycle events here.
#pragma once

#include <string>

#include "runtime/platform/DevicePreset.h"
#include "runtime/platform/Platform.h"

namespace rt {

class SdlPlatform : public Platform {
public:
    SdlPlatform(DevicePreset device, std::string dataDir);

    ScreenInfo screen() const override { return device_.screen; }
    PackageDescriptor package() const override { return package_; }
    double epochSeconds() const override;
    void openAddress(const std::string& address) override;
    std::string dataDirectory() const override { return dataDir_; }
    std::string backendName() const override { return "desktop"; }

    void setPackage(PackageDescriptor p) { package_ = std::move(p); }
    // The window's state: raises ACTIVATE or DEACTIVATE when it changes, once per change.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // The program that opens web addresses, found on PATH.
    static constexpr const char* kOpener = "xdg-open";

private:
    DevicePreset device_;
    std::string dataDir_;
    PackageDescriptor package_ = defaultPackage();
    bool active_ = true;  // a program starts in the foreground, as an app does
};

}  // namespace rt
