// The program's composition root: reads the command line and the pack's package
// descriptor, picks the backend, points the runtime at the pack and the data folder, and
// puts the app (or, when asked, the runtime's demo scene) on the stage. With --export-data
// it only writes the element table and exits.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DocClass.h"
#include "data/Data_Table.h"
#include "runtime/assets/Assets.h"
#include "runtime/assets/PackFolder.h"
#include "runtime/backend/DemoScene.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/headless/ScriptDriver.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/display/TextField.h"
#include "runtime/startup/BuildConfig.h"
#include "runtime/startup/CommandLine.h"
#include "runtime/startup/PackageFile.h"
#include "runtime/store/LocalStore.h"
#include "runtime/store/RegularFile.h"

#if PT_HAVE_SDL
#include "runtime/backend/sdl/SdlBackend.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "runtime/backend/web/WebBackend.h"
#include "runtime/device/BrowserScreen.h"
#include "state/ModelDevice.h"
#endif

#ifndef PT_PACK_DIR
#define PT_PACK_DIR "pack"
#endif
#ifndef PT_INSTALLED_PACK_DIR
#define PT_INSTALLED_PACK_DIR ""
#endif
#ifndef PT_PACK_DIR_FROM_BIN
#define PT_PACK_DIR_FROM_BIN ""
#endif

namespace {

std::string packDirFor(const rt::CommandLine& options, const char* argv0) {
    if (!options.packDir.empty()) return options.packDir;
    return rt::PackFolder::first(rt::PackFolder::candidates(rt::PackFolder::executable(argv0),
                                                            PT_PACK_DIR_FROM_BIN,
                                                            PT_INSTALLED_PACK_DIR, PT_PACK_DIR));
}

void pointRuntimeAt(const rt::CommandLine& options, const std::string& packDir,
                    rt::DevicePlatform& platform, const rt::BuildConfig& config) {
    platform.setBuildConfig(config);
    rt::Log::line("config: " + std::to_string(config.countSet()) + " of " +
                  std::to_string(rt::BuildConfig::settings().size()) + " settings set");
    rt::LocalStore::setDataDirectory(options.dataDir);
    std::error_code ec;
    if (std::filesystem::is_directory(packDir + "/fonts", ec))
        rt::TextField::setFontDirectory(packDir + "/fonts");
}

// What the stage shows: the app's root, or the demo scene. The app's shared objects go with
// it, while the backend that serves them still stands.
class OnStage {
  public:
    // The app comes to the foreground at once, or when told (`activate`).
    OnStage(const rt::CommandLine& options, rt::Stage& stage, rt::Platform& platform,
            bool activateNow = true)
        : platform_(platform) {
        if (options.demo) {
            demo_ = std::make_unique<rt::DemoScene>(stage);
            return;
        }
        BuildSettings settings;
        settings.buildMode = options.buildMode;
        settings.scDataClear = !options.keepSettings;
        settings.facebookId = platform.buildConfig().facebookAppId;
        settings.showStatWatcher = options.stats;
        root_ = std::make_shared<DocClass>(stage, settings);
        stage.addChild(root_);
        if (activateNow) activate();
    }
    // The app comes to the foreground at launch, as on a device.
    void activate() {
        if (root_) platform_.dispatchEvent(rt::Platform::ACTIVATE);
    }
    ~OnStage() {
        if (!root_) return;
        if (root_->parent()) root_->parent()->removeChild(root_);
        root_.reset();
    }
    OnStage(const OnStage&) = delete;
    OnStage& operator=(const OnStage&) = delete;

  private:
    rt::Platform& platform_;
    std::unique_ptr<rt::DemoScene> demo_;
    std::shared_ptr<DocClass> root_;
};

// What every backend starts from. The options are a copy: a backend may settle the device.
struct Launch {
    rt::CommandLine options;
    rt::Assets& assets;
    const rt::PackageDescriptor& package;
    const rt::BuildConfig& config;
};

// The step shared by every backend once it stands: the pack, and the runtime's folders and
// settings.
void attach(const Launch& launch, rt::DevicePlatform& platform) {
    rt::Assets::setCurrent(&launch.assets);
    pointRuntimeAt(launch.options, launch.assets.packDir(), platform, launch.config);
}

#ifndef __EMSCRIPTEN__
// Scripts are a few hundred lines; a larger file is not one.
constexpr size_t kMaxScriptBytes = 16 << 20;

int runHeadless(Launch& launch) {
    const rt::CommandLine& options = launch.options;
    std::string problem;
    std::optional<std::string> text =
        rt::RegularFile::read(options.script, kMaxScriptBytes, problem);
    if (!text) {
        std::fprintf(stderr, "periodic-table: cannot read the script %s (%s)\n",
                     options.script.c_str(), problem.empty() ? "no such file" : problem.c_str());
        return 2;
    }

    rt::HeadlessBackend backend(options, launch.package);
    attach(launch, backend.platform());
    OnStage scene(options, backend.stage(), backend.platform());

    std::string error;
    auto lines = rt::ScriptDriver::parse(*text, error);
    if (!lines || !rt::ScriptDriver::run(backend, *lines, error)) {
        std::fprintf(stderr, "periodic-table: %s: %s\n", options.script.c_str(), error.c_str());
        return 2;
    }
    return 0;
}
#endif

#if PT_HAVE_SDL
int runDesktop(Launch& launch) {
    const rt::CommandLine& options = launch.options;
    // The launch picture and the window's icon decode while the window opens.
    if (!options.demo)
        DocClass::decodeAhead(launch.assets, options.device.screen, options.buildMode,
                              options.device.stageWidth(), options.device.stageHeight());
    // The icon is optional: a pack without one keeps the system's default.
    std::future<rt::BitmapDataPtr> icon =
        std::async(std::launch::async | std::launch::deferred, [&assets = launch.assets] {
            auto bytes = assets.readFile("import_runtime/image/icon.png");
            return bytes ? rt::Assets::decodePng(*bytes) : nullptr;
        });
    std::string reason;
    auto backend = rt::SdlBackend::create(options, launch.package, reason);
    std::unique_ptr<OnStage> scene;
    if (backend) {
        attach(launch, backend->platform());
        // The app is put on the stage on a worker thread while SDL starts and opens the
        // window on this one, which goes on as the event thread: neither needs the other
        // before the first frame, and each takes about as long (the app mostly waiting for
        // the launch picture and writing the wiped settings).
        std::future<void> building = std::async(std::launch::async, [&] {
            scene =
                std::make_unique<OnStage>(options, backend->stage(), backend->platform(), false);
        });
        const bool opened = backend->openWindow(reason);
        building.get();  // the app's failure, if any, is thrown here
        if (!opened) {
            scene.reset();
            backend.reset();
        }
    }
    if (!backend) {
        std::fprintf(
            stderr,
            "periodic-table: %s; run it headless: periodic-table --headless --script FILE\n",
            reason.c_str());
        return 2;
    }
    backend->setIcon(icon.get());
    // As a device shows the launch picture before the app runs, the app is told it is in
    // the foreground (its analytics session starts) once the first frame is in the window.
    backend->afterFirstFrame = [&scene] { scene->activate(); };
    backend->run();  // until the window is closed; stores save themselves as they change
    return 0;
}
#endif

#ifdef __EMSCRIPTEN__
Launch* gWebLaunch = nullptr;

void startWeb() {
    Launch& launch = *gWebLaunch;
    auto* backend = new rt::WebBackend(launch.options, launch.package);
    attach(launch, backend->platform());
    backend->keepStores();
    new OnStage(launch.options, backend->stage(), backend->platform());
    backend->start();
}

// The page's program: the simulated screen is the measured viewport, the stores are kept in
// the browser's storage. The backend, the app and the pack live as long as the page: main
// leaves without unwinding its frame and the page runs on.
int runWeb(Launch& launch) {
    rt::CommandLine& options = launch.options;
    options.device = {"browser", rt::BrowserScreen::measure(rt::WebBackend::view())};
#ifdef PT_WEB_KEEP_SETTINGS
    options.keepSettings = true;
#endif
    gWebLaunch = &launch;
    // The page fetched the art of the device class its screen had then; turned or resized
    // since, the screen may be the other class's now, whose art comes first. (The page
    // starts the program in the device build mode: the class is the screen's.)
    const std::string deviceClass = ModelDevice(options.device.screen).appDevice;
    std::error_code ec;
    if (std::filesystem::exists(launch.assets.pathOf("styles/" + deviceClass + ".json"), ec)) {
        startWeb();
    } else {
        rt::Log::line("web: the screen is a " + deviceClass + "'s now; fetching its art");
        rt::WebBackend::fetchArt(deviceClass, startWeb);
    }
    emscripten_exit_with_live_runtime();
    return 0;
}
#endif

bool always(const rt::CommandLine&) {
    return true;
}

// The backends this build holds, in order: the first one available for the options runs.
// The log is on when asked for, and always where the backend's dump carries it.
struct Backend {
    const char* name;
    bool (*available)(const rt::CommandLine&);
    bool logsAlways;
    int (*run)(Launch&);
};
const Backend kBackends[] = {
#ifdef __EMSCRIPTEN__
    {"web", always, false, runWeb},
#else
    {"headless", [](const rt::CommandLine& o) { return o.headless; }, true, runHeadless},
#endif
#if PT_HAVE_SDL
    {"desktop", always, false, runDesktop},
#endif
};

}  // namespace

int main(int argc, char** argv) {
    // The browser's page gives no arguments: the defaults.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = rt::CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "periodic-table: %s (see periodic-table --help)\n", error.c_str());
        return 2;
    }
    if (options->showHelp || options->showVersion) {
        std::printf("%s\n", options->showHelp ? rt::CommandLine::help().c_str()
                                              : rt::CommandLine::versionText().c_str());
        return 0;
    }
    if (!options->exportData.empty()) {
        if (Data_Table().exportJson(options->exportData, error)) return 0;
        std::fprintf(stderr, "periodic-table: %s\n", error.c_str());
        return 2;
    }
    rt::Assets assets(packDirFor(*options, argv[0]));
    auto package = rt::PackageFile::read(assets, error);
    if (!package) {
        std::fprintf(stderr, "periodic-table: %s\n", error.c_str());
        return 2;
    }
    auto config = rt::BuildConfig::load(
        options->configFile.empty() ? assets.packDir() + "/config.json" : options->configFile,
        error);
    if (!config) {
        std::fprintf(stderr, "periodic-table: %s\n", error.c_str());
        return 2;
    }
    try {
        Launch launch{*options, assets, *package, *config};
        for (const Backend& backend : kBackends) {
            if (!backend.available(launch.options)) continue;
            rt::Log::setEnabled(backend.logsAlways || options->log);
            rt::Log::setEcho(options->log);
            return backend.run(launch);
        }
        std::fprintf(stderr,
                     "periodic-table: this build has no desktop window yet; run it headless:\n"
                     "  periodic-table --headless --script FILE\n");
        return 2;
    } catch (const rt::AssetMissing& e) {
        std::fprintf(stderr, "periodic-table: the pack is incomplete: %s\n", e.what());
        return 2;
    }
}
