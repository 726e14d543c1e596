#include "runtime/backend/sdl/SdlPushNotifications.h"

#include "runtime/platform/Log.h"

namespace rt {

void SdlPushNotifications::registerWithSender(const std::string& senderId) {
    if (senderConfigured(senderId)) noteRegistration();
}

void SdlPushNotifications::registerWithStyles(const std::vector<Style>&) { noteRegistration(); }

void SdlPushNotifications::noteRegistration() {
    if (!registered_) Log::line("push: registered; a desktop has no push service, so no token will come");
    registered_ = true;
}

}  // namespace rt
