// The base of every full-screen view: a container that knows the app's shared state (and
// through it the view and device models) and the generic view controller, and the hooks through
// which the root activates, deactivates and lays out a view. Every hook does nothing here.
#pragma once

#include <memory>

#include "runtime/display/Container.h"

class AppState;
class ModelView;
class ModelDevice;
class ControllerView;

class View_BASE : public rt::Container {
  public:
    // Every view is built with these two; building one resets the view model's wait flag.
    View_BASE(AppState& state, std::shared_ptr<ControllerView> controllerView);

    AppState& state;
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
