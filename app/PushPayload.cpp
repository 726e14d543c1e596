#include "app/PushPayload.h"

std::string PushPayload::alertText(const nlohmann::json& payload) {
    if (!payload.is_object()) return "";
    auto aps = payload.find("aps");
    if (aps == payload.end() || !aps->is_object()) return "";
    auto alert = aps->find("alert");
    if (alert == aps->end() || !alert->is_string()) return "";
    return alert->get<std::string>();
}

std::string PushPayload::cleanIosToken(const std::string& token) {
    std::string clean;
    for (char c : token) {
        switch (c) {
            case ' ':
            case '\t':
            case '\r':
            case '\n':
            case '\v':
            case '\f':
            case '<':
            case '>':
                break;
            default:
                clean += c;
        }
    }
    return clean;
}
