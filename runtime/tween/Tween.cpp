#include "runtime/tween/Tween.h"

#include <algorithm>

#include "runtime/event/Loop.h"

namespace rt {

double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return -t * (t - 2);
        case Ease::QuadInOut:
            return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1;
    }
    return t;
}

namespace {
std::function<void(double)> setterFor(DisplayObject* o, Property p) {
    switch (p) {
        case Property::X:
            return [o](double v) { o->setX(v); };
        case Property::Y:
            return [o](double v) { o->setY(v); };
        case Property::ScaleX:
            return [o](double v) { o->setScaleX(v); };
        case Property::ScaleY:
            return [o](double v) { o->setScaleY(v); };
        case Property::Alpha:
            return [o](double v) { o->setAlpha(v); };
        case Property::RotationY:
            return [o](double v) { o->setRotationY(v); };
    }
    return [](double) {};
}
}  // namespace

Tween::Tween(std::function<void(double)> setter, const DisplayObjectPtr& target, Ease easing,
             double from, double to, double seconds)
    : setter_(std::move(setter)),
      target_(target),
      hasTarget_(target != nullptr),
      easing_(easing),
      from_(from),
      to_(to),
      seconds_(std::max(0.0, seconds)) {}

std::shared_ptr<Tween> Tween::start(const DisplayObjectPtr& target, Property property, Ease easing,
                                    double from, double to, double seconds) {
    auto t = start(setterFor(target.get(), property), easing, from, to, seconds);
    t->target_ = target;
    t->hasTarget_ = true;
    return t;
}

std::shared_ptr<Tween> Tween::start(std::function<void(double)> setter, Ease easing, double from,
                                    double to, double seconds) {
    auto t = std::make_shared<Tween>(std::move(setter), nullptr, easing, from, to, seconds);
    Loop& loop = Loop::current();
    t->startMs_ = loop.nowMs();
    t->running_ = true;
    t->set(from);
    loop.addTween(t);
    return t;
}

void Tween::set(double v) {
    value_ = v;
    if (setter_) setter_(v);
}

void Tween::stop() {
    if (!running_) return;
    running_ = false;
    if (Loop::hasCurrent()) Loop::current().removeTween(this);
}

void Tween::step(double nowMs) {
    if (!running_) return;
    if (hasTarget_ && target_.expired()) {
        running_ = false;  // the loop lets go of it after this frame's steps
        return;
    }
    double t = seconds_ > 0 ? (nowMs - startMs_) / (seconds_ * 1000.0) : 1.0;
    if (t < 1) {
        set(from_ + (to_ - from_) * ease(easing_, t));
        return;
    }
    set(to_);
    running_ = false;
    auto keep = shared_from_this();  // a listener may drop the last outside reference
    if (onFinish) onFinish();
    Event done(MOTION_FINISH);
    dispatchEvent(done);
}

}  // namespace rt
