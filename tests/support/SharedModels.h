// The shared models of the running app, set up for a test as the start-up does: the device
// model from a simulated screen, the view model's art scale (short side of the app area
// over the short side the art was drawn for), an empty application model, and the built art
// pack as the current pack. Everything is dropped again when the object goes.
#pragma once

#include <memory>
#include <string>

#include "app/DocClass.h"
#include "app/ModelApp.h"
#include "app/ModelDevice.h"
#include "app/ModelView.h"
#include "runtime/assets/Assets.h"
#include "runtime/device/DevicePreset.h"
#include "runtime/display/TextField.h"
#include "tiles/Utility_PickColor.h"

namespace testmodels {

class SharedModels {
  public:
    explicit SharedModels(const rt::ScreenInfo& screen) : assets_(PT_PACK_DIR) { use(screen); }
    explicit SharedModels(const std::string& presetName = "tablet-ios-2x") : assets_(PT_PACK_DIR) {
        use(rt::DevicePreset::find(presetName).value().screen);
    }
    ~SharedModels() {
        DocClass::resetShared();
        rt::Assets::setCurrent(nullptr);
    }
    SharedModels(const SharedModels&) = delete;
    SharedModels& operator=(const SharedModels&) = delete;

    // Switches to another simulated screen (the pack follows the new device class).
    void use(const rt::ScreenInfo& screen) {
        rt::Assets::setCurrent(&assets_);
        rt::TextField::setFontDirectory(std::string(PT_PACK_DIR) + "/fonts");
        DocClass::modelDevice = std::make_shared<ModelDevice>(screen);
        DocClass::modelView = std::make_shared<ModelView>();
        DocClass::modelView->scaleTo =
            DocClass::modelDevice->appShort / DocClass::modelDevice->artCreateShort;
        if (!DocClass::modelApp) DocClass::modelApp = std::make_shared<ModelApp>();
    }
    void use(const std::string& presetName) {
        use(rt::DevicePreset::find(presetName).value().screen);
    }

    // Selects a colouring in the application model as the settings window does; the largest
    // atomic radius is francium's, as the table screen finds it.
    void colorBy(const std::string& key) {
        const auto* coloring = Utility_PickColor::findColoring(key);
        DocClass::modelApp->selectedClassification = key;
        DocClass::modelApp->selectedClassificationSlot = coloring ? coloring->slot : 0;
        DocClass::modelApp->selectedClassificationLegend = coloring ? coloring->legend : "";
        DocClass::modelApp->maxRadius = 298.6;
    }

    ModelDevice& device() const { return *DocClass::modelDevice; }
    double scaleTo() const { return DocClass::modelView->scaleTo; }
    rt::Assets& assets() { return assets_; }

  private:
    rt::Assets assets_;
};

}  // namespace testmodels
