// The base of every full-screen view: a container that knows the view model, the device
// model and the generic view controller, and the hooks through which the root activates,
// deactivates and lays out a view. Every hook does nothing here.
#pragma once

#include <memory>

#include "runtime/display/Container.h"

class ModelView;
class ModelDevice;
class ControllerView;

class View_BASE : public rt::Container {
  public:
    // Every view is built with these three, in this order; building one resets the view
    // model's wait flag.
    View_BASE(std::shared_ptr<ModelView> modelView, std::shared_ptr<ModelDevice> modelDevice,
              std::shared_ptr<ControllerView> controllerView);

    const std::shared_ptr<ModelView> modelView;
    const std::shared_ptr<ModelDevice> modelDevice;
    const std::shared_ptr<ControllerView> controllerView;

    virtual void donePieces() {}
    // The view has become the current one: start listening to input and models.
    virtual void activateMe() {}
    // A switch away from the view starts: stop listening.
    virtual void deactivateMe() {}
    virtual void resetMe() {}
    // Places the view's pieces for the device; a view calls it at the end of its construction.
    virtual void reorient() {}
};

using ViewPtr = std::shared_ptr<View_BASE>;
