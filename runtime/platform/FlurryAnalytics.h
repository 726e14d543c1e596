// The Flurry analytics extension: sessions, named events with parameters, the API keys, the
// app version and user id, and its own log and crash-reporting switches. Calls return at once
// and report nothing back; what the service does with them is its own business.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class FlurryAnalytics {
  public:
    virtual ~FlurryAnalytics() = default;

    virtual void setLogEnabled(bool on) = 0;
    virtual void setApiKeyIos(const std::string& key) = 0;
    virtual void setApiKeyAndroid(const std::string& key) = 0;
    virtual void setAppVersion(const std::string& version) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void startSession() = 0;
    virtual void stopSession() = 0;
    virtual void enableIosCrashReporting() = 0;
    // `params`: an object of texts and numbers.
    virtual void logEvent(const std::string& name, const nlohmann::json& params) = 0;
};

}  // namespace rt
