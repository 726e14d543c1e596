// The shared models of the running app, set up for a test as the start-up does: the device
// model from a simulated screen, the view model's art scale (short side of the app area
// over the short side the art was drawn for), an empty application model, and the built art
// pack as the current pack, all in an app state of its own. Everything is dropped again when
// the object goes.
#pragma once

#include <memory>
#include <string>

#include "runtime/assets/Assets.h"
#include "runtime/device/DevicePreset.h"
#include "runtime/display/TextField.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "tiles/TileColoring.h"
#include "tiles/Utility_PickColor.h"

namespace testmodels {

class SharedModels {
  public:
    explicit SharedModels(const rt::ScreenInfo& screen) : assets_(PT_PACK_DIR) { use(screen); }
    explicit SharedModels(const std::string& presetName = "tablet-ios-2x") : assets_(PT_PACK_DIR) {
        use(rt::DevicePreset::find(presetName).value().screen);
    }
    ~SharedModels() { rt::Assets::setCurrent(nullptr); }
    SharedModels(const SharedModels&) = delete;
    SharedModels& operator=(const SharedModels&) = delete;

    // Switches to another simulated screen (the pack follows the new device class).
    void use(const rt::ScreenInfo& screen) {
        rt::Assets::setCurrent(&assets_);
        rt::TextField::setFontDirectory(std::string(PT_PACK_DIR) + "/fonts");
        state_.modelDevice = std::make_shared<ModelDevice>(screen, state_.settings.buildMode,
                                                           state_.buildWidth, state_.buildHeight);
        state_.modelView = std::make_shared<ModelView>();
        state_.modelView->scaleTo = state_.modelDevice->artScale();
        state_.modelView->tablet = UILook::isTablet(state_.modelDevice->appDevice);
        assets_.setDeviceClass(state_.modelDevice->appDevice);
        if (!state_.modelApp) state_.modelApp = std::make_shared<ModelApp>();
    }
    void use(const std::string& presetName) {
        use(rt::DevicePreset::find(presetName).value().screen);
    }

    // Selects a colouring in the application model as the settings window does; the largest
    // atomic radius is francium's, as the table screen finds it.
    void colorBy(const std::string& key) {
        const auto* coloring = Utility_PickColor::findColoring(key);
        state_.modelApp->selectedClassification = key;
        state_.modelApp->selectedClassificationSlot = coloring ? coloring->slot : 0;
        state_.modelApp->selectedClassificationLegend = coloring ? coloring->legend : "";
        state_.modelApp->maxRadius = 298.6;
    }

    ModelDevice& device() const { return *state_.modelDevice; }
    double scaleTo() const { return state_.modelView->scaleTo; }
    rt::Assets& assets() { return assets_; }
    AppState& state() { return state_; }
    UILook look() const { return state_.look(); }
    // The colouring the application model holds, as the tiles take it.
    TileColoring coloring() const {
        const ModelApp& app = *state_.modelApp;
        return {app.selectedClassification, app.selectedClassificationSlot, app.maxRadius};
    }

  private:
    rt::Assets assets_;
    AppState state_;
};

}  // namespace testmodels
