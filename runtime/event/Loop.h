// The one event thread's schedule: the clock, the timers and the running tweens, and the
// order of work in a frame: pending input, pollers (finished HTTP transfers), frame-tick
// listeners, tweens, due timers, drawing. A backend owns the loop and drives it: the headless
// one jumps its virtual clock from one due moment to the next; a real one steps it from its
// wall clock. At rest (nothing moving, listening to frames or waiting on a poller) the loop
// runs no frames: it sleeps until the next timer or until something wakes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Stage;
class Tween;

class Loop {
  public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    Loop();
    ~Loop();

    // The loop the runtime runs on (set by the backend; one per program).
    static Loop& current();
    static bool hasCurrent();
    static void setCurrent(Loop* loop);

    double nowMs() const { return nowMs_; }
    // Moves the clock to `ms` (never backwards), firing the timers due before it at their
    // own moments. Does not run a frame.
    void advanceTo(double ms);
    // Fires the timers due now (between frames; a frame does this after its tweens).
    void runTimers();
    // Runs one frame at the current time: input (the backend's hook), frame ticks on the
    // stage, tweens, due timers, then the draw hook.
    void runFrame();
    // Virtual time: jumps to the next frame or due timer, whichever is earlier, and runs it
    // (at rest, the next timer; with no timer either, the next frame all the same).
    void step();
    // Virtual time: runs frames and timers until `ms` more have passed; at rest the clock
    // jumps from timer to timer.
    void runFor(double ms);
    // When the next timer falls due (infinity when none).
    double nextTimerDue() const;
    // When the next frame starts (frames are on a fixed 60 Hz grid from time 0).
    double nextFrameAt() const;
    // Whether the next frame has work: a running tween, a frame-tick listener, a busy
    // poller, or a wake-up (input, a fired timer) since the last frame started.
    bool needsFrame() const;
    // Asks for a frame: input arrived, or something outside the loop changed what is shown.
    void wake();
    // When the loop next has work: the next frame if one is needed, else the next timer.
    double nextWakeAt() const;
    uint64_t frameCount() const { return frames_; }

    void setStage(Stage* stage) { stage_ = stage; }
    Stage* stage() const { return stage_; }
    std::function<void()> onInput;  // the backend delivers pending input here
    std::function<void()> onDraw;   // the backend draws the frame here
    // Told when the loop is woken at rest (a backend that stops its frames starts them again).
    std::function<void()> onWake;

    // Work polled at the start of every frame, after input (for example finished HTTP
    // transfers); a poller must never block. `busy` says whether it waits on something (the
    // loop keeps running frames meanwhile); without it the poller always counts as busy.
    // `id` removes it.
    uint64_t addPoller(std::function<void()> poll, std::function<bool()> busy = {});
    void removePoller(uint64_t id);

    // Timers register while running; `id` identifies the timer's schedule entry.
    uint64_t schedule(double dueMs, std::function<void()> fire);
    void cancel(uint64_t id);

    void addTween(const std::shared_ptr<Tween>& tween);
    void removeTween(const Tween* tween);
    size_t tweenCount() const { return tweens_.size(); }

  private:
    struct Entry {
        double due;
        uint64_t id;
        std::function<void()> fire;
    };
    struct Poller {
        uint64_t id;
        std::function<void()> poll;
        std::function<bool()> busy;
    };
    void fireDue(double upTo, bool inclusive);
    // The first slot of the frame grid after `ms`.
    static int64_t slotAfter(double ms);

    double nowMs_ = 0;
    uint64_t frames_ = 0;
    int64_t slot_ = 0;  // the grid slot of the next frame, unless the clock has passed it
    bool woken_ = true;
    uint64_t nextId_ = 1;
    std::vector<Entry> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<Poller> pollers_;
    Stage* stage_ = nullptr;
};

}  // namespace rt
