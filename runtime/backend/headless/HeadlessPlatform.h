// The headless backend's platform: the simulated screen of the chosen device, a virtual
// wall clock that follows the loop's clock, and outside addresses recorded instead of
// opened (the dump lists them).
#pragma once

#include <vector>

#include "runtime/platform/DevicePlatform.h"

namespace rt {

class HeadlessPlatform : public DevicePlatform {
public:
    // The virtual wall clock starts at 2026-01-01 00:00:00 UTC.
    static constexpr double kEpochStart = 1767225600.0;

    using DevicePlatform::DevicePlatform;

    double epochSeconds() const override;
    void openAddress(const std::string& address) override;
    std::string backendName() const override { return "headless"; }

    const std::vector<std::string>& openedAddresses() const { return opened_; }
    // Raises the life-cycle events as a real device would.
    void activate();
    void deactivate();

private:
    std::vector<std::string> opened_;
};

}  // namespace rt
