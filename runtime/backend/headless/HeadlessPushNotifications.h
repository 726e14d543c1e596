// The headless push service. Registration is recorded; the script plays the service:
//   push-token TEXT        the service issues the device token TEXT
//   push-foreground JSON   a notification arrives while the app is in front
//   push-background JSON   the user taps a notification, which brings the app to the front
//   push-start JSON        the app was started by this notification
// (each takes the rest of its line). Tokens and notifications reach only an app that has
// registered: before that they are a script error, as no service would send them. The
// state dump's "push" section shows the registration (never the sender id itself), the
// badge and every event delivered with how many listeners heard it.
#pragma once

#include <string>
#include <vector>

#include "runtime/platform/PushNotifications.h"

namespace rt {

class HeadlessPushNotifications : public PushNotifications {
  public:
    // Adds the script commands and the dump section; they go when this object does.
    HeadlessPushNotifications();
    ~HeadlessPushNotifications() override;

    void registerWithSender(const std::string& senderId) override;
    void registerWithStyles(const std::vector<Style>& styles) override;
    nlohmann::json startingNotification() const override { return starting_; }
    void setBadgeNumber(int number) override { badge_ = number; }
    int badgeNumber() const override { return badge_; }

    // What the service does; each returns "" or the reason it cannot.
    std::string issueToken(const std::string& token);
    std::string notify(EventKind type, const nlohmann::json& payload);
    std::string startApp(const nlohmann::json& payload);

    nlohmann::json dump() const;

  private:
    void deliver(EventKind type, const std::string& text, nlohmann::json record);

    std::string registration_;  // "", "sender" or "styles"
    std::vector<Style> styles_;
    int badge_ = 0;
    nlohmann::json starting_;
    nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace rt
