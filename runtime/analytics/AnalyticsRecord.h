// What the app reported to its analytics services, in order: every call made on an analytics
// SDK extension and every HTTP request of the app's own analytics clients. The platform keeps
// one; it is the "analytics" dump section. Entries never hold a key in the clear: the
// extensions record keys as "set", and requests are recorded as the HTTP client logs them
// (secret parameters masked). Only the last kMaxEntries are kept, so that a program that runs
// for days does not grow with every activation.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace rt {

class AnalyticsRecord {
  public:
    static constexpr size_t kMaxEntries = 500;

    // An SDK call: {"service", "call", "args"}; also one diagnostic log line.
    void call(const std::string& service, const std::string& name,
              nlohmann::json args = nlohmann::json::array());
    // An HTTP request: {"service", "method", "url", "body"}.
    void request(const std::string& service, const std::string& method, const std::string& url,
                 const std::string& body);

    const nlohmann::json& entries() const { return entries_; }
    void clear() { entries_ = nlohmann::json::array(); }

    // How a key handed to an extension is recorded.
    static std::string keyMark(const std::string& key) { return key.empty() ? "empty" : "set"; }

  private:
    void add(nlohmann::json entry);

    nlohmann::json entries_ = nlohmann::json::array();
};

}  // namespace rt
