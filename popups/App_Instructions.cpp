#include "popups/App_Instructions.h"

#include "data/Data_Users.h"
#include "popups/WindowLayout.h"
#include "state/AppState.h"
#include "state/ModelDevice.h"

App_Instructions::App_Instructions(AppState& state, double scaleTo) {
    const UILook look = state.look();
    name = "App_Instructions";
    const bool tablet = look.tablet();
    windowBackground = std::make_shared<UIGraphic>(look, "windowInstructions", scaleTo);
    if (tablet) {
        windowBackgroundMini = std::make_shared<UIGraphic>(look, "windowInstructionsMini", scaleTo);
        WindowLayout::centreOnOrigin(*windowBackgroundMini);
    }
    const double w = windowBackground->width();
    const double h = windowBackground->height();
    buttonOk = std::make_shared<UIButton>(look, "ok_up", "ok_down", "", "", "", "", "", scaleTo);
    WindowLayout::centreAt(*buttonOk, -0.15 * w, 0.22 * h);
    WindowLayout::centreOnOrigin(*windowBackground);

    const bool expanded = tablet && state.dataUsers->number(Data_Users::LAYOUT) != 0;
    addChildAt(expanded ? windowBackgroundMini : windowBackground, 0);
    addChild(buttonOk);
}

void App_Instructions::switchBackground() {
    if (!windowBackgroundMini) return;  // phones have one background and never swap
    const bool full = getChildIndex(windowBackground) >= 0;
    removeChild(full ? windowBackground : windowBackgroundMini);
    addChildAt(full ? windowBackgroundMini : windowBackground, 0);
}
