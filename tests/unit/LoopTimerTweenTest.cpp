#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Loop.h"
#include "runtime/event/Timer.h"
#include "runtime/tween/Tween.h"

using namespace rt;

namespace {

// A loop on the virtual clock, as the headless backend runs it.
class LoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Loop::setCurrent(&loop);
        loop.setStage(stage.get());
    }
    void TearDown() override { Loop::setCurrent(nullptr); }
    void runFor(double ms) { loop.runFor(ms); }
    Loop loop;
    StagePtr stage = std::make_shared<Stage>(100, 100);
};

}  // namespace

TEST(Easing, QuadraticCurves) {
    struct Case {
        Ease e;
        double t, want;
    };
    for (Case c : {Case{Ease::QuadIn, 0.5, 0.25}, Case{Ease::QuadOut, 0.5, 0.75},
                   Case{Ease::QuadInOut, 0.25, 0.125}, Case{Ease::QuadInOut, 0.75, 0.875},
                   Case{Ease::QuadIn, 1.0, 1.0}, Case{Ease::QuadOut, 0.0, 0.0},
                   Case{Ease::QuadInOut, 2.0, 1.0}}) {
        EXPECT_DOUBLE_EQ(ease(c.e, c.t), c.want) << int(c.e) << " at " << c.t;
    }
}

TEST_F(LoopTest, FrameRunsInputTicksTweensTimersThenDraw) {
    std::vector<std::string> order;
    loop.onInput = [&] { order.push_back("input"); };
    loop.onDraw = [&] { order.push_back("draw"); };
    int me = 0;
    stage->addListener(Stage::ENTER_FRAME, &me, "tick", [&](Event&) { order.push_back("tick"); });
    Tween::start([&](double) { order.push_back("tween"); }, Ease::Linear, 0, 1, 10);
    order.clear();  // starting a tween sets its start value at once
    Timer::once(0, [&] { order.push_back("timer"); });
    loop.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "tick", "tween", "timer", "draw"}));
}

TEST_F(LoopTest, TimersFireAtTheirMomentBetweenFramesAndKeepCadence) {
    auto timer = std::make_shared<Timer>(10, 3);
    std::vector<double> fired;
    bool completed = false;
    timer->addListener(Timer::TIMER, this, "t", [&](Event&) { fired.push_back(loop.nowMs()); });
    timer->addListener(Timer::TIMER_COMPLETE, this, "c", [&](Event&) { completed = true; });
    timer->start();
    runFor(100);
    EXPECT_EQ(fired, (std::vector<double>{10, 20, 30}));  // not rounded to frames (16.7 ms)
    EXPECT_TRUE(completed);
    EXPECT_FALSE(timer->running());

    auto repeating = std::make_shared<Timer>(100);
    int ticks = 0;
    repeating->addListener(Timer::TIMER, this, "r", [&](Event&) {
        if (++ticks == 2) repeating->stop();  // a listener may stop it
    });
    repeating->start();
    runFor(1000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(LoopTest, DestroyedTimerNeverFires) {
    int fired = 0;
    {
        auto t = std::make_shared<Timer>(5, 1);
        t->addListener(Timer::TIMER, this, "t", [&](Event&) { ++fired; });
        t->start();
    }
    runFor(50);
    EXPECT_EQ(fired, 0);
}

TEST_F(LoopTest, TweenEndsExactlyOnceAndCanStopWhereItStands) {
    auto obj = std::make_shared<Shape>();
    auto tw = Tween::start(obj, Property::X, Ease::QuadIn, 10, 110, 0.25);
    EXPECT_DOUBLE_EQ(obj->x(), 10);  // the start value applies at once
    int ends = 0;
    tw->addListener(Tween::MOTION_FINISH, this, "end", [&](Event&) { ++ends; });
    runFor(125);
    EXPECT_NEAR(obj->x(), 10 + 100 * 0.25, 100 * 0.08);  // half time: a quarter of the way
    runFor(200);
    EXPECT_DOUBLE_EQ(obj->x(), 110);  // exactly the end value
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loop.tweenCount(), 0u);

    auto turn = Tween::start(obj, Property::RotationY, Ease::QuadOut, 0, 90, 0.3);
    runFor(100);
    turn->stop();
    double stoppedAt = obj->rotationY();
    runFor(500);
    EXPECT_DOUBLE_EQ(obj->rotationY(), stoppedAt);
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 90);
}

TEST_F(LoopTest, TweenEndMayStartTheNextHalf) {
    // The card turn's pattern: the first half's end starts the second half.
    auto card = std::make_shared<Shape>();
    bool done = false;
    auto first = Tween::start(card, Property::RotationY, Ease::QuadIn, -180, -90, 0.15);
    first->onFinish = [&] {
        auto second = Tween::start(card, Property::RotationY, Ease::QuadOut, -90, 0, 0.15);
        second->onFinish = [&] { done = true; };
    };
    runFor(400);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(card->rotationY(), 0);
}

TEST_F(LoopTest, AtRestNoFramesRunAndWhatWakesTheLoopGetsItsFrames) {
    int frames = 0;
    loop.onDraw = [&] { ++frames; };
    runFor(100);
    frames = 0;
    runFor(1000);  // nothing moves, listens or waits: the clock jumps
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(loop.needsFrame());

    struct Case {
        const char* what;
        std::function<void()> start, stop;
    };
    int me = 0;
    bool busy = true;
    uint64_t poller = 0;
    std::vector<Case> cases = {
        {"a tween", [] { Tween::start([](double) {}, Ease::Linear, 0, 1, 0.2); }, [] {}},
        {"a frame listener",
         [&] { stage->addListener(Stage::ENTER_FRAME, &me, "tick", [](Event&) {}); },
         [&] { stage->removeListener(Stage::ENTER_FRAME, &me, "tick"); }},
        {"a busy poller",
         [&] { busy = true, poller = loop.addPoller([] {}, [&] { return busy; }); },
         [&] { busy = false; }},
    };
    for (const Case& c : cases) {
        frames = 0;
        c.start();
        runFor(100);
        EXPECT_GE(frames, 5) << c.what;
        c.stop();
        runFor(300);  // the tween ends on its own
        frames = 0;
        runFor(1000);
        EXPECT_EQ(frames, 0) << c.what << " should no longer keep the frames going";
    }
    loop.removePoller(poller);

    // A timer fires at its moment, and the frame after it draws what it changed.
    double firedAt = -1, drawnAt = -1;
    loop.onDraw = [&] { ++frames, drawnAt = loop.nowMs(); };
    Timer::once(250, [&] { firedAt = loop.nowMs(); });
    double start = loop.nowMs();
    runFor(1000);
    EXPECT_EQ(firedAt, start + 250);
    EXPECT_GT(drawnAt, firedAt);
    EXPECT_LE(drawnAt, firedAt + Loop::kFrameMs);
    EXPECT_EQ(std::fmod(drawnAt, Loop::kFrameMs) < 1e-6 ||
                  Loop::kFrameMs - std::fmod(drawnAt, Loop::kFrameMs) < 1e-6,
              true)
        << "frames stay on the 60 Hz grid: " << drawnAt;

    // Input queued by a backend wakes it; step() always makes progress, even at rest.
    frames = 0;
    loop.wake();
    loop.step();
    EXPECT_EQ(frames, 1);
    double before = loop.nowMs();
    loop.step();
    EXPECT_GT(loop.nowMs(), before);
}

// A tween holds its display object weakly: once the object has gone the tween stops without
// an end signal and the loop lets go of it, while a tween of a living object runs on.
TEST_F(LoopTest, TweenStopsWhenItsTargetGoes) {
    auto gone = std::make_shared<Shape>();
    auto kept = std::make_shared<Shape>();
    auto doomed = Tween::start(gone, Property::Alpha, Ease::Linear, 1, 0, 0.5);
    auto alive = Tween::start(kept, Property::X, Ease::Linear, 0, 100, 0.5);
    int ends = 0;
    doomed->onFinish = [&] { ++ends; };
    std::weak_ptr<Shape> watch = gone;
    runFor(100);
    gone.reset();
    EXPECT_TRUE(watch.expired()) << "the tween keeps its target no longer alive";
    EXPECT_EQ(doomed->target(), nullptr);
    runFor(600);
    EXPECT_FALSE(doomed->isRunning());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(loop.tweenCount(), 0u);
    EXPECT_DOUBLE_EQ(kept->x(), 100);
    EXPECT_EQ(alive->target(), kept);
}
