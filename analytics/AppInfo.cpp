#include "analytics/AppInfo.h"

#include "runtime/diagnostics/Log.h"
#include "runtime/platform/DeviceIdentifier.h"
#include "runtime/platform/Platform.h"
#include "runtime/startup/BuildConfig.h"

std::shared_ptr<AppInfo>& AppInfo::instance() {
    static std::shared_ptr<AppInfo> shared;
    return shared;
}

AppInfo& AppInfo::getInstance() {
    std::shared_ptr<AppInfo>& shared = instance();
    if (!shared) {
        shared.reset(new AppInfo());
        shared->fill();
    }
    return *shared;
}

void AppInfo::reset() {
    instance().reset();
}

bool AppInfo::isAndroid() {
    return rt::Platform::current().screen().maker.find("Android") != std::string::npos;
}

bool AppInfo::isIOS() {
    return rt::Platform::current().screen().maker.find("iOS") != std::string::npos;
}

void AppInfo::fill() {
    rt::PackageDescriptor package = rt::Platform::current().package();
    appID = package.id;
    appName = package.name;
    appVersion = package.version;
    if (isAndroid()) {
        appVender = "com.platform.android";
        os = "android";
        retriveDeviceId();
    } else if (isIOS()) {
        appVender = "com.platform.ios";
        os = "ios";
        retriveDeviceVendorId();
    }
}

void AppInfo::retriveDeviceId() {
    rt::Platform& platform = rt::Platform::current();
    if (platform.deviceIdentifier().isOnDevice()) {
        platform.deviceIdentifier().requestSaltedId(platform.buildConfig().deviceIdSalt, answer());
    }
}

void AppInfo::retriveDeviceVendorId() {
    rt::DeviceIdentifier& identifier = rt::Platform::current().deviceIdentifier();
    if (identifier.isOnDevice()) identifier.requestVendorId(answer());
}

std::function<void(const std::string&)> AppInfo::answer() {
    // The answer comes a frame later; an instance forgotten by then takes nothing.
    std::weak_ptr<AppInfo> self = instance();
    return [self](const std::string& id) {
        if (auto info = self.lock()) info->received(id);
    };
}

void AppInfo::received(const std::string& id) {
    rt::Log::line("Device ID: " + id);
    deviceId = id;
}
