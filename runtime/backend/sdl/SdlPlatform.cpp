#include "runtime/backend/sdl/SdlPlatform.h"

#include <chrono>

#include "runtime/backend/sdl/Opener.h"
#include "runtime/diagnostics/Log.h"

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

}  // namespace rt
