// The launch view: the launch picture "defaultLoad", shown from the first moment of the
// start-up until the first real view slides in over it. It is never activated, and never
// shown again once the slide has its snapshot.
#pragma once

#include "state/View_BASE.h"
#include "ui/UIGraphic.h"

class View_Default : public View_BASE {
  public:
    static constexpr const char* kPicture = "defaultLoad";

    View_Default(AppState& state, std::shared_ptr<ControllerView> controllerView);

    // The launch picture at the art scale, registered at its top-left corner.
    std::shared_ptr<UIGraphic> myBackground;

    void reorient() override;
    // Lets go of the launch picture (the slide moves a snapshot of it).
    void releasePicture();
};
