// The app's own Measurement Protocol (version 1) client: every hit is one form-encoded POST
// to the collection endpoint, fire-and-forget; answers go at most to the debug log. The
// endpoint comes from the build configuration (set by the analytics facade); without an
// endpoint or a tracking id nothing is sent and the log says so once. The tracking id is
// masked in the request log and the dump.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/net/HttpClient.h"

class GoogleAnalytics {
  public:
    static std::string GA_URL;  // "http://<host>/collect"; empty: not configured
    static constexpr const char* version = "1";
    static std::string trackingId;
    static std::string clientId;
    static std::string applicationName;
    static std::string applicationId;
    static std::string applicationVersion;
    static std::string applicationInstaller;
    static bool logEnable;

    static constexpr const char* kUserAgent = "SmartPhone";
    static constexpr const char* kService = "google-analytics";

    // A screen view that starts a session ("Session Start" unless a screen name is given).
    static void sessionStart(const std::optional<std::string>& screenName = std::nullopt);
    static void sessionEnd();
    static void trackEvent(const std::string& category, const std::string& action,
                           const std::optional<std::string>& label = std::nullopt,
                           const std::optional<std::string>& value = std::nullopt,
                           const std::optional<std::string>& screenName = std::nullopt);

    // Hits still waiting for their answer.
    static size_t inFlight();
    // Forgets everything, as at the start of a new process, and drops the HTTP client with
    // its unanswered hits. Must run before the event loop goes.
    static void reset();

  private:
    static void takeApplicationValues();
    static rt::HttpParams common(const char* hitType);
    static void requestGA(const rt::HttpParams& params);

    static bool valuesTaken_;
    static bool saidNotConfigured_;
    static std::unique_ptr<rt::HttpClient> http_;
};
