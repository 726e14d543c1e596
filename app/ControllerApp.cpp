#include "app/ControllerApp.h"

#include "state/Utility_AnimatedTransition.h"

ControllerApp::ControllerApp(std::shared_ptr<ModelDevice> modelDevice,
                             std::shared_ptr<ModelApp> modelApp,
                             Utility_AnimatedTransition& transition)
    : modelDevice_(std::move(modelDevice)),
      modelApp_(std::move(modelApp)),
      transition_(transition) {}

void ControllerApp::addAutoOrient(rt::Stage& /*stage*/) {}

void ControllerApp::transitionViews(const rt::BitmapPtr& upper, const rt::BitmapPtr& lower,
                                    const TransitionMethod& method) {
    transition_.animate(upper, lower, method, modelApp_);
}
