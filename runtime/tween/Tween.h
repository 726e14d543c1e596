// Animates one numeric property from a start to an end value over seconds with a quadratic
// easing. It starts at once (the property takes the start value), steps on frame ticks, can
// be stopped where it stands, sets the end value exactly and signals its end once
// ("motionFinish", and `onFinish`). The loop keeps a running tween alive; a tween of a
// display object holds it weakly and stops, without an end signal, once the object has
// gone, so no owner has to stop its tweens for its objects' sake.
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/event/EventSource.h"

namespace rt {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut };

// Eased progress for t in 0..1.
double ease(Ease e, double t);

enum class Property { X, Y, ScaleX, ScaleY, Alpha, RotationY };

class Tween : public EventSource, public std::enable_shared_from_this<Tween> {
  public:
    static constexpr rt::EventKind MOTION_FINISH = rt::EventKind::MotionFinish;

    static std::shared_ptr<Tween> start(const DisplayObjectPtr& target, Property property,
                                        Ease easing, double from, double to, double seconds);
    // Any other property, through a setter.
    static std::shared_ptr<Tween> start(std::function<void(double)> setter, Ease easing,
                                        double from, double to, double seconds);

    // Stops where it stands; no end signal.
    void stop();
    bool isRunning() const { return running_; }
    double value() const { return value_; }
    double from() const { return from_; }
    double to() const { return to_; }
    double seconds() const { return seconds_; }
    // The display object animated (null for a setter's tween, or once it has gone).
    DisplayObjectPtr target() const { return target_.lock(); }

    std::function<void()> onFinish;

    // Called by the loop on each frame.
    void step(double nowMs);

    Tween(std::function<void(double)> setter, const DisplayObjectPtr& target, Ease easing,
          double from, double to, double seconds);

  private:
    void set(double v);

    std::function<void(double)> setter_;
    std::weak_ptr<DisplayObject> target_;
    bool hasTarget_ = false;
    Ease easing_;
    double from_, to_, seconds_;
    double startMs_ = 0;
    double value_ = 0;
    bool running_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace rt
