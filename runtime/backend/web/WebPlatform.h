// The browser page's platform: the screen measured from the viewport when the page starts
// (BrowserScreen), the browser's wall clock, outside web addresses opened in a new tab (never
// given a handle on this page), no push service, and sharing through the Web Share interface
// where the browser has it. The backend raises the life-cycle events here from the page's
// visibility (setActive).
#pragma once

#include <string>
#include <vector>

#include "runtime/backend/NoServicePushNotifications.h"
#include "runtime/backend/web/WebSocialSharing.h"
#include "runtime/platform/DevicePlatform.h"

namespace rt {

class WebPlatform : public DevicePlatform {
  public:
    using DevicePlatform::DevicePlatform;

    double epochSeconds() const override;
    void openAddress(const std::string& address) override;
    std::string backendName() const override { return "web"; }
    // Also into the page's live region, which screen readers read out.
    void announce(const std::string& text) override;
    NoServicePushNotifications& pushNotifications() override { return push_; }
    WebSocialSharing& socialSharing() override { return sharing_; }

    // Opens an address in a new browsing context; false when the browser refused (a blocked
    // pop-up). Shared with the sharing extension, which hands its addresses over the same way.
    static bool openInNewTab(const std::string& address);

  private:
    NoServicePushNotifications push_{"a browser"};
    WebSocialSharing sharing_;
};

}  // namespace rt
