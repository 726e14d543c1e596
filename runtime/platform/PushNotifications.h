// The push-notification extension: registration with the push service, the device token it
// issues, notifications that arrive while the app runs or that brought it to the foreground,
// the notification that started the app, and the app's badge number. Events are raised on
// this object on the event thread; a notification's payload travels as JSON text in the
// event's `text` (read it with `payload`). One implementation per backend.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/event/EventSource.h"

namespace rt {

class PushNotifications : public EventSource {
  public:
    // `text` is the device token as the service issued it.
    static constexpr rt::EventKind TOKEN = rt::EventKind::PushToken;
    // `text` is the payload of a notification that arrived while the app was in front.
    static constexpr rt::EventKind RECEIVED_IN_FOREGROUND = rt::EventKind::PushReceivedInForeground;
    // `text` is the payload of a notification whose tap brought the app to the foreground.
    static constexpr rt::EventKind RECEIVED_IN_BACKGROUND = rt::EventKind::PushReceivedInBackground;
    // `text` is the payload of the notification that started the app, when the platform
    // learns of it only after start-up; see startingNotification.
    static constexpr rt::EventKind STARTED_THE_APP = rt::EventKind::PushStartedTheApp;

    // The notification styles asked for when subscribing with the system's own facility.
    enum class Style { Alert, Badge, Sound };

    // Registers with the push service under the sender's id (Android's way); the token
    // follows as a TOKEN event when the service issues one.
    virtual void registerWithSender(const std::string& senderId) = 0;
    // Subscribes with the system's remote-notification facility (iOS's way).
    virtual void registerWithStyles(const std::vector<Style>& styles) = 0;
    // The notification that started the app, or null when the app was started otherwise.
    // Subscribe to STARTED_THE_APP first, then fetch: between them nothing is missed.
    virtual nlohmann::json startingNotification() const = 0;
    virtual void setBadgeNumber(int number) = 0;
    virtual int badgeNumber() const = 0;

    // The payload an event carries; null when it carries none or none that can be read.
    static nlohmann::json payload(const Event& event);
    static const char* styleName(Style style);

  protected:
    // Whether a sender id is configured; when it is not, says so in the log (a service
    // refuses an empty sender, so the app runs on without pushes).
    static bool senderConfigured(const std::string& senderId);
};

}  // namespace rt
