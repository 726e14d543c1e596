// The generic view controller handed to every view: it attaches ready-made navigation,
// selection and action-sheet behaviours to buttons. Only its construction exists so far;
// the behaviours come with the widgets that carry them.
#pragma once

#include <memory>

class ModelApp;
class ModelView;

class ControllerView {
public:
    ControllerView(std::shared_ptr<ModelApp> modelApp, std::shared_ptr<ModelView> modelView);

    const std::shared_ptr<ModelApp>& modelApp() const { return modelApp_; }
    const std::shared_ptr<ModelView>& modelView() const { return modelView_; }

private:
    std::shared_ptr<ModelApp> modelApp_;
    std::shared_ptr<ModelView> modelView_;
};
