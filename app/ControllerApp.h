// Connects the root to the view-switch animation. The app keeps its landscape layout
// whatever the device's rotation, so following the rotation attaches nothing.
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "state/Utility_AnimatedTransition.h"
#include "ui/TransitionMethod.h"

class ModelApp;
class ModelDevice;

class ControllerApp {
  public:
    ControllerApp(std::shared_ptr<ModelDevice> modelDevice, std::shared_ptr<ModelApp> modelApp,
                  Utility_AnimatedTransition& transition);

    void addAutoOrient(rt::Stage& stage);
    // Animates the snapshots; the application model announces the end.
    void transitionViews(const rt::BitmapPtr& upper, const rt::BitmapPtr& lower,
                         const TransitionMethod& method);

  private:
    std::shared_ptr<ModelDevice> modelDevice_;
    std::shared_ptr<ModelApp> modelApp_;
    Utility_AnimatedTransition& transition_;
};
