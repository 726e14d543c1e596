// The application's identity for all analytics code: identifier, name and version from the
// package descriptor, the installer and system names on Android and iOS, and the device
// identifier, which arrives a frame after first use (empty until then: reports sent before
// carry an empty identifier). The analytics facade makes one on first use.
#pragma once

#include <functional>
#include <memory>
#include <string>

class AppInfo {
  public:
    std::string appID;
    std::string appName;
    std::string appVersion;
    std::string appVender;  // "com.platform.android" or "com.platform.ios"; empty elsewhere
    std::string os;         // "android" or "ios"; empty elsewhere
    std::string deviceId;

    // A new identity, filled from the platform; the device identifier is asked for, and an
    // answer that comes once the identity has gone is dropped.
    static std::shared_ptr<AppInfo> make();
    // Whether the device maker's text names Android, or iOS.
    static bool isAndroid();
    static bool isIOS();

  private:
    using Answer = std::function<void(const std::string&)>;
    AppInfo() = default;
    void fill(const std::weak_ptr<AppInfo>& self);
    void retriveDeviceId(const Answer& answer);
    void retriveDeviceVendorId(const Answer& answer);
    void received(const std::string& id);
};
