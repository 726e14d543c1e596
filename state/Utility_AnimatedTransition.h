// Animates the snapshots of a view switch and tells the application model when the
// movement has ended. One transition runs at a time: starting another stops the one before.
// Each kind has its own movement and easing; the easing name of the description is not read.
// The app state holds the one driver of an app.
#pragma once

#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/tween/Tween.h"
#include "ui/TransitionMethod.h"

class ModelApp;

class Utility_AnimatedTransition {
  public:
    // Moves the upper snapshot as the kind and direction ask; the lower one stays still
    // underneath. A kind and direction that go together in no movement finish at once.
    void animate(const rt::BitmapPtr& upper, const rt::BitmapPtr& lower,
                 const TransitionMethod& method, const std::shared_ptr<ModelApp>& modelApp);
    // Drops the running animations and announces the end through the application model.
    void doneAnimating();
    // Stops the running animations and drops them without announcing an end.
    void reset();

    rt::TweenPtr tweenX;
    rt::TweenPtr tweenY;
    rt::TweenPtr tweenAlpha;
    std::shared_ptr<ModelApp> modelApp;
};
