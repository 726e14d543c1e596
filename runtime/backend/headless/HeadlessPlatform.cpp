#include "runtime/backend/headless/HeadlessPlatform.h"

#include "runtime/event/Loop.h"
#include "runtime/platform/Log.h"

namespace rt {

HeadlessPlatform::HeadlessPlatform(DevicePreset device, std::string dataDir)
    : device_(std::move(device)), dataDir_(std::move(dataDir)) {}

double HeadlessPlatform::epochSeconds() const {
    return kEpochStart + (Loop::hasCurrent() ? Loop::current().nowMs() / 1000.0 : 0.0);
}

void HeadlessPlatform::openAddress(const std::string& address) {
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        Log::line("platform: refused to open a non-web address");
        return;
    }
    opened_.push_back(address);
}

void HeadlessPlatform::activate() { dispatchEvent(ACTIVATE); }
void HeadlessPlatform::deactivate() { dispatchEvent(DEACTIVATE); }

}  // namespace rt
