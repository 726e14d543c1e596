#include "runtime/event/Timer.h"

#include <algorithm>

#include "runtime/event/Loop.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount)
    : delayMs_(std::max(0.0, delayMs)),
      repeatCount_(std::max(0, repeatCount)),
      self_(std::make_shared<Timer*>(this)) {}

Timer::~Timer() {
    *self_ = nullptr;
    stop();
}

void Timer::start() {
    if (running()) return;
    arm(Loop::current().nowMs() + delayMs_);
}

void Timer::stop() {
    if (!running() || !Loop::hasCurrent()) {
        scheduleId_ = 0;
        return;
    }
    Loop::current().cancel(scheduleId_);
    scheduleId_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::arm(double due) {
    std::weak_ptr<Timer*> weak = self_;
    scheduleId_ = Loop::current().schedule(due, [weak, due] {
        if (auto self = weak.lock(); self && *self) (*self)->fire(due);
    });
}

void Timer::fire(double due) {
    scheduleId_ = 0;
    ++count_;
    bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    // Re-arm before dispatching, so a listener's stop() cancels the next tick.
    if (!last) arm(due + std::max(delayMs_, 1e-3));
    Event tick(TIMER);
    dispatchEvent(tick);
    if (last) {
        Event done(TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

void Timer::once(double delayMs, std::function<void()> fn) {
    Loop& loop = Loop::current();
    loop.schedule(loop.nowMs() + std::max(0.0, delayMs), std::move(fn));
}

}  // namespace rt
