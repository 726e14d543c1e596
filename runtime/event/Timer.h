// A timer on the event loop: fires "timer" every `delayMs` (repeatCount times, or forever
// when 0), then "timerComplete". Fires at its due moment even between frames. Keeps its
// cadence: each tick is due one delay after the previous one was due.
#pragma once

#include <memory>

#include "runtime/event/EventSource.h"

namespace rt {

class Timer : public EventSource, public std::enable_shared_from_this<Timer> {
  public:
    static constexpr rt::EventKind TIMER = rt::EventKind::Timer;
    static constexpr rt::EventKind TIMER_COMPLETE = rt::EventKind::TimerComplete;

    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return scheduleId_ != 0; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    int repeatCount() const { return repeatCount_; }

    // Calls `fn` once after `delayMs` on the event loop (the loop keeps it alive).
    static void once(double delayMs, std::function<void()> fn);

  private:
    void arm(double due);
    void fire(double due);

    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    uint64_t scheduleId_ = 0;
    // Shared with the scheduled callback, so a destroyed timer is never touched.
    std::shared_ptr<Timer*> self_;
};

using TimerPtr = std::shared_ptr<Timer>;

}  // namespace rt
