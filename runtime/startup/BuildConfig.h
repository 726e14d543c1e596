// The settings supplied with the build: the analytics keys and ids, the hosts of the outside
// services and pages, the Facebook application id, the push sender id and the
// device-identifier salt. They come from one JSON file (config.json in the pack, or the file
// given with --config) whose members are all texts; a setting left out or empty is not set.
// Keys, ids and the salt are secrets: nothing here ever logs or dumps their values, and a
// summary says only which settings are set. Hosts are bare host names with an optional port;
// the scheme and the path belong to the code that calls the service.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

struct BuildConfig {
    std::string flurryApiKey;
    std::string leanplumAppId;
    std::string leanplumClientKey;
    std::string leanplumHost;
    std::string googleTrackingId;
    std::string googleDefaultTrackingId;  // the property id the measurement client starts with
    std::string measurementHost;
    std::string facebookAppId;
    std::string pushSenderId;
    std::string deviceIdSalt;
    std::string makerSiteHost;    // the maker's main web site
    std::string landingPageHost;  // the maker's landing-page site
    std::string appDownloadHost;  // the app-download site of the share link

    enum class Kind { secret, host };
    struct Setting {
        const char* name;
        std::string BuildConfig::*field;
        Kind kind;
    };
    // Every setting, by the name it has in the file.
    static const std::vector<Setting>& settings();

    // Reads the configuration from JSON text; nullopt with one line in `error` when it is not
    // an object of known settings whose values are texts (hosts: host names).
    static std::optional<BuildConfig> parse(const std::string& json, std::string& error);
    // Reads the file; nullopt with one line naming the file when it is missing or malformed.
    static std::optional<BuildConfig> load(const std::string& path, std::string& error);

    // Whether a host is a bare host name or address with an optional port.
    static bool isHost(const std::string& text);

    // Each setting's name with true when it is set; never a value.
    nlohmann::json summary() const;
    size_t countSet() const;
};

}  // namespace rt
