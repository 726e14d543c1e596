// The kit demo's second page: where the demo's list leads forward to, with a back button
// to the view shown before it. Together with the demo view it makes the three views that
// forward and backward navigation go through.
#pragma once

#include <memory>

#include "state/View_BASE.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

class View_KitPage : public View_BASE {
  public:
    View_KitPage(AppState& state, std::shared_ptr<ControllerView> controllerView);

    void activateMe() override;
    void deactivateMe() override;
    void reorient() override;

    std::shared_ptr<UIGraphic> myBackground;
    std::shared_ptr<UILabel> labelTitle;
    std::shared_ptr<UILabel> labelText;
    std::shared_ptr<UIButton> backButton;
};
