// The one facade through which the app reports usage. Each named event goes, in this order,
// to the Flurry extension, the Leanplum SDK extension and the measurement client (as event
// hits). It also starts and stops the analytics sessions on activation and deactivation,
// keeps the four user attributes in the "UserAttributes" store and measures the time of use
// in whole minutes. Fire-and-forget: nothing returns a result or waits for an answer.
// Callers hand in the texts the reports carry (colouring and temperature keys, element
// symbol and name, share type); nothing here reads the settings or the element table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/LPVariable.h"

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

    // The build configuration's keys, taken at every session start.
    static std::string ANALYTIC_FLURRY_ID;
    static std::string ANALYTIC_GOOGLE_ID;
    static std::string ANALYTIC_LEANPLUM_APP_ID;
    static std::string ANALYTIC_LEANPLUM_PROD_ID;

    static bool isSessionStarted;
    // Milliseconds since 1970 at the last session start; none before the first one, or once
    // the session has stopped.
    static std::optional<double> startDate;
    // The clock, in milliseconds since 1970; the platform's when not set.
    static std::function<double()> clock;

    static void startSession();
    static void stopSession();
    static void homeOpened(const std::string& coloring, const std::string& temperature);
    static void settingsOpened();
    static void helpOpened();
    static void infoOpened();
    static void infoLinkMivoApps();
    static void infoLinkAboutMivo();
    // `shareType`: "Email", "Twitter" or "Facebook".
    static void infoLinkShared(const std::string& shareType);
    // Reports the title (the element's symbol); the name is taken but not reported.
    static void trackElement(const std::string& elementTitle, const std::string& elementName);
    // The total time of use in whole minutes: the stored total plus this stretch's.
    static double getDuration();
    static void setLogEnabled(bool on);
    static void setAnalyticsId();

    // A number as reports carry it: whole numbers without a fraction.
    static nlohmann::json numberValue(double value);
    // Forgets the state of all analytics (this facade, both clients, AppInfo), as at the
    // start of a new process; the clients drop their unanswered requests. Must run before
    // the event loop goes.
    static void reset();

  private:
    static constexpr const char* UA_DURATION = LPVariable::DURATION;
    static constexpr const char* UA_REVIEW_POPUP_DONTASK = LPVariable::REVIEW_POPUP_DONTASK;
    static constexpr const char* UA_PUSH_NOTIFICATION_DONTSEND =
        LPVariable::PUSH_NOTIFICATION_DONTSEND;
    static constexpr const char* UA_POPUP_NOTIFICATION_DONTSHOW =
        LPVariable::POPUP_NOTIFICATION_DONTSHOW;

    // One event to all three services: the parameters to Flurry and Leanplum, then one event
    // hit per (action, label).
    static void report(const char* event, const nlohmann::json& params,
                       const std::vector<std::pair<std::string, std::string>>& hits);
    static void reportDuration(const char* event);
    static double now();
    static rt::LocalStore& userAttributes();
};
