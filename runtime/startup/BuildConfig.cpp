#include "runtime/startup/BuildConfig.h"

#include <cctype>

#include "runtime/diagnostics/Log.h"
#include "runtime/json/JsonText.h"
#include "runtime/store/RegularFile.h"

namespace rt {

namespace {
// A configuration is a handful of settings.
constexpr size_t kMaxFileBytes = 1 << 20;
}  // namespace

const std::vector<BuildConfig::Setting>& BuildConfig::settings() {
    static const std::vector<Setting> all = {
        {"flurryApiKey", &BuildConfig::flurryApiKey, Kind::secret},
        {"leanplumAppId", &BuildConfig::leanplumAppId, Kind::secret},
        {"leanplumClientKey", &BuildConfig::leanplumClientKey, Kind::secret},
        {"leanplumHost", &BuildConfig::leanplumHost, Kind::host},
        {"googleTrackingId", &BuildConfig::googleTrackingId, Kind::secret},
        {"googleDefaultTrackingId", &BuildConfig::googleDefaultTrackingId, Kind::secret},
        {"measurementHost", &BuildConfig::measurementHost, Kind::host},
        {"facebookAppId", &BuildConfig::facebookAppId, Kind::secret},
        {"pushSenderId", &BuildConfig::pushSenderId, Kind::secret},
        {"deviceIdSalt", &BuildConfig::deviceIdSalt, Kind::secret},
        {"makerSiteHost", &BuildConfig::makerSiteHost, Kind::host},
        {"landingPageHost", &BuildConfig::landingPageHost, Kind::host},
        {"appDownloadHost", &BuildConfig::appDownloadHost, Kind::host},
    };
    return all;
}

bool BuildConfig::isHost(const std::string& text) {
    size_t colon = text.find(':');
    std::string name = text.substr(0, colon);
    if (name.empty() || !std::isalnum(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    }
    if (colon == std::string::npos) return true;
    std::string port = text.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    long number = std::stol(port);
    return number >= 1 && number <= 65535;
}

std::optional<BuildConfig> BuildConfig::parse(const std::string& json, std::string& error) {
    std::optional<nlohmann::json> parsed = JsonText::parse(json, error);
    if (!parsed) {
        error = "it is " + error;
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        error = "it must hold one object of settings";
        return std::nullopt;
    }
    BuildConfig config;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Setting* setting = nullptr;
        for (const Setting& s : settings()) {
            if (it.key() == s.name) setting = &s;
        }
        // A misspelt name would leave its setting silently unset.
        if (!setting) {
            // The name is the file's: escaped, so the message stays one line.
            error = "unknown setting \"" + Log::safeLine(it.key()) + "\"";
            return std::nullopt;
        }
        // The messages name the setting, never its value, which may be a key.
        if (!it.value().is_string()) {
            error = "setting \"" + it.key() + "\" must be a text";
            return std::nullopt;
        }
        std::string value = it.value().get<std::string>();
        if (setting->kind == Kind::host && !value.empty() && !isHost(value)) {
            error = "setting \"" + it.key() +
                    "\" must be a host name with an optional port, without scheme or path";
            return std::nullopt;
        }
        config.*(setting->field) = std::move(value);
    }
    return config;
}

std::optional<BuildConfig> BuildConfig::load(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<std::string> text = RegularFile::read(path, kMaxFileBytes, reason);
    if (!text) {
        error = "cannot read the build configuration " + path +
                (reason.empty() ? std::string() : " (" + reason + ")");
        return std::nullopt;
    }
    auto config = parse(*text, reason);
    if (!config) error = "the build configuration " + path + " is malformed: " + reason;
    return config;
}

nlohmann::json BuildConfig::summary() const {
    nlohmann::json out = nlohmann::json::object();
    for (const Setting& s : settings()) out[s.name] = !(this->*(s.field)).empty();
    return out;
}

size_t BuildConfig::countSet() const {
    size_t n = 0;
    for (const Setting& s : settings()) n += (this->*(s.field)).empty() ? 0 : 1;
    return n;
}

}  // namespace rt
