// The headless backend's platform: the simulated screen of the chosen device, a virtual
// wall clock that follows the loop's clock, outside addresses recorded instead of opened
// (the dump lists them), and the push and sharing extensions played by the script.
#pragma once

#include <vector>

#include "runtime/backend/headless/HeadlessPushNotifications.h"
#include "runtime/backend/headless/HeadlessSocialSharing.h"
#include "runtime/platform/DevicePlatform.h"

namespace rt {

class HeadlessPlatform : public DevicePlatform {
  public:
    // The virtual wall clock starts at 2026-01-01 00:00:00 UTC.
    static constexpr double kEpochStart = 1767225600.0;

    // `shareChannels`: the sharing channels this run offers (HeadlessSocialSharing's names).
    HeadlessPlatform(DevicePreset device, std::string dataDir, PackageDescriptor package = {},
                     const std::vector<std::string>& shareChannels = {})
        : DevicePlatform(std::move(device), std::move(dataDir), std::move(package)),
          sharing_(shareChannels) {}

    double epochSeconds() const override;
    void openAddress(const std::string& address) override;
    std::string backendName() const override { return "headless"; }
    HeadlessPushNotifications& pushNotifications() override { return push_; }
    HeadlessSocialSharing& socialSharing() override { return sharing_; }

    // Raises the life-cycle events as a real device would.
    void activate();
    void deactivate();

  private:
    HeadlessPushNotifications push_;
    HeadlessSocialSharing sharing_;
};

}  // namespace rt
