// The Leanplum SDK extension of every backend here: each call goes, in order, to the
// analytics record (and so to the dump and the diagnostic log); nothing is sent anywhere.
// The application id and the client key are recorded as "set".
#pragma once

#include "runtime/analytics/AnalyticsRecord.h"
#include "runtime/platform/LeanplumAnalytics.h"

namespace rt {

class RecordingLeanplumAnalytics : public LeanplumAnalytics {
  public:
    explicit RecordingLeanplumAnalytics(AnalyticsRecord& record) : record_(record) {}

    void enableVerboseLoggingInDevelopment() override {
        record_.call(kService, "enableVerboseLoggingInDevelopment");
    }
    void setProductionKeys(const std::string& appId, const std::string& clientKey) override {
        record_.call(kService, "setProductionKeys",
                     nlohmann::json::array(
                         {AnalyticsRecord::keyMark(appId), AnalyticsRecord::keyMark(clientKey)}));
    }
    void start(const std::string& userId) override {
        record_.call(kService, "start", nlohmann::json::array({userId}));
    }
    void track(const std::string& event, const nlohmann::json& params) override {
        record_.call(kService, "track", nlohmann::json::array({event, params}));
    }
    void setUserAttributes(const nlohmann::json& attributes) override {
        record_.call(kService, "setUserAttributes", nlohmann::json::array({attributes}));
    }

    static constexpr const char* kService = "leanplum";

  private:
    AnalyticsRecord& record_;
};

}  // namespace rt
