#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/event/PointerDispatcher.h"

using namespace rt;

namespace {

std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->name = name;
    s->fillRect({0, 0, w, h}, 0xFF000000);
    s->setPosition(x, y);
    return s;
}

struct Recorder {
    std::vector<std::string> seen;
    std::string firstPress() const {
        for (const auto& s : seen)
            if (s.rfind("press", 0) == 0) return s;
        return "";
    }
    void watch(DisplayObject& o, rt::EventKind type) {
        o.addListener(
            type, this, std::string(rt::eventName(type)) + o.name, [this, &o, type](Event& e) {
                auto* t = static_cast<DisplayObject*>(e.target);
                seen.push_back(std::string(rt::eventName(type)) + " " + o.name + "<" + t->name);
            });
    }
};

}  // namespace

TEST(PointerDispatcher, EventsGoToTheTopmostObjectAndBubble) {
    auto stage = std::make_shared<Stage>(200, 200);
    stage->name = "stage";
    auto window = std::make_shared<Container>();
    window->name = "window";
    auto under = box("under", 0, 0, 100, 100), over = box("over", 50, 50, 100, 100);
    window->addChild(under);
    window->addChild(over);
    stage->addChild(window);
    PointerDispatcher pointer(*stage);
    Recorder r;
    for (DisplayObject* o : {(DisplayObject*)stage.get(), (DisplayObject*)window.get(),
                             (DisplayObject*)under.get(), (DisplayObject*)over.get()}) {
        r.watch(*o, PointerEvent::PRESS);
        r.watch(*o, PointerEvent::LEAVE);
    }

    pointer.press(60, 60);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"press over<over", "press window<over",
                                                "press stage<over"}));
    r.seen.clear();
    pointer.move(20, 20);  // from over to under: over is left, the window is not
    EXPECT_EQ(r.seen, (std::vector<std::string>{"leave over<over"}));
    r.seen.clear();
    pointer.move(180, 20);  // off everything: under and the window are left
    EXPECT_EQ(r.seen, (std::vector<std::string>{"leave under<under", "leave window<window"}));

    r.seen.clear();
    over->mouseEnabled = false;  // passes input through to what is beneath
    pointer.press(60, 60);
    EXPECT_EQ(r.firstPress(), "press under<under");

    r.seen.clear();
    window->mouseChildren = false;  // takes its children's hits
    pointer.press(20, 20);
    EXPECT_EQ(r.firstPress(), "press window<window");

    r.seen.clear();
    window->mouseEnabled = false;  // shielded: nothing inside is hit
    pointer.press(20, 20);
    EXPECT_EQ(r.firstPress(), "press stage<stage");
}

TEST(PointerDispatcher, HitsFollowTurnsAndClips) {
    auto stage = std::make_shared<Stage>(400, 200);
    auto card = std::make_shared<Container>();
    auto right = box("right", 0, -50, 100, 100);
    card->addChild(right);
    card->setPosition(200, 100);
    stage->addChild(card);
    EXPECT_EQ(PointerDispatcher::hitTest(*stage, {250, 100}), right.get());
    card->setRotationY(180);  // the right half now shows on the left
    EXPECT_EQ(PointerDispatcher::hitTest(*stage, {150, 100}), right.get());
    EXPECT_EQ(PointerDispatcher::hitTest(*stage, {250, 100}), stage.get());
    card->setRotationY(0);
    card->setClipRect(Rect{0, -50, 40, 100});
    EXPECT_EQ(PointerDispatcher::hitTest(*stage, {260, 100}), stage.get());
    EXPECT_EQ(PointerDispatcher::hitTest(*stage, {220, 100}), right.get());
}

TEST(PointerDispatcher, ListenerMayRemoveTheTargetDuringDispatch) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = std::make_shared<Container>();
    auto b = box("b", 0, 0, 50, 50);
    parent->addChild(b);
    stage->addChild(parent);
    int bubbled = 0;
    DisplayObject* raw = b.get();
    b->addListener(PointerEvent::PRESS, &bubbled, "rm", [&](Event&) { parent->removeChild(raw); });
    parent->addListener(PointerEvent::PRESS, &bubbled, "p", [&](Event&) { ++bubbled; });
    PointerDispatcher pointer(*stage);
    b.reset();  // the tree holds the only reference
    pointer.press(10, 10);
    EXPECT_EQ(bubbled, 1);  // the chain was fixed when the event started
    EXPECT_EQ(parent->numChildren(), 0);
}
