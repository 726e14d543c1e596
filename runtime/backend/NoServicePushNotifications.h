// The push extension of a platform without a push service (the desktop, a browser page):
// registration is recorded and logged once, no token and no notification ever come, and the
// app was never started by one. The badge number is kept (there is no badge to show it on).
#pragma once

#include <string>

#include "runtime/platform/PushNotifications.h"

namespace rt {

class NoServicePushNotifications : public PushNotifications {
  public:
    // `platform` names the platform in the log line, with its article ("a desktop").
    explicit NoServicePushNotifications(std::string platform) : platform_(std::move(platform)) {}

    void registerWithSender(const std::string& senderId) override;
    void registerWithStyles(const std::vector<Style>& styles) override;
    nlohmann::json startingNotification() const override { return nullptr; }
    void setBadgeNumber(int number) override { badge_ = number; }
    int badgeNumber() const override { return badge_; }

    bool registered() const { return registered_; }

  private:
    void noteRegistration();

    std::string platform_;
    bool registered_ = false;
    int badge_ = 0;
};

}  // namespace rt
