#include "runtime/json/JsonText.h"

#include <algorithm>

namespace rt {

size_t JsonText::depth(std::string_view text) {
    size_t level = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++level);
        } else if ((c == ']' || c == '}') && level > 0) {
            --level;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonText::parse(std::string_view text, std::string& error) {
    if (depth(text) > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth);
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return value;
}

nlohmann::json JsonText::parseOrDiscarded(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> value = parse(text, error);
    return value ? std::move(*value) : nlohmann::json(nlohmann::json::value_t::discarded);
}

std::string JsonText::write(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rt
