// Turns pointer input (stage pixels) into events on the display tree. Press, release and
// move go to the topmost visible object under the pointer and bubble up through its
// ancestors to the stage. Leave fires on each object the pointer is no longer over, counting
// its descendants as part of it. Objects with mouseEnabled false are passed through; a
// container with mouseChildren false takes the hits of its descendants.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Stage.h"

namespace rt {

struct PointerEvent {
    static constexpr rt::EventKind PRESS = rt::EventKind::Press;
    static constexpr rt::EventKind RELEASE = rt::EventKind::Release;
    static constexpr rt::EventKind MOVE = rt::EventKind::Move;
    static constexpr rt::EventKind LEAVE = rt::EventKind::Leave;
};

class PointerDispatcher {
  public:
    explicit PointerDispatcher(Stage& stage) : stage_(stage) {}

    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);

    bool isDown() const { return down_; }
    Point position() const { return pos_; }

    // The topmost object that takes input at a stage point (the stage when none).
    static DisplayObject* hitTest(Stage& stage, Point p);

  private:
    // Moves the pointer to (x, y), raises leave where it left, then `type` on what it is over.
    void at(EventKind type, double x, double y);
    Event event(EventKind type, DisplayObject* target) const;
    void dispatch(EventKind type, DisplayObject* target);
    void updateOver(DisplayObject* hit);

    Stage& stage_;
    bool down_ = false;
    Point pos_;
    std::vector<std::weak_ptr<DisplayObject>> over_;  // the hit object and its ancestors
};

}  // namespace rt
