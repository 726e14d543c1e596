// A view of the table screen's background picture and nothing else, built like every view;
// the switches by name can reach it.
#pragma once

#include "app/View_BASE.h"
#include "ui/UIGraphic.h"

class View_Empty : public View_BASE {
public:
    View_Empty(std::shared_ptr<ModelView> modelView, std::shared_ptr<ModelDevice> modelDevice,
               std::shared_ptr<ControllerView> controllerView);

    std::shared_ptr<UIGraphic> myBackground;

    void reorient() override;
};
