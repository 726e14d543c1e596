#include "runtime/backend/NoServicePushNotifications.h"

#include "runtime/diagnostics/Log.h"

namespace rt {

void NoServicePushNotifications::registerWithSender(const std::string& senderId) {
    if (senderConfigured(senderId)) noteRegistration();
}

void NoServicePushNotifications::registerWithStyles(const std::vector<Style>&) {
    noteRegistration();
}

void NoServicePushNotifications::noteRegistration() {
    if (!registered_)
        Log::line("push: registered; " + platform_ + " has no push service, so no token will come");
    registered_ = true;
}

}  // namespace rt
