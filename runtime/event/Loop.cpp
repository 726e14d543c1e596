#include "runtime/event/Loop.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace rt {

namespace {
Loop* gCurrent = nullptr;
}

Loop::Loop() = default;
Loop::~Loop() {
    if (gCurrent == this) gCurrent = nullptr;
}

Loop& Loop::current() {
    assert(gCurrent && "no event loop: the backend must create one and call Loop::setCurrent");
    return *gCurrent;
}
bool Loop::hasCurrent() {
    return gCurrent != nullptr;
}
void Loop::setCurrent(Loop* loop) {
    gCurrent = loop;
}

uint64_t Loop::schedule(double dueMs, std::function<void()> fire) {
    uint64_t id = nextId_++;
    timers_.push_back({std::max(dueMs, nowMs_), id, std::move(fire)});
    return id;
}

void Loop::cancel(uint64_t id) {
    std::erase_if(timers_, [id](const Entry& e) { return e.id == id; });
}

double Loop::nextTimerDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& e : timers_) due = std::min(due, e.due);
    return due;
}

int64_t Loop::slotAfter(double ms) {
    auto n = int64_t(std::floor(ms / kFrameMs));
    // Exact at the slots themselves, whatever the division rounded to.
    while (double(n) * kFrameMs > ms) --n;
    while (double(n) * kFrameMs <= ms) ++n;
    return n;
}

double Loop::nextFrameAt() const {
    // Slot n starts at n * kFrameMs. The next frame takes the first slot not yet run; once
    // the clock has passed it (at rest), the first slot after now.
    double owed = double(slot_) * kFrameMs;
    return owed >= nowMs_ ? owed : double(slotAfter(nowMs_)) * kFrameMs;
}

bool Loop::needsFrame() const {
    if (woken_ || !tweens_.empty()) return true;
    if (stage_ && stage_->hasEventListener(Stage::ENTER_FRAME)) return true;
    return std::any_of(pollers_.begin(), pollers_.end(),
                       [](const Poller& p) { return !p.busy || p.busy(); });
}

void Loop::wake() {
    woken_ = true;
    if (onWake) onWake();
}

double Loop::nextWakeAt() const {
    double timer = nextTimerDue();
    return needsFrame() ? std::min(timer, nextFrameAt()) : timer;
}

void Loop::fireDue(double upTo, bool inclusive) {
    // Fire in due order (then scheduling order); a timer may schedule or cancel others.
    for (;;) {
        auto it =
            std::min_element(timers_.begin(), timers_.end(), [](const Entry& a, const Entry& b) {
                return a.due < b.due || (a.due == b.due && a.id < b.id);
            });
        if (it == timers_.end() || it->due > upTo || (!inclusive && it->due == upTo)) return;
        Entry e = std::move(*it);
        timers_.erase(it);
        nowMs_ = std::max(nowMs_, e.due);
        wake();  // what the timer changed is drawn by the next frame
        e.fire();
    }
}

void Loop::advanceTo(double ms) {
    fireDue(ms, false);
    nowMs_ = std::max(nowMs_, ms);
}

void Loop::runTimers() {
    fireDue(nowMs_, true);
}

void Loop::step() {
    double frameAt = nextFrameAt(), timerAt = nextTimerDue();
    // At rest the clock goes to the next timer; a timer at a frame's slot still fires within
    // that frame, after its ticks, as when frames run.
    bool frame = needsFrame() ? frameAt <= timerAt : frameAt == timerAt || !std::isfinite(timerAt);
    if (!frame) {
        advanceTo(timerAt);
        runTimers();
    } else {
        advanceTo(frameAt);
        runFrame();
    }
}

void Loop::runFor(double ms) {
    double end = nowMs_ + std::max(0.0, ms);
    while (nextWakeAt() <= end) step();
    advanceTo(end);
}

void Loop::runFrame() {
    ++frames_;
    slot_ = std::max(slot_ + 1, slotAfter(nowMs_));
    woken_ = false;
    if (onInput) onInput();
    // By id: a poller's work may add or remove pollers, and a removed one must not run.
    std::vector<uint64_t> ids;
    for (const auto& p : pollers_) ids.push_back(p.id);
    for (uint64_t id : ids) {
        auto it = std::find_if(pollers_.begin(), pollers_.end(),
                               [id](const Poller& p) { return p.id == id; });
        if (it == pollers_.end()) continue;
        std::function<void()> poll = it->poll;  // a copy: the vector may change under it
        poll();
    }
    if (stage_) stage_->dispatchEvent(Stage::ENTER_FRAME);
    // Tweens step on a copy: an ending tween may start or stop others.
    std::vector<std::shared_ptr<Tween>> running = tweens_;
    for (const auto& t : running) {
        if (t->isRunning()) t->step(nowMs_);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->isRunning(); });
    runTimers();
    if (onDraw) onDraw();
}

uint64_t Loop::addPoller(std::function<void()> poll, std::function<bool()> busy) {
    uint64_t id = nextId_++;
    pollers_.push_back({id, std::move(poll), std::move(busy)});
    return id;
}

void Loop::removePoller(uint64_t id) {
    std::erase_if(pollers_, [id](const Poller& p) { return p.id == id; });
}

void Loop::addTween(const std::shared_ptr<Tween>& tween) {
    wake();
    if (std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end()) tweens_.push_back(tween);
}

void Loop::removeTween(const Tween* tween) {
    wake();  // a stopped tween may leave its target where the next frame must show it
    std::erase_if(tweens_, [tween](const std::shared_ptr<Tween>& t) { return t.get() == tween; });
}

}  // namespace rt
