#include "app/View_Empty.h"

#include "app/ModelView.h"

View_Empty::View_Empty(std::shared_ptr<ModelView> modelView_, std::shared_ptr<ModelDevice> modelDevice_,
                       std::shared_ptr<ControllerView> controllerView_)
    : View_BASE(std::move(modelView_), std::move(modelDevice_), std::move(controllerView_)) {
    name = "View_Empty";
    myBackground = std::make_shared<UIGraphic>("background", modelView ? modelView->scaleTo : 1.0);
    addChild(myBackground);
    reorient();
}

void View_Empty::reorient() { myBackground->setPosition(0, 0); }
