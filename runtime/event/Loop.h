// The one event thread's schedule: the clock, the timers and the running tweens, and the
// order of work in a frame: pending input, pollers (finished HTTP transfers), frame-tick
// listeners, tweens, due timers, drawing. A backend owns the loop and drives it: the headless
// one jumps its virtual clock from one due moment to the next; a real one steps it from its
// wall clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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
    // Virtual time: jumps to the next frame or due timer, whichever is earlier, and runs it.
    void step();
    // Virtual time: runs frames and timers until `ms` more have passed.
    void runFor(double ms);
    // When the next timer falls due (infinity when none).
    double nextTimerDue() const;
    // When the next frame starts (frames are on a fixed 60 Hz grid from time 0).
    double nextFrameAt() const;
    uint64_t frameCount() const { return frames_; }

    void setStage(Stage* stage) { stage_ = stage; }
    Stage* stage() const { return stage_; }
    std::function<void()> onInput;  // the backend delivers pending input here
    std::function<void()> onDraw;   // the backend draws the frame here

    // Work polled at the start of every frame, after input (for example finished HTTP
    // transfers); a poller must never block. `id` removes it.
    uint64_t addPoller(std::function<void()> poll);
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
    void fireDue(double upTo, bool inclusive);

    double nowMs_ = 0;
    uint64_t frames_ = 0;
    uint64_t nextId_ = 1;
    std::vector<Entry> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::pair<uint64_t, std::function<void()>>> pollers_;
    Stage* stage_ = nullptr;
};

}  // namespace rt
