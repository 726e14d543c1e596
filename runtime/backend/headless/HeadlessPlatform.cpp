#include "runtime/backend/headless/HeadlessPlatform.h"

#include "runtime/event/Loop.h"

namespace rt {

HeadlessPlatform::HeadlessPlatform(DevicePreset device, std::string dataDir)
    : device_(std::move(device)), dataDir_(std::move(dataDir)) {}

double HeadlessPlatform::epochSeconds() const {
    return kEpochStart + (Loop::hasCurrent() ? Loop::current().nowMs() / 1000.0 : 0.0);
}

void HeadlessPlatform::openAddress(const std::string& address) {
    if (admitsAddress(address)) opened_.push_back(address);
}

void HeadlessPlatform::activate() { dispatchEvent(ACTIVATE); }
void HeadlessPlatform::deactivate() { dispatchEvent(DEACTIVATE); }

}  // namespace rt
