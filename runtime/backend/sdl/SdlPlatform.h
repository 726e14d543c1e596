// The desktop backend's platform: the simulated screen of the chosen device, the real wall
// clock, outside web addresses handed to the system's opener (xdg-open) as one argument of
// a child process, never through a shell, and the desktop's push and sharing extensions.
// The window raises the life-cycle events here (setActive).
#pragma once

#include <string>

#include "runtime/backend/NoServicePushNotifications.h"
#include "runtime/backend/sdl/Opener.h"
#include "runtime/backend/sdl/SdlSocialSharing.h"
#include "runtime/platform/DevicePlatform.h"

namespace rt {

class SdlPlatform : public DevicePlatform {
  public:
    using DevicePlatform::DevicePlatform;

    double epochSeconds() const override;
    void openAddress(const std::string& address) override;
    std::string backendName() const override { return "desktop"; }
    NoServicePushNotifications& pushNotifications() override { return push_; }
    SdlSocialSharing& socialSharing() override { return sharing_; }

  private:
    NoServicePushNotifications push_{"a desktop"};
    SdlSocialSharing sharing_;
};

}  // namespace rt
