// The one rule for which outside addresses the runtime will request or open: http and https
// only (the scheme in any case, as schemes are case-insensitive).
#pragma once

#include <cctype>
#include <string_view>

namespace rt {

inline bool isWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace rt
