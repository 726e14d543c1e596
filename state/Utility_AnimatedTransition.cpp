#include "state/Utility_AnimatedTransition.h"

#include "runtime/diagnostics/Log.h"
#include "state/ModelApp.h"

void Utility_AnimatedTransition::reset() {
    for (rt::TweenPtr* tween : {&tweenX, &tweenY, &tweenAlpha}) {
        if (*tween) (*tween)->stop();
        tween->reset();
    }
    modelApp.reset();
}

void Utility_AnimatedTransition::animate(const rt::BitmapPtr& upper, const rt::BitmapPtr& /*lower*/,
                                         const TransitionMethod& method,
                                         const std::shared_ptr<ModelApp>& model) {
    reset();
    modelApp = model;
    using rt::Ease;
    using rt::Property;
    const std::string& kind = method.kind;
    const double seconds = method.duration;
    const double x = upper->x(), y = upper->y(), w = upper->width(), h = upper->height();
    if (method.direction == "away" && kind == "left") {
        tweenX = rt::Tween::start(upper, Property::X, Ease::QuadIn, x, x - w, seconds);
    } else if (method.direction == "away" && kind == "down") {
        tweenY = rt::Tween::start(upper, Property::Y, Ease::QuadIn, y, y + h, seconds);
    } else if (method.direction == "away" && kind == "fadeLeft") {
        tweenX = rt::Tween::start(upper, Property::X, Ease::QuadIn, x, x - w, seconds);
        tweenAlpha = rt::Tween::start(upper, Property::Alpha, Ease::QuadIn, 1, 0, seconds);
    } else if (method.direction == "away" && kind == "scrollLeft") {
        tweenX = rt::Tween::start(upper, Property::X, Ease::QuadInOut, 0, -w / 2, seconds);
    } else if (method.direction == "back" && kind == "scrollRight") {
        tweenX = rt::Tween::start(upper, Property::X, Ease::QuadInOut, -w / 2, 0, seconds);
    } else if (method.direction == "back" && kind == "right") {
        tweenX = rt::Tween::start(upper, Property::X, Ease::QuadInOut, -w, 0, seconds);
    } else {
        // Without a movement the switch would never end and its snapshots would stay on
        // screen; it ends now instead.
        rt::Log::line("transition: no movement for \"" + kind + "\" \"" + method.direction +
                      "\"; the switch ends at once");
        doneAnimating();
        return;
    }
    (tweenX ? tweenX : tweenY)->onFinish = [this] { doneAnimating(); };
}

void Utility_AnimatedTransition::doneAnimating() {
    // Every animation of the transition has ended with the one that reports (they share
    // one duration), so nothing is cut short here.
    tweenX.reset();
    tweenY.reset();
    tweenAlpha.reset();
    std::shared_ptr<ModelApp> model = std::move(modelApp);
    modelApp.reset();
    if (model) model->doneAnimatingViews();
}
