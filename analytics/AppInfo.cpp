#include "analytics/AppInfo.h"

#include "runtime/diagnostics/Log.h"
#include "runtime/platform/DeviceIdentifier.h"
#include "runtime/platform/Platform.h"
#include "runtime/startup/BuildConfig.h"

std::shared_ptr<AppInfo> AppInfo::make() {
    std::shared_ptr<AppInfo> info(new AppInfo());
    info->fill(info);
    return info;
}

bool AppInfo::isAndroid() {
    return rt::Platform::current().screen().maker.find("Android") != std::string::npos;
}

bool AppInfo::isIOS() {
    return rt::Platform::current().screen().maker.find("iOS") != std::string::npos;
}

void AppInfo::fill(const std::weak_ptr<AppInfo>& self) {
    // The answer comes a frame later; an identity forgotten by then takes nothing.
    auto answer = [self](const std::string& id) {
        if (auto info = self.lock()) info->received(id);
    };
    rt::PackageDescriptor package = rt::Platform::current().package();
    appID = package.id;
    appName = package.name;
    appVersion = package.version;
    if (isAndroid()) {
        appVender = "com.platform.android";
        os = "android";
        retriveDeviceId(answer);
    } else if (isIOS()) {
        appVender = "com.platform.ios";
        os = "ios";
        retriveDeviceVendorId(answer);
    }
}

void AppInfo::retriveDeviceId(const Answer& answer) {
    rt::Platform& platform = rt::Platform::current();
    if (platform.deviceIdentifier().isOnDevice()) {
        platform.deviceIdentifier().requestSaltedId(platform.buildConfig().deviceIdSalt, answer);
    }
}

void AppInfo::retriveDeviceVendorId(const Answer& answer) {
    rt::DeviceIdentifier& identifier = rt::Platform::current().deviceIdentifier();
    if (identifier.isOnDevice()) identifier.requestVendorId(answer);
}

void AppInfo::received(const std::string& id) {
    rt::Log::line("Device ID: " + id);
    deviceId = id;
}
