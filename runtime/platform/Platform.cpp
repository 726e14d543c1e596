#include "runtime/platform/Platform.h"

#include <cassert>

namespace rt {

namespace {
Platform* gPlatform = nullptr;
}

Platform& Platform::current() {
    assert(gPlatform && "no platform: the program's main must create a backend first");
    return *gPlatform;
}
bool Platform::hasCurrent() { return gPlatform != nullptr; }
void Platform::setCurrent(Platform* platform) { gPlatform = platform; }

}  // namespace rt
