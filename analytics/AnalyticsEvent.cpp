#include "analytics/AnalyticsEvent.h"

#include <cmath>
#include <memory>

#include "analytics/AppInfo.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/LeanPlum.h"
#include "runtime/platform/FlurryAnalytics.h"
#include "runtime/platform/LeanplumAnalytics.h"
#include "runtime/platform/Platform.h"
#include "runtime/startup/BuildConfig.h"
#include "runtime/store/LocalStore.h"

namespace {

std::string endpoint(const char* scheme, const std::string& host, const char* path) {
    return host.empty() ? "" : scheme + host + path;
}

}  // namespace

AnalyticsEvent::AnalyticsEvent() = default;
AnalyticsEvent::~AnalyticsEvent() = default;

rt::LocalStore& AnalyticsEvent::userAttributes() {
    if (!userAttributes_) userAttributes_ = rt::LocalStore::open("UserAttributes");
    return *userAttributes_;
}

AppInfo& AnalyticsEvent::appInfo() {
    if (!appInfo_) appInfo_ = AppInfo::make();
    return *appInfo_;
}

double AnalyticsEvent::now() const {
    return clock ? clock() : rt::Platform::current().epochSeconds() * 1000.0;
}

nlohmann::json AnalyticsEvent::numberValue(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9e15) {
        return static_cast<int64_t>(value);
    }
    return value;
}

void AnalyticsEvent::setLogEnabled(bool on) {
    rt::Platform::current().flurry().setLogEnabled(on);
    googleAnalytics.logEnable = on;
}

void AnalyticsEvent::setAnalyticsId() {
    const rt::BuildConfig& config = rt::Platform::current().buildConfig();
    ANALYTIC_FLURRY_ID = config.flurryApiKey;
    ANALYTIC_GOOGLE_ID = config.googleTrackingId;
    ANALYTIC_LEANPLUM_APP_ID = config.leanplumAppId;
    ANALYTIC_LEANPLUM_PROD_ID = config.leanplumClientKey;
    leanPlum.appId = ANALYTIC_LEANPLUM_APP_ID;
    leanPlum.clientKeyProduction = ANALYTIC_LEANPLUM_PROD_ID;
    leanPlum.LeanPlumURL = endpoint("https://", config.leanplumHost, "/api");
    googleAnalytics.GA_URL = endpoint("http://", config.measurementHost, "/collect");
    // The measurement client starts out with the default property id; the first session
    // start replaces it with the configured one.
    if (!defaultTrackingTaken_) googleAnalytics.trackingId = config.googleDefaultTrackingId;
    defaultTrackingTaken_ = true;
}

void AnalyticsEvent::startSession() {
    rt::Platform& platform = rt::Platform::current();
    setLogEnabled(false);
    setAnalyticsId();
    AppInfo& info = appInfo();
    rt::FlurryAnalytics& flurry = platform.flurry();
    flurry.setApiKeyIos(ANALYTIC_FLURRY_ID);
    flurry.setApiKeyAndroid(ANALYTIC_FLURRY_ID);
    flurry.setAppVersion(info.appVersion);
    flurry.setUserId(info.deviceId);
    flurry.startSession();
    flurry.enableIosCrashReporting();

    startDate = now();

    rt::LocalStore& store = userAttributes();
    nlohmann::json attributes = nlohmann::json::object();
    for (const char* key : {UA_DURATION, UA_REVIEW_POPUP_DONTASK, UA_PUSH_NOTIFICATION_DONTSEND,
                            UA_POPUP_NOTIFICATION_DONTSHOW}) {
        if (!store.get(key).isNumber()) store.set(key, 0);
        attributes[key] = numberValue(store.get(key).number());
    }
    store.save();
    rt::LeanplumAnalytics& leanplum = platform.leanplum();
    leanplum.setUserAttributes(attributes);

    if (isSessionStarted) return;
    nlohmann::json launched = {{"AppVersion", info.appVersion}};
    flurry.logEvent(APP_LAUNCHED, launched);
    leanplum.enableVerboseLoggingInDevelopment();
    leanplum.setProductionKeys(ANALYTIC_LEANPLUM_APP_ID, ANALYTIC_LEANPLUM_PROD_ID);
    leanplum.start(info.deviceId);
    leanplum.track(APP_LAUNCHED, launched);
    googleAnalytics.trackingId = ANALYTIC_GOOGLE_ID;
    googleAnalytics.sessionStart();
    googleAnalytics.trackEvent(APP_LAUNCHED, "App Version", info.appVersion);
    isSessionStarted = true;
}

void AnalyticsEvent::stopSession() {
    rt::Platform::current().flurry().stopSession();
    rt::LocalStore& store = userAttributes();
    store.set(UA_DURATION, getDuration());
    store.save();
    // The stretch is stored: a second stop before the next start must not count it again.
    startDate.reset();
}

double AnalyticsEvent::getDuration() {
    rt::StoreValue stored = userAttributes().get(UA_DURATION);
    double total = stored.isNumber() ? stored.number() : NAN;
    double minutes = 0;
    if (startDate) {
        double seconds = std::trunc((now() - *startDate) / 1000.0);
        if (seconds > 60) minutes = std::trunc(seconds / 60.0);
    }
    total += minutes;
    return std::isfinite(total) ? total : 0;
}

void AnalyticsEvent::report(const char* event, const nlohmann::json& params,
                            const std::vector<std::pair<std::string, std::string>>& hits) {
    rt::Platform& platform = rt::Platform::current();
    platform.flurry().logEvent(event, params);
    platform.leanplum().track(event, params);
    for (const auto& [action, label] : hits) googleAnalytics.trackEvent(event, action, label);
}

void AnalyticsEvent::reportDuration(const char* event) {
    nlohmann::json duration = numberValue(getDuration());
    report(event, {{"Duration", duration}}, {{"Duration", duration.dump()}});
}

void AnalyticsEvent::homeOpened(const std::string& coloring, const std::string& temperature) {
    report(HOME_OPENED, {{"Coloring", coloring}, {"Temperature", temperature}},
           {{"Coloring", coloring}, {"Temperature", temperature}});
}

void AnalyticsEvent::settingsOpened() {
    reportDuration(SETTINGS_OPENED);
}
void AnalyticsEvent::helpOpened() {
    reportDuration(HELP_OPENED);
}
void AnalyticsEvent::infoOpened() {
    reportDuration(INFO_OPENED);
}
void AnalyticsEvent::infoLinkMivoApps() {
    reportDuration(INFO_LINK_MIVOAPPS);
}
void AnalyticsEvent::infoLinkAboutMivo() {
    reportDuration(INFO_LINK_ABOUTMIVO);
}

void AnalyticsEvent::infoLinkShared(const std::string& shareType) {
    report(INFO_LINK_SHARE, {{"ShareType", shareType}}, {{"Share Type", shareType}});
}

void AnalyticsEvent::trackElement(const std::string& elementTitle, const std::string&) {
    report(ELEMENT_OPENED, {{"Element", elementTitle}}, {{"Element", elementTitle}});
}
