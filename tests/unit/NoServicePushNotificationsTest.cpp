// The push extension of a platform without a push service: registration is noted in the log once
// (there is no push service, so no token comes), an unconfigured sender is refused, the badge is
// kept.
#include <gtest/gtest.h>

#include "runtime/backend/NoServicePushNotifications.h"
#include "runtime/diagnostics/Log.h"

TEST(NoServicePushNotifications, RegistrationIsNotedOnceAndNothingArrives) {
    rt::Log::setEnabled(true);
    rt::Log::clear();
    rt::NoServicePushNotifications push("a desktop");
    int heard = 0;
    for (rt::EventKind type :
         {rt::PushNotifications::TOKEN, rt::PushNotifications::RECEIVED_IN_FOREGROUND,
          rt::PushNotifications::RECEIVED_IN_BACKGROUND, rt::PushNotifications::STARTED_THE_APP})
        push.addListener(type, &heard, "count", [&heard](rt::Event&) { ++heard; });

    push.registerWithSender("");
    EXPECT_FALSE(push.registered());
    push.registerWithSender("123456789012");
    push.registerWithStyles({rt::PushNotifications::Style::Alert});
    EXPECT_TRUE(push.registered());
    EXPECT_EQ(rt::Log::lines(),
              (std::vector<std::string>{
                  "push: no sender id configured; not registered",
                  "push: registered; a desktop has no push service, so no token will come"}));
    EXPECT_TRUE(push.startingNotification().is_null());
    push.setBadgeNumber(4);
    EXPECT_EQ(push.badgeNumber(), 4);
    EXPECT_EQ(heard, 0);
    rt::Log::clear();
    rt::Log::setEnabled(false);
}
