// The analytics tests' common ground: a headless platform and loop on a fresh data folder,
// the analytics of a new app on it, a recording HTTP server, and a way to let the
// clients' requests complete (frames poll them) within a real-time limit.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "analytics/AnalyticsEvent.h"
#include "analytics/AppInfo.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/LeanPlum.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/store/LocalStore.h"
#include "tests/support/RecordingServer.h"
#include "tests/support/TestFiles.h"

class AnalyticsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-analytics");
        rt::LocalStore::setDataDirectory(dir.string());
        rt::Log::setEnabled(true);
        rt::Log::clear();
        startPlatform("tablet-ios-2x");
    }
    void TearDown() override {
        analytics_.reset();  // its clients go before the loop they poll with
        backend.reset();
        rt::Log::clear();
        rt::Log::setEnabled(false);
        std::filesystem::remove_all(dir);
    }

    // A new process on the named device (its maker text decides iOS or Android).
    void startPlatform(const std::string& device, rt::BuildConfig config = {}) {
        analytics_.reset();
        backend.reset();
        rt::CommandLine options;
        options.device = *rt::DevicePreset::find(device);
        options.dataDir = dir.string();
        backend = std::make_unique<rt::HeadlessBackend>(
            options, rt::PackageDescriptor{"com.mivo.periodictable", "Periodic Table", "0.1.0"});
        backend->platform().setBuildConfig(std::move(config));
        newAnalytics();
    }
    // The analytics of a new app on the same platform: nothing taken, sent or started yet.
    void newAnalytics() { analytics_ = std::make_unique<AnalyticsEvent>(); }
    AnalyticsEvent& analytics() { return *analytics_; }
    // Every service configured, the measurement host being the local server.
    rt::BuildConfig fullConfig() const {
        rt::BuildConfig c;
        c.flurryApiKey = "FLURRYSECRETKEY00000";
        c.leanplumAppId = "app_SECRET";
        c.leanplumClientKey = "prod_SECRET";
        c.leanplumHost = "leanplum.invalid";
        c.googleTrackingId = "UA-12345678-1";
        c.googleDefaultTrackingId = "UA-00000000-0";
        c.measurementHost = server.host();
        c.deviceIdSalt = "salty";
        return c;
    }
    // Points the Leanplum client at the local server, keys set.
    void useLocalLeanplum(const std::string& path = "/api") {
        analytics().leanPlum.LeanPlumURL = server.url(path);
        analytics().leanPlum.appId = "app_SECRET";
        analytics().leanPlum.clientKeyProduction = "prod_SECRET";
    }
    // Lets a frame pass, so the device identifier asked for at first use arrives.
    std::string deviceIdArrived() {
        analytics().appInfo();
        backend->step();
        return analytics().appInfo().deviceId;
    }
    // Runs frames until the server has seen `requests` and every answer has been handled.
    bool settle(size_t requests) {
        return until([&] {
            return server.count() >= requests && analytics().leanPlum.inFlight() == 0 &&
                   analytics().googleAnalytics.inFlight() == 0;
        });
    }
    bool until(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            backend->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    const nlohmann::json& record() { return backend->platform().analyticsRecord().entries(); }
    bool logHas(const std::string& line) const {
        for (const std::string& l : rt::Log::lines()) {
            if (l == line) return true;
        }
        return false;
    }
    // Everything a secret could leak into: the log and the whole dump.
    std::string everythingShown() {
        std::string all = backend->dump().dump();
        for (const std::string& l : rt::Log::lines()) all += "\n" + l;
        return all;
    }

    std::filesystem::path dir;
    testnet::RecordingServer server;
    std::unique_ptr<rt::HeadlessBackend> backend;

  private:
    std::unique_ptr<AnalyticsEvent> analytics_;
};
