#include "runtime/platform/PushNotifications.h"

#include "runtime/diagnostics/Log.h"
#include "runtime/json/JsonText.h"

namespace rt {

nlohmann::json PushNotifications::payload(const Event& event) {
    nlohmann::json parsed = JsonText::parseOrDiscarded(event.text);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

bool PushNotifications::senderConfigured(const std::string& senderId) {
    if (senderId.empty()) Log::line("push: no sender id configured; not registered");
    return !senderId.empty();
}

const char* PushNotifications::styleName(Style style) {
    switch (style) {
        case Style::Alert:
            return "alert";
        case Style::Badge:
            return "badge";
        case Style::Sound:
            return "sound";
    }
    return "?";
}

}  // namespace rt
