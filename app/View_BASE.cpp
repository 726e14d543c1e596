#include "app/View_BASE.h"

#include "app/ModelView.h"

View_BASE::View_BASE(std::shared_ptr<ModelView> modelView_,
                     std::shared_ptr<ModelDevice> modelDevice_,
                     std::shared_ptr<ControllerView> controllerView_)
    : modelView(std::move(modelView_)),
      modelDevice(std::move(modelDevice_)),
      controllerView(std::move(controllerView_)) {
    if (modelView) modelView->resetMe();
}
