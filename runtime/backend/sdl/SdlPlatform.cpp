#include "runtime/backend/sdl/SdlPlatform.h"

#include <chrono>

#include "runtime/backend/sdl/Opener.h"
#include "runtime/platform/Log.h"

namespace rt {

double SdlPlatform::epochSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SdlPlatform::openAddress(const std::string& address) {
    if (!admitsAddress(address)) return;
    std::string reason;
    if (!Opener::open(address, reason)) Log::line("platform: " + reason);
}

void SdlPlatform::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Log::line(active ? "desktop: activate" : "desktop: deactivate");
    dispatchEvent(active ? ACTIVATE : DEACTIVATE);
}

}  // namespace rt
