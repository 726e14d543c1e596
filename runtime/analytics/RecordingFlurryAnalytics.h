// The Flurry extension of every backend here: each call goes, in order, to the analytics
// record (and so to the dump and the diagnostic log); nothing is sent anywhere. Keys are
// recorded as "set".
#pragma once

#include "runtime/analytics/AnalyticsRecord.h"
#include "runtime/platform/FlurryAnalytics.h"

namespace rt {

class RecordingFlurryAnalytics : public FlurryAnalytics {
  public:
    explicit RecordingFlurryAnalytics(AnalyticsRecord& record) : record_(record) {}

    void setLogEnabled(bool on) override {
        record_.call(kService, "setLogEnabled", nlohmann::json::array({on}));
    }
    void setApiKeyIos(const std::string& key) override {
        record_.call(kService, "setApiKeyIos",
                     nlohmann::json::array({AnalyticsRecord::keyMark(key)}));
    }
    void setApiKeyAndroid(const std::string& key) override {
        record_.call(kService, "setApiKeyAndroid",
                     nlohmann::json::array({AnalyticsRecord::keyMark(key)}));
    }
    void setAppVersion(const std::string& version) override {
        record_.call(kService, "setAppVersion", nlohmann::json::array({version}));
    }
    void setUserId(const std::string& userId) override {
        record_.call(kService, "setUserId", nlohmann::json::array({userId}));
    }
    void startSession() override { record_.call(kService, "startSession"); }
    void stopSession() override { record_.call(kService, "stopSession"); }
    void enableIosCrashReporting() override { record_.call(kService, "enableIosCrashReporting"); }
    void logEvent(const std::string& name, const nlohmann::json& params) override {
        record_.call(kService, "logEvent", nlohmann::json::array({name, params}));
    }

    static constexpr const char* kService = "flurry";

  private:
    AnalyticsRecord& record_;
};

}  // namespace rt
