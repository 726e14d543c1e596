#include "analytics/GoogleAnalytics.h"

#include "analytics/AnalyticsEvent.h"
#include "analytics/AppInfo.h"
#include "analytics/Description.h"
#include "analytics/HitType.h"
#include "analytics/Session.h"
#include "runtime/analytics/AnalyticsRecord.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/platform/Platform.h"

GoogleAnalytics::GoogleAnalytics(AnalyticsEvent& analytics) : analytics_(analytics) {}
GoogleAnalytics::~GoogleAnalytics() = default;

void GoogleAnalytics::takeApplicationValues() {
    if (valuesTaken_) return;
    AppInfo& info = analytics_.appInfo();
    applicationName = info.appName;
    applicationId = info.appID;
    applicationVersion = info.appVersion;
    applicationInstaller = info.appVender;
    valuesTaken_ = true;
}

rt::HttpParams GoogleAnalytics::common(const char* hitType) {
    // The device identifier arrives a frame after first use, usually after the first session
    // start; hits take it as the client id as soon as it is there, since the service drops
    // hits without one. Once taken it stays for the app.
    if (clientId.empty()) clientId = analytics_.appInfo().deviceId;
    return {{"v", version},         {"tid", trackingId},           {"cid", clientId},
            {"t", hitType},         {"an", applicationName},       {"av", applicationVersion},
            {"aid", applicationId}, {"aiid", applicationInstaller}};
}

void GoogleAnalytics::sessionStart(const std::optional<std::string>& screenName) {
    takeApplicationValues();
    rt::HttpParams params = common(HitType::SCREENVIEW);
    params.emplace_back("cd", screenName ? *screenName : Description::SESSIONSTART);
    params.emplace_back("sc", Session::START);
    requestGA(params);
}

void GoogleAnalytics::sessionEnd() {
    rt::HttpParams params = common(HitType::SCREENVIEW);
    params.emplace_back("cd", Description::SESSIONEND);
    params.emplace_back("sc", Session::END);
    requestGA(params);
}

void GoogleAnalytics::trackEvent(const std::string& category, const std::string& action,
                                 const std::optional<std::string>& label,
                                 const std::optional<std::string>& value,
                                 const std::optional<std::string>& screenName) {
    takeApplicationValues();
    rt::HttpParams params = common(HitType::EVENT);
    if (screenName) params.emplace_back("cd", *screenName);
    params.emplace_back("ec", category);
    params.emplace_back("ea", action);
    if (label) params.emplace_back("el", *label);
    if (value) params.emplace_back("ev", *value);
    requestGA(params);
}

void GoogleAnalytics::requestGA(const rt::HttpParams& params) {
    if (GA_URL.empty() || trackingId.empty()) {
        if (!saidNotConfigured_)
            rt::Log::line(
                "google analytics: no collection endpoint or tracking id configured; hits are not "
                "sent");
        saidNotConfigured_ = true;
        return;
    }
    if (!http_) {
        http_ = std::make_unique<rt::HttpClient>();
        http_->setUserAgent(kUserAgent);
        http_->setSecretParameters({"tid"});
    }
    // Transport errors and failed statuses are logged by the HTTP client; a failed hit is lost.
    http_->setKeepsBodies(logEnable);
    // The client, and with it this answer, goes with this object.
    http_->post(GA_URL, params, [this](const rt::HttpResponse& response) {
        if (logEnable && response.status != 0) rt::Log::line(response.body);
    });
    const rt::HttpClient::LogEntry& sent = http_->requestLog().back();
    rt::Platform::current().analyticsRecord().request(kService, sent.method, sent.url, sent.body);
}

size_t GoogleAnalytics::inFlight() const {
    return http_ ? http_->inFlight() : 0;
}
