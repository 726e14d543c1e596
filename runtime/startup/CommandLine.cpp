#include "runtime/startup/CommandLine.h"

#include <getopt.h>

#include <cmath>
#include <cstdlib>

#include "runtime/diagnostics/Log.h"

#ifndef PT_VERSION
#define PT_VERSION "0"
#endif

namespace rt {

namespace {

// The largest screen side and density the simulated screen takes.
constexpr double kMaxSide = 16384;
constexpr double kMaxPpi = 10000;

// A decimal number within [low, high]; nothing else (no "inf", no trailing junk).
bool parseNumber(const std::string& s, double low, double high, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    double dw = 0, dh = 0;
    if (!parseNumber(s.substr(0, x), 1, kMaxSide, dw) ||
        !parseNumber(s.substr(x + 1), 1, kMaxSide, dh))
        return false;
    if (dw != std::floor(dw) || dh != std::floor(dh)) return false;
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

enum Id {
    kHelp = 'h',
    kHeadless = 1000,
    kScript,
    kDevice,
    kScreen,
    kPpi,
    kMaker,
    kDataDir,
    kPack,
    kConfig,
    kLog,
    kShareAvailable,
    kDemo,
    kBuildMode,
    kKeepSettings,
    kStats,
    kExportData,
    kVersion,
};

struct Option {
    const char* name;
    Id id;
    const char* value;  // its value's name in the help, or nullptr for a flag
    const char* what;
};

const std::vector<Option>& options() {
    static const std::vector<Option> all = {
        {"headless", kHeadless, nullptr, "run without a window, driven by --script"},
        {"script", kScript, "FILE", "the headless script to run (one command a line)"},
        {"device", kDevice, "NAME", "the simulated phone or tablet (see the devices below)"},
        {"screen", kScreen, "WxH", "a screen of your own, in pixels (with --ppi)"},
        {"ppi", kPpi, "N", "that screen's density, 1 to 10000 pixels an inch"},
        {"maker", kMaker, "TEXT", "that screen's maker (default Desktop)"},
        {"data-dir", kDataDir, "DIR", "where the settings are kept (default: the XDG data folder)"},
        {"pack", kPack, "DIR", "the packaged art, styles and sounds"},
        {"config", kConfig, "FILE", "the build configuration (default: config.json in the pack)"},
        {"log", kLog, nullptr, "write the diagnostic log to standard error"},
        {"share-available", kShareAvailable, "LIST",
         "headless: the sharing channels offered, comma-separated"},
        {"demo", kDemo, nullptr, "show the runtime's demo scene instead of the app"},
        {"build-mode", kBuildMode, "MODE",
         "device or testing: how the app measures the screen (default device)"},
        {"keep-settings", kKeepSettings, nullptr,
         "keep the stored settings instead of wiping them at start"},
        {"stats", kStats, nullptr, "show the frame-rate and memory overlay"},
        {"export-data", kExportData, "FILE", "write the element table as JSON to FILE and exit"},
        {"help", kHelp, nullptr, "show this help and exit"},
        {"version", kVersion, nullptr, "show the version and exit"},
    };
    return all;
}

const Option* optionById(int id) {
    for (const Option& o : options())
        if (o.id == id) return &o;
    return nullptr;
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
    return "usage: periodic-table [--headless --script FILE] [--device NAME | --screen WxH --ppi N "
           "[--maker TEXT]] [--data-dir DIR] [--pack DIR] [--config FILE] [--log] "
           "[--share-available LIST] "
           "[--demo] [--build-mode device|testing] [--keep-settings] [--stats]\n"
           "       periodic-table --export-data FILE.json\n"
           "       periodic-table --help | --version";
}

std::string CommandLine::versionText() {
    return std::string("periodic-table ") + PT_VERSION;
}

std::string CommandLine::help() {
    std::string text = usage() + "\n\nAn educational periodic table of the elements.\n\noptions:\n";
    for (const Option& o : options()) {
        std::string left =
            std::string("  --") + o.name + (o.value ? std::string(" ") + o.value : "");
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += left + o.what + "\n";
    }
    text += "\ndevices:";
    for (const DevicePreset& p : DevicePreset::all()) text += " " + p.name;
    text += "\nsharing channels:";
    for (const std::string& c : shareChannels()) text += " " + c;
    return text;
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    cl.device = *DevicePreset::find(DevicePreset::kDefaultName);
    cl.dataDir = defaultDataDir();
    bool byName = false, bySize = false, hasPpi = false, hasMaker = false, shareGiven = false;
    ScreenInfo custom;

    std::vector<option> table;
    for (const Option& o : options())
        table.push_back({o.name, o.value ? required_argument : no_argument, nullptr, o.id});
    table.push_back({nullptr, 0, nullptr, 0});
    std::vector<std::string> copies(args);
    std::vector<char*> argv;
    std::string program = "periodic-table";
    argv.push_back(program.data());
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = int(argv.size()) - 1;

    // The first error is kept but reading goes on, so that --help anywhere still helps.
    std::string first;
    auto fail = [&](const std::string& why) {
        if (first.empty()) first = why;
    };
    opterr = 0;  // the messages are ours, one line each
    optind = 0;  // starts over (glibc and musl alike), for a second parse in one process
    for (;;) {
        int index = -1;
        // '+': stop at the first word that is not an option; ':': report missing values.
        int id = getopt_long(argc, argv.data(), "+:h", table.data(), &index);
        if (id == -1) break;
        const std::string given = argv[optind - 1];
        if (id == '?') {
            if (optopt >= kHeadless)  // a flag given a value: --log=yes
                fail(std::string("--") + optionById(optopt)->name + " takes no value");
            else if (optopt)
                fail("unknown option \"-" + std::string(1, char(optopt)) + "\"");
            else
                fail("unknown option \"" + given.substr(0, given.find('=')) + "\"");
            continue;
        }
        if (id == ':') {
            const Option* o = optionById(optopt);
            fail(std::string("--") + (o ? o->name : given.c_str()) + " needs a value");
            continue;
        }
        const std::string value = optarg ? optarg : "";
        const std::string name = std::string("--") + optionById(id)->name;
        switch (id) {
            case kHelp:
                cl.showHelp = true;
                break;
            case kVersion:
                cl.showVersion = true;
                break;
            case kHeadless:
                cl.headless = true;
                break;
            case kLog:
                cl.log = true;
                break;
            case kDemo:
                cl.demo = true;
                break;
            case kKeepSettings:
                cl.keepSettings = true;
                break;
            case kStats:
                cl.stats = true;
                break;
            case kBuildMode:
                cl.buildMode = value;
                if (value != "device" && value != "testing")
                    fail("--build-mode takes device or testing, not \"" + value + "\"");
                break;
            case kScript:
                cl.script = value;
                if (value.empty()) fail("--script needs a file, not an empty name");
                break;
            case kDataDir:
                cl.dataDir = value;
                if (value.empty()) fail("--data-dir needs a folder, not an empty name");
                break;
            case kPack:
                cl.packDir = value;
                if (value.empty()) fail("--pack needs a folder, not an empty name");
                break;
            case kConfig:
                cl.configFile = value;
                if (value.empty()) fail("--config needs a file, not an empty name");
                break;
            case kExportData:
                cl.exportData = value;
                if (value.empty()) fail("--export-data needs a file name");
                break;
            case kDevice:
                if (auto p = DevicePreset::find(value)) {
                    cl.device = *p;
                    byName = true;
                } else {
                    fail("unknown device \"" + value + "\" for --device");
                }
                break;
            case kScreen:
                if (parseSize(value, custom.resolutionX, custom.resolutionY))
                    bySize = true;
                else
                    fail("--screen takes WIDTHxHEIGHT in whole pixels up to 16384, not \"" + value +
                         "\"");
                break;
            case kPpi:
                if (parseNumber(value, 1, kMaxPpi, custom.ppi))
                    hasPpi = true;
                else
                    fail("--ppi takes a number from 1 to 10000, not \"" + value + "\"");
                break;
            case kMaker:
                custom.maker = value;
                hasMaker = true;
                break;
            case kShareAvailable: {
                std::string unknown;
                if (parseNames(value, shareChannels(), cl.shareAvailable, unknown)) {
                    shareGiven = true;
                    break;
                }
                std::string names;
                for (const std::string& n : shareChannels())
                    names += (names.empty() ? "" : ", ") + n;
                fail("unknown sharing channel \"" + unknown + "\" (channels: " + names + ")");
                break;
            }
            default:
                fail("unknown option \"" + name + "\"");
        }
    }
    if (optind < argc) fail("unexpected argument \"" + std::string(argv[optind]) + "\"");
    if (cl.showHelp || cl.showVersion) return cl;
    if (first.empty() && byName && (bySize || hasPpi || hasMaker))
        fail("give either --device or --screen/--ppi/--maker, not both");
    if (first.empty() && (bySize != hasPpi || (hasMaker && !bySize)))
        fail("--screen and --ppi go together");
    if (first.empty() && cl.headless && cl.script.empty()) fail("--headless needs --script FILE");
    // The desktop's channels are those of the machine it runs on.
    if (first.empty() && shareGiven && !cl.headless) fail("--share-available is for headless runs");
    if (!first.empty()) {
        error = Log::safeLine(first);  // the arguments quoted in it may hold line breaks
        return std::nullopt;
    }
    if (bySize) {
        if (!hasMaker) custom.maker = "Desktop";
        cl.device = {"custom", custom};
    }
    return cl;
}

}  // namespace rt
