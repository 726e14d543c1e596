#include "runtime/platform/Platform.h"

#include <cassert>

#include "runtime/diagnostics/Log.h"
#include "runtime/platform/WebAddress.h"

namespace rt {

namespace {
Platform* gPlatform = nullptr;
}

Platform& Platform::current() {
    assert(gPlatform && "no platform: the program's main must create a backend first");
    return *gPlatform;
}
bool Platform::hasCurrent() {
    return gPlatform != nullptr;
}
void Platform::setCurrent(Platform* platform) {
    gPlatform = platform;
}

bool Platform::admitsAddress(const std::string& address) {
    if (isWebAddress(address)) return true;
    Log::line("platform: refused to open a non-web address");
    return false;
}

}  // namespace rt
