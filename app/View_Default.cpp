#include "app/View_Default.h"

#include "state/AppState.h"
#include "state/ModelView.h"

View_Default::View_Default(AppState& appState, std::shared_ptr<ControllerView> controllerView_)
    : View_BASE(appState, std::move(controllerView_)) {
    name = "View_Default";
    myBackground =
        std::make_shared<UIGraphic>(state.look(), kPicture, modelView ? modelView->scaleTo : 1.0);
    addChild(myBackground);
    reorient();
}

void View_Default::reorient() {
    if (myBackground) myBackground->setPosition(0, 0);
}

void View_Default::releasePicture() {
    if (!myBackground) return;
    removeChild(myBackground);
    myBackground.reset();
}
