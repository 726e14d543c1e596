// The app's own Measurement Protocol (version 1) client: every hit is one form-encoded POST
// to the collection endpoint, fire-and-forget; answers go at most to the debug log. The
// endpoint comes from the build configuration (set by the analytics facade); without an
// endpoint or a tracking id nothing is sent and the log says so once. The tracking id is
// masked in the request log and the dump. The analytics facade owns one and hands it the
// identity.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/net/HttpClient.h"

class AnalyticsEvent;

class GoogleAnalytics {
  public:
    explicit GoogleAnalytics(AnalyticsEvent& analytics);
    ~GoogleAnalytics();
    GoogleAnalytics(const GoogleAnalytics&) = delete;
    GoogleAnalytics& operator=(const GoogleAnalytics&) = delete;

    std::string GA_URL;  // "http://<host>/collect"; empty: not configured
    static constexpr const char* version = "1";
    std::string trackingId;
    std::string clientId;
    std::string applicationName;
    std::string applicationId;
    std::string applicationVersion;
    std::string applicationInstaller;
    bool logEnable = false;

    static constexpr const char* kUserAgent = "SmartPhone";
    static constexpr const char* kService = "google-analytics";

    // A screen view that starts a session ("Session Start" unless a screen name is given).
    void sessionStart(const std::optional<std::string>& screenName = std::nullopt);
    void sessionEnd();
    void trackEvent(const std::string& category, const std::string& action,
                    const std::optional<std::string>& label = std::nullopt,
                    const std::optional<std::string>& value = std::nullopt,
                    const std::optional<std::string>& screenName = std::nullopt);

    // Hits still waiting for their answer; they are dropped unanswered when the client goes.
    size_t inFlight() const;

  private:
    void takeApplicationValues();
    rt::HttpParams common(const char* hitType);
    void requestGA(const rt::HttpParams& params);

    AnalyticsEvent& analytics_;
    bool valuesTaken_ = false;
    bool saidNotConfigured_ = false;
    std::unique_ptr<rt::HttpClient> http_;
};
