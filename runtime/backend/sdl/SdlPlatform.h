// The desktop backend's platform: the simulated screen of the chosen device, the real wall
// clock, outside web addresses handed to the system's opener (xdg-open) as one argument of
// a child process, never through a shell, and the desktop's push and sharing extensions.
// The window raises the life-cycle events here.
#pragma once

#include <string>

#include "runtime/backend/sdl/Opener.h"
#include "runtime/backend/sdl/SdlPushNotifications.h"
#include "runtime/backend/sdl/SdlSocialSharing.h"
#include "runtime/platform/DevicePlatform.h"

namespace rt {

class SdlPlatform : public DevicePlatform {
public:
    using DevicePlatform::DevicePlatform;

    double epochSeconds() const override;
    void openAddress(const std::string& address) override;
    std::string backendName() const override { return "desktop"; }
    SdlPushNotifications& pushNotifications() override { return push_; }
    SdlSocialSharing& socialSharing() override { return sharing_; }

    // The window's state: raises ACTIVATE or DEACTIVATE when it changes, once per change.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // The program that opens web addresses, found on PATH.
    static constexpr const char* kOpener = Opener::kProgram;

private:
    bool active_ = true;  // a program starts in the foreground, as an app does
    SdlPushNotifications push_;
    SdlSocialSharing sharing_;
};

}  // namespace rt
