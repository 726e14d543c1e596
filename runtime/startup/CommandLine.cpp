#include "runtime/startup/CommandLine.h"

#include <cstdlib>

namespace rt {

namespace {

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && out > 0;
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    double dw = 0, dh = 0;
    if (!parseNumber(s.substr(0, x), dw) || !parseNumber(s.substr(x + 1), dh)) return false;
    if (dw != int(dw) || dh != int(dh) || dw > 16384 || dh > 16384) return false;
    w = int(dw), h = int(dh);
    return true;
}

// A comma-separated list of names, each one of `known`; "" is the empty list.
bool parseNames(const std::string& s, const std::vector<std::string>& known,
                std::vector<std::string>& out, std::string& unknown) {
    out.clear();
    if (s.empty()) return true;
    size_t start = 0;
    for (;;) {
        size_t comma = s.find(',', start);
        std::string name =
            s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool found = false;
        for (const std::string& k : known) found = found || k == name;
        if (!found) {
            unknown = name;
            return false;
        }
        bool seen = false;
        for (const std::string& o : out) seen = seen || o == name;
        if (!seen) out.push_back(name);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

const std::vector<std::string>& CommandLine::shareChannels() {
    static const std::vector<std::string> names = {"email", "twitter", "facebook",
                                                   "facebook-share-dialog"};
    return names;
}

std::string CommandLine::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/periodic-table";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/periodic-table";
}

std::string CommandLine::usage() {
    std::string names;
    for (const DevicePreset& p : DevicePreset::all()) names += " " + p.name;
    return "usage: periodic-table [--headless --script FILE] [--device NAME | --screen WxH --ppi N "
           "[--maker TEXT]] [--data-dir DIR] [--pack DIR] [--config FILE] [--log] "
           "[--share-available LIST] "
           "[--demo] [--build-mode device|testing] [--keep-settings] [--stats]\n"
           "       periodic-table --export-data FILE.json\n  devices:" +
           names;
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    cl.device = *DevicePreset::find(DevicePreset::kDefaultName);
    cl.dataDir = defaultDataDir();
    bool named = false, bySize = false, hasPpi = false, hasMaker = false, shareGiven = false;
    ScreenInfo custom;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--log") {
            cl.log = true;
        } else if (a == "--demo") {
            cl.demo = true;
        } else if (a == "--keep-settings") {
            cl.keepSettings = true;
        } else if (a == "--stats") {
            cl.stats = true;
        } else if (a == "--build-mode") {
            if (!value(cl.buildMode)) return std::nullopt;
            if (cl.buildMode != "device" && cl.buildMode != "testing") {
                error = "--build-mode takes device or testing, not \"" + cl.buildMode + "\"";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--pack") {
            if (!value(cl.packDir)) return std::nullopt;
        } else if (a == "--export-data") {
            if (!value(cl.exportData)) return std::nullopt;
            if (cl.exportData.empty()) {
                error = "--export-data needs a file name";
                return std::nullopt;
            }
        } else if (a == "--config") {
            if (!value(cl.configFile)) return std::nullopt;
        } else if (a == "--device") {
            if (!value(v)) return std::nullopt;
            auto p = DevicePreset::find(v);
            if (!p) {
                error = "unknown device \"" + v + "\"";
                return std::nullopt;
            }
            cl.device = *p;
            named = true;
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, custom.resolutionX, custom.resolutionY)) {
                error = "--screen takes WIDTHxHEIGHT in whole pixels, not \"" + v + "\"";
                return std::nullopt;
            }
            bySize = true;
        } else if (a == "--ppi") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, custom.ppi)) {
                error = "--ppi takes a positive number, not \"" + v + "\"";
                return std::nullopt;
            }
            hasPpi = true;
        } else if (a == "--share-available") {
            if (!value(v)) return std::nullopt;
            std::string unknown;
            if (!parseNames(v, shareChannels(), cl.shareAvailable, unknown)) {
                std::string names;
                for (const std::string& n : shareChannels())
                    names += (names.empty() ? "" : ", ") + n;
                error = "unknown sharing channel \"" + unknown + "\" (channels: " + names + ")";
                return std::nullopt;
            }
            shareGiven = true;
        } else if (a == "--maker") {
            if (!value(custom.maker)) return std::nullopt;
            hasMaker = true;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (named && (bySize || hasPpi || hasMaker)) {
        error = "give either --device or --screen/--ppi/--maker, not both";
        return std::nullopt;
    }
    if (bySize != hasPpi || (hasMaker && !bySize)) {
        error = "--screen and --ppi go together";
        return std::nullopt;
    }
    if (bySize) {
        if (!hasMaker) custom.maker = "Desktop";
        cl.device = {"custom", custom};
    }
    if (cl.headless && cl.script.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    // The desktop's channels are those of the machine it runs on.
    if (shareGiven && !cl.headless) {
        error = "--share-available is for headless runs";
        return std::nullopt;
    }
    return cl;
}

}  // namespace rt
