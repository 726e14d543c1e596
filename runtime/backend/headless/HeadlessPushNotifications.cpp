#include "runtime/backend/headless/HeadlessPushNotifications.h"

#include "runtime/automation/Automation.h"
#include "runtime/json/JsonText.h"

namespace rt {

namespace {

const char* const kCommands[] = {"push-token", "push-foreground", "push-background", "push-start"};

std::string checkPayload(const std::vector<std::string>& args) {
    std::string error;
    if (JsonText::parse(args[0], error)) return "";
    // A payload nested too deeply is far too long to repeat.
    if (JsonText::depth(args[0]) > JsonText::kMaxDepth)
        return "the notification payload is " + error;
    return "the notification payload is not JSON: " + args[0];
}

}  // namespace

HeadlessPushNotifications::HeadlessPushNotifications() {
    using Args = const std::vector<std::string>&;
    constexpr int kRest = Automation::kRestOfLine;
    Automation::addCommand("push-token", 1, kRest,
                           [this](Driver&, Args a) { return issueToken(a[0]); });
    Automation::addCommand(
        "push-foreground", 1, kRest,
        [this](Driver&, Args a) {
            return notify(RECEIVED_IN_FOREGROUND, JsonText::parseOrDiscarded(a[0]));
        },
        checkPayload);
    Automation::addCommand(
        "push-background", 1, kRest,
        [this](Driver&, Args a) {
            return notify(RECEIVED_IN_BACKGROUND, JsonText::parseOrDiscarded(a[0]));
        },
        checkPayload);
    Automation::addCommand(
        "push-start", 1, kRest,
        [this](Driver&, Args a) { return startApp(JsonText::parseOrDiscarded(a[0])); },
        checkPayload);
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

std::string HeadlessPushNotifications::notify(EventKind type, const nlohmann::json& payload) {
    if (registration_.empty())
        return "no notification reaches an app that has not registered for them";
    deliver(type, JsonText::write(payload), {{"payload", payload}});
    return "";
}

std::string HeadlessPushNotifications::startApp(const nlohmann::json& payload) {
    if (!starting_.is_null()) return "the app was started by a notification already";
    // Null would read as "not started by a notification".
    if (payload.is_null()) return "the starting notification's payload is null";
    starting_ = payload;
    // An app that set up push already hears of it now; one that has not fetches it later.
    deliver(STARTED_THE_APP, JsonText::write(payload), {{"payload", payload}});
    return "";
}

void HeadlessPushNotifications::deliver(EventKind type, const std::string& text,
                                        nlohmann::json record) {
    record["event"] = eventName(type);
    record["listeners"] = listenerCount(type);
    events_.push_back(std::move(record));
    Event e(type);
    e.text = text;
    dispatchEvent(e);
}

nlohmann::json HeadlessPushNotifications::dump() const {
    nlohmann::json styles = nlohmann::json::array();
    for (Style s : styles_) styles.push_back(styleName(s));
    return {
        {"registered", !registration_.empty()},
        {"registration", registration_.empty() ? nlohmann::json() : nlohmann::json(registration_)},
        {"sender_id_given", registration_ == "sender"},
        {"styles", styles},
        {"badge", badge_},
        {"starting", starting_},
        {"events", events_}};
}

}  // namespace rt
