#include "ui/ControllerView.h"

ControllerView::ControllerView(std::shared_ptr<ModelApp> modelApp, std::shared_ptr<ModelView> modelView)
    : modelApp_(std::move(modelApp)), modelView_(std::move(modelView)) {}
