#include "popups/App_Instructions.h"

#include "data/Data_Users.h"
#include "popups/WindowLayout.h"
#include "state/AppState.h"
#include "state/ModelDevice.h"

App_Instructions::App_Instructions(AppState& state, double scaleTo)
    : look_(state.look()), scaleTo_(scaleTo) {
    const UILook& look = look_;
    name = "App_Instructions";
    windowBackground = std::make_shared<UIGraphic>(look, kArt, scaleTo);
    const double w = windowBackground->width();
    const double h = windowBackground->height();
    buttonOk = std::make_shared<UIButton>(look, "ok_up", "ok_down", "", "", "", "", "", scaleTo);
    WindowLayout::centreAt(*buttonOk, -0.15 * w, 0.22 * h);
    WindowLayout::centreOnOrigin(*windowBackground);

    const bool expanded = look.tablet() && state.dataUsers->number(Data_Users::LAYOUT) != 0;
    addChildAt(expanded ? miniBackground() : windowBackground, 0);
    addChild(buttonOk);
}

const std::shared_ptr<UIGraphic>& App_Instructions::miniBackground() {
    if (!windowBackgroundMini) {
        windowBackgroundMini =
            std::make_shared<UIGraphic>(look_, "windowInstructionsMini", scaleTo_);
        WindowLayout::centreOnOrigin(*windowBackgroundMini);
    }
    return windowBackgroundMini;
}

void App_Instructions::switchBackground() {
    if (!look_.tablet()) return;  // phones have one background and never swap
    const bool full = getChildIndex(windowBackground) >= 0;
    removeChild(full ? windowBackground : windowBackgroundMini);
    addChildAt(full ? miniBackground() : windowBackground, 0);
}
