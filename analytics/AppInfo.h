// The application's identity for all analytics code: identifier, name and version from the
// package descriptor, the installer and system names on Android and iOS, and the device
// identifier, which arrives a frame after first use (empty until then: reports sent before
// carry an empty identifier). One shared instance, made on first use.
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

    static AppInfo& getInstance();
    // Whether the device maker's text names Android, or iOS.
    static bool isAndroid();
    static bool isIOS();
    // Forgets the instance, as at the start of a new process; an answer still on its way is
    // dropped.
    static void reset();

  private:
    AppInfo() = default;
    void fill();
    void retriveDeviceId();
    void retriveDeviceVendorId();
    std::function<void(const std::string&)> answer();
    void received(const std::string& id);

    static std::shared_ptr<AppInfo>& instance();
};
