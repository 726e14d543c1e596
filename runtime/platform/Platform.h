// What the system asks of the device, as one pure interface per backend: the screen, the
// app's life-cycle ("activate", "deactivate" raised on the platform), the package
// descriptor, the wall clock, opening an outside address and where stores live. The
// extensions (push, sharing, analytics SDKs, device identifier) hang off it as well.
#pragma once

#include <string>

#include "runtime/event/EventSource.h"

namespace rt {

class PushNotifications;
class SocialSharing;
struct BuildConfig;
class AnalyticsRecord;
class FlurryAnalytics;
class LeanplumAnalytics;
class DeviceIdentifier;

// The screen as the device reports it: resolution as the hardware states it (phones and
// tablets report their portrait sides), pixels per inch and the maker's text.
struct ScreenInfo {
    int resolutionX = 0;
    int resolutionY = 0;
    double ppi = 0;
    std::string maker;
};

struct PackageDescriptor {
    std::string id;
    std::string name;
    std::string version;
};

class Platform : public EventSource {
  public:
    static constexpr rt::EventKind ACTIVATE = rt::EventKind::Activate;
    static constexpr rt::EventKind DEACTIVATE = rt::EventKind::Deactivate;

    static Platform& current();
    static bool hasCurrent();
    static void setCurrent(Platform* platform);

    ~Platform() override = default;

    virtual ScreenInfo screen() const = 0;
    virtual PackageDescriptor package() const = 0;
    // Seconds since 1970 (the virtual clock's, headless).
    virtual double epochSeconds() const = 0;
    // Opens an outside address in the system's browser (http and https only).
    virtual void openAddress(const std::string& address) = 0;
    // The folder that holds the stores.
    virtual std::string dataDirectory() const = 0;
    // A short name of the backend, for the log ("headless", "desktop").
    virtual std::string backendName() const = 0;

    // The extensions; each lives as long as the platform.
    virtual PushNotifications& pushNotifications() = 0;
    virtual SocialSharing& socialSharing() = 0;

    // The settings supplied with the build (all empty until the program sets them).
    virtual const BuildConfig& buildConfig() const = 0;
    // The analytics SDK extensions, the device identifier, and the record of every analytics
    // call and request (the "analytics" dump section).
    virtual FlurryAnalytics& flurry() = 0;
    virtual LeanplumAnalytics& leanplum() = 0;
    virtual DeviceIdentifier& deviceIdentifier() = 0;
    virtual AnalyticsRecord& analyticsRecord() = 0;
    // Says `text` to the user's screen reader where the backend reaches one (the page's live
    // region); the selected element and each window's title as it opens come this way.
    virtual void announce(const std::string& text) { (void)text; }

    // Whether an address may be handed to the system's browser (http and https only); a
    // refusal is logged without the address, whose query may carry ids.
    static bool admitsAddress(const std::string& address);
};

}  // namespace rt
