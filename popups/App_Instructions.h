// The instructions window: window art that shows how to use the table, and an OK button.
// Tablets carry a second art for the expanded layout and show the one that fits the stored
// layout; the pop-up controller swaps them when the layout changes. Built once and reused;
// the expanded layout's art is decoded only once it is first shown.
#pragma once

#include <memory>

#include "runtime/display/Container.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UILook.h"

class AppState;

class App_Instructions : public rt::Container {
  public:
    App_Instructions(AppState& state, double scaleTo);

    // The art of the window's traditional-layout background, which every window builds.
    static constexpr const char* kArt = "windowInstructions";

    // Shows the other background (only tablets have two).
    void switchBackground();
    bool showsMini() const {
        return windowBackgroundMini && getChildIndex(windowBackgroundMini) >= 0;
    }

    std::shared_ptr<UIGraphic> windowBackground;
    std::shared_ptr<UIGraphic> windowBackgroundMini;  // tablets only, once shown
    std::shared_ptr<UIButton> buttonOk;

  private:
    const std::shared_ptr<UIGraphic>& miniBackground();
    UILook look_;
    double scaleTo_;
};
