// The one facade through which the app reports usage. Each named event goes, in this order,
// to the Flurry extension, the Leanplum SDK extension and the measurement client (as event
// hits). It also starts and stops the analytics sessions on activation and deactivation,
// keeps the four user attributes in the "UserAttributes" store and measures the time of use
// in whole minutes. Fire-and-forget: nothing returns a result or waits for an answer.
// Callers hand in the texts the reports carry (colouring and temperature keys, element
// symbol and name, share type); nothing here reads the settings or the element table.
// One app's analytics: the app state owns one, with the application's identity and the two
// HTTP clients; callers reach it through the state. Its requests go out with the event
// loop that stands when they are first sent, so it must go before that loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AppInfo.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/LPVariable.h"
#include "analytics/LeanPlum.h"

namespace rt {
class LocalStore;
}

class AnalyticsEvent {
  public:
    static constexpr const char* APP_LAUNCHED = "App_Launched";
    static constexpr const char* HOME_OPENED = "Home_Opened";
    static constexpr const char* INFO_OPENED = "Info_Opened";
    static constexpr const char* INFO_LINK_MIVOAPPS = "Info_Link_MivoApps";
    static constexpr const char* INFO_LINK_SHARE = "Info_Link_Share";
    static constexpr const char* INFO_LINK_ABOUTMIVO = "Info_Link_AboutMivo";
    static constexpr const char* HELP_OPENED = "Help_Opened";
    static constexpr const char* ELEMENT_OPENED = "Element_Opened";
    static constexpr const char* SETTINGS_OPENED = "Settings_Opened";

    AnalyticsEvent();
    ~AnalyticsEvent();
    AnalyticsEvent(const AnalyticsEvent&) = delete;
    AnalyticsEvent& operator=(const AnalyticsEvent&) = delete;

    // The build configuration's keys, taken at every session start.
    std::string ANALYTIC_FLURRY_ID;
    std::string ANALYTIC_GOOGLE_ID;
    std::string ANALYTIC_LEANPLUM_APP_ID;
    std::string ANALYTIC_LEANPLUM_PROD_ID;

    bool isSessionStarted = false;
    // Milliseconds since 1970 at the last session start; none before the first one, or once
    // the session has stopped.
    std::optional<double> startDate;
    // The clock, in milliseconds since 1970; the platform's when not set.
    std::function<double()> clock;

    void startSession();
    void stopSession();
    void homeOpened(const std::string& coloring, const std::string& temperature);
    void settingsOpened();
    void helpOpened();
    void infoOpened();
    void infoLinkMivoApps();
    void infoLinkAboutMivo();
    // `shareType`: "Email", "Twitter" or "Facebook".
    void infoLinkShared(const std::string& shareType);
    // Reports the title (the element's symbol); the name is taken but not reported.
    void trackElement(const std::string& elementTitle, const std::string& elementName);
    // The total time of use in whole minutes: the stored total plus this stretch's.
    double getDuration();
    void setLogEnabled(bool on);
    void setAnalyticsId();

    // The application's identity, made and filled on first use.
    AppInfo& appInfo();
    // The two HTTP clients, which take the identity and the time of use from here.
    LeanPlum leanPlum{*this};
    GoogleAnalytics googleAnalytics{*this};

    // A number as reports carry it: whole numbers without a fraction.
    static nlohmann::json numberValue(double value);

  private:
    static constexpr const char* UA_DURATION = LPVariable::DURATION;
    static constexpr const char* UA_REVIEW_POPUP_DONTASK = LPVariable::REVIEW_POPUP_DONTASK;
    static constexpr const char* UA_PUSH_NOTIFICATION_DONTSEND =
        LPVariable::PUSH_NOTIFICATION_DONTSEND;
    static constexpr const char* UA_POPUP_NOTIFICATION_DONTSHOW =
        LPVariable::POPUP_NOTIFICATION_DONTSHOW;

    // One event to all three services: the parameters to Flurry and Leanplum, then one event
    // hit per (action, label).
    void report(const char* event, const nlohmann::json& params,
                const std::vector<std::pair<std::string, std::string>>& hits);
    void reportDuration(const char* event);
    double now() const;
    rt::LocalStore& userAttributes();

    std::shared_ptr<AppInfo> appInfo_;
    std::shared_ptr<rt::LocalStore> userAttributes_;
    bool defaultTrackingTaken_ = false;
};
