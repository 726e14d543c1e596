// The whole app in the test's own process, as the program runs it headless: the headless
// backend for a device preset, the built art pack, the stores in a fresh temp folder and the
// log on. `start` builds the root on the stage and raises the launch activation; the loop
// then runs on the virtual clock through `backend().runFor`. Everything is dropped again
// when the object goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/DocClass.h"
#include "runtime/assets/Assets.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/display/TextField.h"
#include "runtime/startup/CommandLine.h"
#include "runtime/store/LocalStore.h"
#include "tests/support/TestFiles.h"

namespace testapp {

class HeadlessApp {
  public:
    explicit HeadlessApp(const std::string& preset = "tablet-ios-2x",
                         const std::filesystem::path& dataDir = {})
        : ownsDir_(dataDir.empty()),
          dir_(ownsDir_ ? testfiles::makeTempFolder("pt-app") : dataDir),
          assets_(PT_PACK_DIR) {
        rt::CommandLine options;
        options.device = rt::DevicePreset::find(preset).value();
        options.dataDir = dir_.string();
        rt::Assets::setCurrent(&assets_);
        rt::TextField::setFontDirectory(std::string(PT_PACK_DIR) + "/fonts");
        rt::LocalStore::setDataDirectory(dir_.string());
        rt::Log::setEnabled(true);
        rt::Log::clear();
        backend_ = std::make_unique<rt::HeadlessBackend>(
            options, rt::PackageDescriptor{"com.mivo.periodictable", "Periodic Table", "2.4.1"});
    }
    ~HeadlessApp() {
        if (root_) backend_->stage().removeChild(root_);
        root_.reset();
        backend_.reset();
        rt::Assets::setCurrent(nullptr);
        rt::Log::clear();
        rt::Log::setEnabled(false);
        if (ownsDir_) std::filesystem::remove_all(dir_);
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Runs the start-up as the program does.
    DocClass& start() {
        root_ = std::make_shared<DocClass>(backend_->stage(), settings);
        backend_->stage().addChild(root_);
        backend_->platform().activate();
        return *root_;
    }

    // What the start-up is given; change it before `start`.
    BuildSettings settings;

    rt::HeadlessBackend& backend() { return *backend_; }
    DocClass& root() { return *root_; }
    AppState& state() { return root_->state(); }
    double now() { return backend_->loop().nowMs(); }
    const std::filesystem::path& dataDir() const { return dir_; }
    size_t logCount(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : rt::Log::lines()) n += l == line;
        return n;
    }

  private:
    bool ownsDir_;
    std::filesystem::path dir_;
    rt::Assets assets_;
    std::unique_ptr<rt::HeadlessBackend> backend_;
    std::shared_ptr<DocClass> root_;
};

}  // namespace testapp
