// What the push handling reads from the push service: the text of a notification's payload
// (under "aps", then "alert") and the iOS device token cleaned of the spaces and angle
// brackets the system wraps it in. Pure functions of their input, so any payload, however
// malformed, gives an answer.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class PushPayload {
  public:
    // The alert text; "" when the payload is not an object, has no "aps" object or no
    // "alert" text.
    static std::string alertText(const nlohmann::json& payload);
    // The token without any white space, "<" or ">".
    static std::string cleanIosToken(const std::string& token);
};
