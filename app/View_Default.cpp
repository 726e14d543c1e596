#include "app/View_Default.h"

#include "app/ModelView.h"

View_Default::View_Default(std::shared_ptr<ModelView> modelView_,
                           std::shared_ptr<ModelDevice> modelDevice_,
                           std::shared_ptr<ControllerView> controllerView_)
    : View_BASE(std::move(modelView_), std::move(modelDevice_), std::move(controllerView_)) {
    name = "View_Default";
    myBackground = std::make_shared<UIGraphic>("defaultLoad", modelView ? modelView->scaleTo : 1.0);
    addChild(myBackground);
    reorient();
}

void View_Default::reorient() {
    myBackground->setPosition(0, 0);
}
