// The hit types of the Measurement Protocol; the client sends "screenview" and "event".
#pragma once

struct HitType {
    static constexpr const char* PAGEVIEW = "pageview";
    static constexpr const char* SCREENVIEW = "screenview";
    static constexpr const char* EVENT = "event";
    static constexpr const char* TRANSACTION = "transaction";
    static constexpr const char* ITEM = "item";
    static constexpr const char* SOCIAL = "social";
    static constexpr const char* EXCEPTION = "exception";
    static constexpr const char* TIMING = "timing";
};
