// The part of a platform that every backend answers the same way: the simulated device's
// screen, the package descriptor (read from the pack by the program's main), the folder of
// the stores, the build configuration, the extensions (the analytics SDKs record their
// calls; the device identifier is kept in a store) and the life-cycle state a real backend
// raises its events from. Backends add the clock and the opening of outside addresses.
// While it lives it provides the "analytics", "config", "package", "opened_addresses" and
// "announcements" dump sections.
#pragma once

#include <string>
#include <vector>

#include "runtime/analytics/AnalyticsRecord.h"
#include "runtime/analytics/RecordingFlurryAnalytics.h"
#include "runtime/analytics/RecordingLeanplumAnalytics.h"
#include "runtime/device/DevicePreset.h"
#include "runtime/identity/InstallationIdentifier.h"
#include "runtime/platform/Platform.h"
#include "runtime/startup/BuildConfig.h"

namespace rt {

class DevicePlatform : public Platform {
  public:
    DevicePlatform(DevicePreset device, std::string dataDir, PackageDescriptor package = {});
    ~DevicePlatform() override;

    ScreenInfo screen() const override { return device_.screen; }
    PackageDescriptor package() const override { return package_; }
    std::string dataDirectory() const override { return dataDir_; }
    void setPackage(PackageDescriptor p) { package_ = std::move(p); }

    const BuildConfig& buildConfig() const override { return config_; }
    void setBuildConfig(BuildConfig config) { config_ = std::move(config); }
    FlurryAnalytics& flurry() override { return flurry_; }
    LeanplumAnalytics& leanplum() override { return leanplum_; }
    DeviceIdentifier& deviceIdentifier() override { return identifier_; }
    AnalyticsRecord& analyticsRecord() override { return record_; }

    // The app's state as the backend sees it (window focus, page visibility): raises ACTIVATE
    // or DEACTIVATE when it changes, once per change, with a log line.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // Kept for the dump (the last ones); a backend with a screen reader also says them.
    void announce(const std::string& text) override;
    const std::vector<std::string>& announcements() const { return announced_; }

    // Every address the backend opened (or, headless, recorded), in order.
    const std::vector<std::string>& openedAddresses() const { return opened_; }

  protected:
    void recordOpened(const std::string& address) { opened_.push_back(address); }

  private:
    DevicePreset device_;
    std::string dataDir_;
    PackageDescriptor package_;
    BuildConfig config_;
    AnalyticsRecord record_;
    RecordingFlurryAnalytics flurry_{record_};
    RecordingLeanplumAnalytics leanplum_{record_};
    InstallationIdentifier identifier_;
    bool active_ = true;  // a program starts in the foreground, as an app does
    std::vector<std::string> opened_;
    std::vector<std::string> announced_;
};

}  // namespace rt
