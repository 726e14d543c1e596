// The launch view: the launch picture "defaultLoad", shown from the first moment of the
// start-up until the first real view slides in over it. It is never activated.
#pragma once

#include "app/View_BASE.h"
#include "ui/UIGraphic.h"

class View_Default : public View_BASE {
  public:
    View_Default(AppState& state, std::shared_ptr<ControllerView> controllerView);

    // The launch picture at the art scale, registered at its top-left corner.
    std::shared_ptr<UIGraphic> myBackground;

    void reorient() override;
};
