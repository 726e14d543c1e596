// The periodic table screen on the headless backend, set up as the start-up does: the
// shared models for a device preset, a settings record in a fresh data folder (changed by
// the caller before the screen is built), the element table, the selection and colouring
// copied into the application model, and the screen on the stage at the app area's top,
// active. Input goes in through the backend in stage pixels; time is virtual.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/store/LocalStore.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "table/View_Open.h"
#include "tests/support/SharedModels.h"
#include "tests/support/TestFiles.h"
#include "tiles/Utility_PickColor.h"

namespace testtable {

inline rt::CommandLine optionsFor(const rt::DevicePreset& device,
                                  const std::vector<std::string>& shareChannels = {}) {
    rt::CommandLine options;
    options.headless = true;
    options.shareAvailable = shareChannels;
    options.device = device;
    return options;
}
inline rt::CommandLine optionsFor(const std::string& preset,
                                  const std::vector<std::string>& shareChannels = {}) {
    return optionsFor(rt::DevicePreset::find(preset).value(), shareChannels);
}

class TableScreen {
  public:
    // `settings` may change the record (layout, colouring, place, flags) before the build.
    // `shareChannels`: the sharing channels the device offers (none unless given).
    // `recordSurface`: the state holds the screen's size as the start-up records it (the
    // pop-up backdrop is four widths wide); otherwise 0 by 0.
    explicit TableScreen(const std::string& preset,
                         const std::function<void(Data_Users&)>& settings = {},
                         const std::vector<std::string>& shareChannels = {},
                         bool recordSurface = false)
        : TableScreen(rt::DevicePreset::find(preset).value(), settings, shareChannels,
                      recordSurface) {}
    // Any simulated screen, as `--screen WxH --ppi N --maker TEXT` gives it.
    explicit TableScreen(const rt::DevicePreset& device,
                         const std::function<void(Data_Users&)>& settings = {},
                         const std::vector<std::string>& shareChannels = {},
                         bool recordSurface = false)
        : backend(optionsFor(device, shareChannels)),
          models(device.screen),
          dir(testfiles::makeTempFolder("pt-table")) {
        if (recordSurface) {
            const rt::ScreenInfo& surface = device.screen;
            models.state().buildWidth = std::max(surface.resolutionX, surface.resolutionY);
            models.state().buildHeight = std::min(surface.resolutionX, surface.resolutionY);
        }
        rt::LocalStore::setDataDirectory(dir.string());
        models.state().dataUsers = std::make_shared<Data_Users>();
        models.state().modelApp->dataUsers = models.state().dataUsers;
        Data_Users& users = *models.state().dataUsers;
        users.setEntry(Data_Users::FIRST_VIEW, 1);
        if (settings) settings(users);
        users.saveData();
        models.state().dataTable = std::make_shared<Data_Table>();
        ModelApp& app = *models.state().modelApp;
        app.selectedElementPlace = users.number(Data_Users::PLACE);
        app.selectedElement =
            models.state().dataTable->row(app.selectedElementPlace)[Data_Table::symbol].text();
        colorBy(users.text(Data_Users::COLORING));
        app.tempType = users.text(Data_Users::TEMPERATURE);
        screen = std::make_shared<View_Open>(models.state(), nullptr);
        screen->setY(models.state().modelDevice->appMarginY);
        backend.stage().addChild(screen);
        screen->activateMe();
        backend.step();
    }
    ~TableScreen() {
        if (screen) {
            screen->deactivateMe();
            backend.stage().removeChild(screen);
        }
        screen.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TableScreen(const TableScreen&) = delete;
    TableScreen& operator=(const TableScreen&) = delete;

    View_Open& view() { return *screen; }
    ModelApp& app() { return *models.state().modelApp; }
    ModelView& viewModel() { return *models.state().modelView; }
    ModelDevice& device() { return *models.state().modelDevice; }
    Data_Users& users() { return *models.state().dataUsers; }
    bool tablet() { return device().appDevice == "tablet"; }

    void colorBy(const std::string& key) {
        const auto* coloring = Utility_PickColor::findColoring(key);
        if (!coloring) coloring = &Utility_PickColor::colorings()[0];
        models.state().modelApp->selectedClassification = coloring->key;
        models.state().modelApp->selectedClassificationSlot = coloring->slot;
        models.state().modelApp->selectedClassificationLegend = coloring->legend;
    }

    // Stage pixels of a point of the table container, and the other way.
    rt::Point stageOf(rt::Point inTable) { return screen->entireTable->localToGlobal(inTable); }
    rt::Point tableOf(rt::Point onStage) { return screen->entireTable->globalToLocal(onStage); }
    rt::Point tileOnStage(int place) { return stageOf(screen->tileCentre(place - 1)); }
    rt::Point markerInTable() {
        return {screen->blockDragHolder->x(), screen->blockDragHolder->y()};
    }
    rt::Point markerOnStage() { return stageOf(markerInTable()); }

    void tap(rt::Point at) {
        backend.press(at.x, at.y);
        backend.release();
    }
    void tapElement(int place) { tap(tileOnStage(place)); }
    void wait(double ms) { backend.runFor(ms); }

    rt::HeadlessBackend backend;
    testmodels::SharedModels models;
    std::filesystem::path dir;
    std::shared_ptr<View_Open> screen;
};

}  // namespace testtable
