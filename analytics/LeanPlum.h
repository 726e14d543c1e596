// The app's own client for the Leanplum HTTP API: each operation is one GET whose query
// carries the operation's parameters and the common ones (application id, client key, API
// version, app version). Answers go at most to the debug log, except that a completed
// "setUserAttributes" records the acknowledged value in the "MyApp" store; a failed one
// (transport error or a status other than 2xx) changes nothing, so the attribute is sent
// again at the next session start. Without an endpoint or keys nothing is sent and the log
// says so once. The application id and the client key never reach the log or the dump.
// The analytics facade owns one and hands it the identity and the time of use.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/net/HttpClient.h"
#include "runtime/store/LocalStore.h"

class AnalyticsEvent;

class LeanPlum {
  public:
    explicit LeanPlum(AnalyticsEvent& analytics);
    ~LeanPlum();
    LeanPlum(const LeanPlum&) = delete;
    LeanPlum& operator=(const LeanPlum&) = delete;

    std::string LeanPlumURL;  // "https://<host>/api"; empty: not configured
    static constexpr const char* apiVersion = "1.0.6";
    std::string appId;
    std::string clientKeyProduction;
    std::string userId;
    bool logEnable = false;

    static constexpr const char* kStoreName = "MyApp";
    static constexpr const char* kService = "leanplum-api";
    // Device types of setDeviceAttribute.
    static constexpr int kIos = 1;
    static constexpr int kAndroid = 2;

    // "start" with the given user id (the device identifier when none is given), then the
    // user attributes the service has not acknowledged yet, and the running duration.
    void sessionStart(const std::string& givenUserId = "");
    void setDeviceAttribute(const std::string& token, int deviceType);
    void sessionEnd();
    void setUserAttribute(const std::string& key, double value);
    void trackEvent(const std::string& event, double value = 0,
                    const std::string& currencyCode = "",
                    const std::optional<std::string>& info = std::nullopt,
                    const std::optional<nlohmann::json>& params = std::nullopt,
                    const std::optional<std::string>& messageId = std::nullopt,
                    bool allowOffline = false);

    // Requests still waiting for their answer; they are dropped unanswered when the client
    // goes.
    size_t inFlight() const;

  private:
    void setUserDefaults();
    void send(const rt::HttpParams& params, rt::HttpClient::Callback done = nullptr);
    rt::LocalStore& myApp();

    AnalyticsEvent& analytics_;
    bool saidNotConfigured_ = false;
    std::unique_ptr<rt::HttpClient> http_;
    std::shared_ptr<rt::LocalStore> myApp_;
};
