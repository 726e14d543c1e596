#include "analytics/LeanPlum.h"

#include <algorithm>

#include "analytics/AnalyticsEvent.h"
#include "analytics/AppInfo.h"
#include "analytics/LPAction.h"
#include "analytics/LPVariable.h"
#include "runtime/analytics/AnalyticsRecord.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/platform/Platform.h"

namespace {

// A stored value as the debug lines show it; empty when there is none.
std::string storedText(const rt::StoreValue& v) {
    return v.isNumber() ? AnalyticsEvent::numberValue(v.number()).dump() : v.text();
}

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LeanPlum::LeanPlum(AnalyticsEvent& analytics) : analytics_(analytics) {}
LeanPlum::~LeanPlum() = default;

rt::LocalStore& LeanPlum::myApp() {
    if (!myApp_) myApp_ = rt::LocalStore::open(kStoreName);
    return *myApp_;
}

void LeanPlum::send(const rt::HttpParams& params, rt::HttpClient::Callback done) {
    if (LeanPlumURL.empty() || appId.empty() || clientKeyProduction.empty()) {
        if (!saidNotConfigured_)
            rt::Log::line("leanplum: no API endpoint or keys configured; requests are not sent");
        saidNotConfigured_ = true;
        return;
    }
    rt::HttpParams all = params;
    all.emplace_back("apiVersion", apiVersion);
    all.emplace_back("versionName", analytics_.appInfo().appVersion);
    nlohmann::json shown = nlohmann::json::object();
    for (const auto& [name, value] : all) shown[name] = value;
    rt::Log::line("leanplum: " + jsonText(shown));  // before the keys join them
    all.emplace_back("appId", appId);
    all.emplace_back("clientKey", clientKeyProduction);
    if (!http_) {
        http_ = std::make_unique<rt::HttpClient>();
        http_->setSecretParameters({"appId", "clientKey"});
    }
    if (!done) {
        // The client, and with it this answer, goes with this object.
        done = [this](const rt::HttpResponse& response) {
            // Transport errors are logged by the HTTP client.
            if (logEnable && response.status != 0) rt::Log::line(response.body);
        };
    }
    http_->get(LeanPlumURL, all, std::move(done));
    const rt::HttpClient::LogEntry& sent = http_->requestLog().back();
    rt::Platform::current().analyticsRecord().request(kService, sent.method, sent.url, sent.body);
}

void LeanPlum::sessionStart(const std::string& givenUserId) {
    AppInfo& info = analytics_.appInfo();
    userId = givenUserId.empty() ? info.deviceId : givenUserId;
    send({{"systemName", info.os},
          {"country", "(detect)"},
          {"region", "(detect)"},
          {"city", "(detect)"},
          {"location", "(detect)"},
          {"action", LPAction::PRODUCTION_START},
          {"userId", userId}});
    setUserDefaults();
}

void LeanPlum::setUserDefaults() {
    rt::LocalStore& store = myApp();
    if (logEnable) {
        for (const char* key : LPVariable::ALL) {
            rt::Log::line(std::string("in setUserDefaults  ") + key + ":" +
                          storedText(store.get(key)));
        }
    }
    for (const char* key : LPVariable::ALL) {
        if (!store.has(key)) {
            setUserAttribute(key, 0);
        } else if (std::string(key) == LPVariable::DURATION) {
            setUserAttribute(key, analytics_.getDuration());
        }
    }
}

void LeanPlum::setDeviceAttribute(const std::string& token, int deviceType) {
    if (logEnable) {
        rt::Log::line("in setdeviceattributes leanplum device token:" + token +
                      "  device type: " + std::to_string(deviceType));
    }
    rt::HttpParams params = {{"action", LPAction::PRODUCTION_SETDEVICEATTRIBUTES},
                             {"deviceId", analytics_.appInfo().deviceId}};
    if (deviceType == kIos) params.emplace_back("iosPushToken", token);
    if (deviceType == kAndroid) params.emplace_back("gcmRegistrationId", token);
    send(params);
}

void LeanPlum::sessionEnd() {
    send({{"action", LPAction::PRODUCTION_STOP}, {"userId", userId}});
}

void LeanPlum::setUserAttribute(const std::string& key, double value) {
    std::string attributes = jsonText({{key, AnalyticsEvent::numberValue(value)}});
    if (logEnable) rt::Log::line("set user attribute: " + attributes);
    send({{"action", LPAction::PRODUCTION_SETUSERATTRIBUTES},
          {"userId", userId},
          {"userAttributes", attributes}},
         [this, key, value](const rt::HttpResponse& response) {
             if (response.status == 0) return;  // a transport error, logged by the HTTP client
             rt::Log::line(response.body);
             rt::LocalStore& store = myApp();
             if (logEnable) {
                 rt::Log::line(key + " : " + AnalyticsEvent::numberValue(value).dump());
                 rt::Log::line("in Shared object  " + key + ":" + storedText(store.get(key)));
             }
             // Only an acknowledged value is recorded: after a refusal (500 and the like) the
             // attribute is sent again at the next session start.
             if (!response.ok()) return;
             const auto& keys = LPVariable::ALL;
             if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) ==
                 keys.end())
                 return;
             store.set(key, value);
             store.save();
         });
}

void LeanPlum::trackEvent(const std::string& event, double value, const std::string& currencyCode,
                          const std::optional<std::string>& info,
                          const std::optional<nlohmann::json>& params,
                          const std::optional<std::string>& messageId, bool allowOffline) {
    rt::HttpParams query = {
        {"action", LPAction::PRODUCTION_TRACK}, {"userId", userId}, {"event", event}};
    if (value > 0) query.emplace_back("value", AnalyticsEvent::numberValue(value).dump());
    if (!currencyCode.empty()) query.emplace_back("currencyCode", currencyCode);
    if (info) query.emplace_back("info", *info);
    if (params) {
        std::string text = jsonText(*params);
        rt::Log::line(text);
        query.emplace_back("params", text);
    }
    if (messageId) query.emplace_back("messageId", *messageId);
    if (allowOffline) query.emplace_back("allowOffline", "true");
    send(query);
}

size_t LeanPlum::inFlight() const {
    return http_ ? http_->inFlight() : 0;
}
