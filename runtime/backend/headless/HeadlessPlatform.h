// The headless backend's platform: the simulated screen of the chosen device, a virtual
// wall clock that follows the loop's clock, and outside addresses recorded instead of
// opened (the dump lists them).
#pragma once

#include <vector>

#include "runtime/platform/DevicePreset.h"
#include "runtime/platform/Platform.h"

namespace rt {

class HeadlessPlatform : public Platform {
public:
    // The virtual wall clock starts at 2026-01-01 00:00:00 UTC.
    static constexpr double kEpochStart = 1767225600.0;

    HeadlessPlatform(DevicePreset device, std::string dataDir);

    ScreenInfo screen() const override { return device_.screen; }
    PackageDescriptor package() const override { return package_; }
    double epochSeconds() const override;
    void openAddress(const std::string& address) override;
    std::string dataDirectory() const override { return dataDir_; }
    std::string backendName() const override { return "headless"; }

    void setPackage(PackageDescriptor p) { package_ = std::move(p); }
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    // Raises the life-cycle events as a real device would.
    void activate();
    void deactivate();

private:
    DevicePreset device_;
    std::string dataDir_;
    PackageDescriptor package_ = defaultPackage();
    std::vector<std::string> opened_;
};

}  // namespace rt
