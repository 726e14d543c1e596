#include "runtime/backend/headless/HeadlessPushNotifications.h"

#include "runtime/platform/Automation.h"

namespace rt {

namespace {

const char* const kCommands[] = {"push-token", "push-foreground", "push-background", "push-start"};

std::string checkPayload(const std::vector<std::string>& args) {
    std::string text = Automation::joined(args);
    if (nlohmann::json::parse(text, nullptr, false).is_discarded())
        return "the notification payload is not JSON: " + text;
    return "";
}

}  // namespace

HeadlessPushNotifications::HeadlessPushNotifications() {
    using Args = const std::vector<std::string>&;
    Automation::addCommand(kCommands[0], 1, Automation::kAnyCount,
                           [this](Driver&, Args a) { return issueToken(Automation::joined(a)); });
    const char* types[] = {RECEIVED_IN_FOREGROUND, RECEIVED_IN_BACKGROUND};
    for (int i = 0; i < 2; ++i) {
        const char* type = types[i];
        Automation::addCommand(
            kCommands[1 + i], 1, Automation::kAnyCount,
            [this, type](Driver&, Args a) { return notify(type, nlohmann::json::parse(Automation::joined(a))); },
            checkPayload);
    }
    Automation::addCommand(
        kCommands[3], 1, Automation::kAnyCount,
        [this](Driver&, Args a) { return startApp(nlohmann::json::parse(Automation::joined(a))); }, checkPayload);
    Automation::addDumpSection("push", [this] { return dump(); });
}

HeadlessPushNotifications::~HeadlessPushNotifications() {
    for (const char* name : kCommands) Automation::removeCommand(name);
    Automation::removeDumpSection("push");
}

void HeadlessPushNotifications::registerWithSender(const std::string& senderId) {
    if (senderConfigured(senderId)) registration_ = "sender";
}

void HeadlessPushNotifications::registerWithStyles(const std::vector<Style>& styles) {
    registration_ = "styles";
    styles_ = styles;
}

std::string HeadlessPushNotifications::issueToken(const std::string& token) {
    if (registration_.empty()) return "no token before the app registers for push notifications";
    deliver(TOKEN, token, {{"token", token}});
    return "";
}

std::string HeadlessPushNotifications::notify(const char* type, const nlohmann::json& payload) {
    if (registration_.empty()) return "no notification reaches an app that has not registered for them";
    deliver(type, payload.dump(), {{"payload", payload}});
    return "";
}

std::string HeadlessPushNotifications::startApp(const nlohmann::json& payload) {
    if (!starting_.is_null()) return "the app was started by a notification already";
    // Null would read as "not started by a notification".
    if (payload.is_null()) return "the starting notification's payload is null";
    starting_ = payload;
    // An app that set up push already hears of it now; one that has not fetches it later.
    deliver(STARTED_THE_APP, payload.dump(), {{"payload", payload}});
    return "";
}

void HeadlessPushNotifications::deliver(const char* type, const std::string& text, nlohmann::json record) {
    record["event"] = type;
    record["listeners"] = listenerCount(type);
    events_.push_back(std::move(record));
    Event e(type);
    e.text = text;
    dispatchEvent(e);
}

nlohmann::json HeadlessPushNotifications::dump() const {
    nlohmann::json styles = nlohmann::json::array();
    for (Style s : styles_) styles.push_back(styleName(s));
    return {{"registered", !registration_.empty()},
            {"registration", registration_.empty() ? nlohmann::json() : nlohmann::json(registration_)},
            {"sender_id_given", registration_ == "sender"},
            {"styles", styles},
            {"badge", badge_},
            {"starting", starting_},
            {"events", events_}};
}

}  // namespace rt
