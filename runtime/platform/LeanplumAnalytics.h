// The Leanplum SDK extension: its keys, verbose logging for development, the start with a
// user id, tracked events with parameters and user attributes. Calls return at once and
// report nothing back.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class LeanplumAnalytics {
  public:
    virtual ~LeanplumAnalytics() = default;

    virtual void enableVerboseLoggingInDevelopment() = 0;
    virtual void setProductionKeys(const std::string& appId, const std::string& clientKey) = 0;
    virtual void start(const std::string& userId) = 0;
    // `params` and `attributes`: objects of texts and numbers.
    virtual void track(const std::string& event, const nlohmann::json& params) = 0;
    virtual void setUserAttributes(const nlohmann::json& attributes) = 0;
};

}  // namespace rt
