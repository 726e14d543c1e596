#include "runtime/backend/headless/HeadlessPlatform.h"

#include "runtime/event/Loop.h"

namespace rt {

double HeadlessPlatform::epochSeconds() const {
    return kEpochStart + (Loop::hasCurrent() ? Loop::current().nowMs() / 1000.0 : 0.0);
}

void HeadlessPlatform::openAddress(const std::string& address) {
    if (admitsAddress(address)) recordOpened(address);
}

void HeadlessPlatform::activate() {
    dispatchEvent(ACTIVATE);
}
void HeadlessPlatform::deactivate() {
    dispatchEvent(DEACTIVATE);
}

}  // namespace rt
