// What the widgets and tiles draw with: the device's class and system, its short code and
// layout margin, the app area's height and the art scale. The app builds it from its device
// and view models and hands it down, so the drawing layers never look the models up. It is
// also the one place that tells a phone from a tablet and iOS from Android.
#pragma once

#include <string>

#include "runtime/assets/Assets.h"

struct UILook {
    // The names the device model classifies by.
    static constexpr const char* kPhone = "phone";
    static constexpr const char* kTablet = "tablet";
    static constexpr const char* kIOS = "iOS";
    static constexpr const char* kAndroid = "android";

    std::string deviceClass;  // "phone" or "tablet"; empty before the device is measured
    std::string os;           // "iOS" or "android"
    std::string code;         // the device code, "iPad2x" ...
    int margin = 0;
    int appHeight = 0;
    double scale = 1;

    bool tablet() const { return isTablet(deviceClass); }
    bool iOS() const { return isIOS(os); }
    bool android() const { return isAndroid(os); }
    // A device class of "tablet"; anything else (or nothing yet) lays out as a phone.
    static bool isTablet(const std::string& deviceClass) { return deviceClass == kTablet; }
    static bool isIOS(const std::string& os) { return os == kIOS; }
    static bool isAndroid(const std::string& os) { return os == kAndroid; }

    // The current pack, looking up art and text styles for this device class (the pack's
    // own while the class is not known yet).
    rt::Assets& pack() const;
};
