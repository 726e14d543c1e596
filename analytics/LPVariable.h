// The user-attribute keys reported to Leanplum; the same keys name the values of the
// "UserAttributes" store and of the "MyApp" store.
#pragma once

#include <array>

struct LPVariable {
    static constexpr const char* DURATION = "Duration";
    static constexpr const char* REVIEW_POPUP_DONTASK = "Review_Popup_DontAsk";
    static constexpr const char* PUSH_NOTIFICATION_DONTSEND = "Push_Notification_DontSend";
    static constexpr const char* POPUP_NOTIFICATION_DONTSHOW = "Popup_Notification_DontShow";

    // The four keys, in the order the attributes are brought up to date.
    static constexpr std::array<const char*, 4> ALL = {
        DURATION, POPUP_NOTIFICATION_DONTSHOW, PUSH_NOTIFICATION_DONTSEND, REVIEW_POPUP_DONTASK};
};
