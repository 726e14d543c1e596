// The app's own client for the Leanplum HTTP API: each operation is one GET whose query
// carries the operation's parameters and the common ones (application id, client key, API
// version, app version). Answers go at most to the debug log, except that a completed
// "setUserAttributes" records the acknowledged value in the "MyApp" store; a failed one
// (transport error or a status other than 2xx) changes nothing, so the attribute is sent
// again at the next session start. Without an endpoint or keys nothing is sent and the log
// says so once. The application id and the client key never reach the log or the dump.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/net/HttpClient.h"
#include "runtime/store/LocalStore.h"

class LeanPlum {
  public:
    static std::string LeanPlumURL;  // "https://<host>/api"; empty: not configured
    static constexpr const char* apiVersion = "1.0.6";
    static std::string appId;
    static std::string clientKeyProduction;
    static std::string userId;
    static bool logEnable;

    static constexpr const char* kStoreName = "MyApp";
    static constexpr const char* kService = "leanplum-api";
    // Device types of setDeviceAttribute.
    static constexpr int kIos = 1;
    static constexpr int kAndroid = 2;

    // "start" with the given user id (the device identifier when none is given), then the
    // user attributes the service has not acknowledged yet, and the running duration.
    static void sessionStart(const std::string& givenUserId = "");
    static void setDeviceAttribute(const std::string& token, int deviceType);
    static void sessionEnd();
    static void setUserAttribute(const std::string& key, double value);
    static void trackEvent(const std::string& event, double value = 0,
                           const std::string& currencyCode = "",
                           const std::optional<std::string>& info = std::nullopt,
                           const std::optional<nlohmann::json>& params = std::nullopt,
                           const std::optional<std::string>& messageId = std::nullopt,
                           bool allowOffline = false);

    // Requests still waiting for their answer.
    static size_t inFlight();
    // Forgets everything, as at the start of a new process, and drops the HTTP client with
    // its unanswered requests. Must run before the event loop goes.
    static void reset();

  private:
    static void setUserDefaults();
    static void send(const rt::HttpParams& params, rt::HttpClient::Callback done = nullptr);
    static rt::LocalStore& myApp();

    static bool saidNotConfigured_;
    static std::unique_ptr<rt::HttpClient> http_;
    static std::shared_ptr<rt::LocalStore> myApp_;
};
