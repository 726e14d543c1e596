#include "runtime/event/PointerDispatcher.h"

#include <algorithm>

namespace rt {

namespace {

// Returns the object hit within `o` (given a point in o's parent space), or null.
DisplayObject* hitIn(DisplayObject& o, Point parentPoint) {
    if (!o.visible() || !o.mouseEnabled) return nullptr;
    Point local;
    if (!o.parentToLocal(parentPoint, local)) return nullptr;
    if (o.isContainer()) {
        auto& c = static_cast<Container&>(o);
        if (c.clipRect() && !c.clipRect()->contains(local.x, local.y)) return nullptr;
        const auto& kids = c.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (DisplayObject* hit = hitIn(**it, local)) return c.mouseChildren ? hit : &o;
        }
    }
    return o.hitsContent(local) ? &o : nullptr;
}

std::vector<DisplayObject*> chainOf(DisplayObject* o) {
    std::vector<DisplayObject*> chain;
    for (; o; o = o->parent()) chain.push_back(o);
    return chain;
}

}  // namespace

DisplayObject* PointerDispatcher::hitTest(Stage& stage, Point p) {
    const auto& kids = stage.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (DisplayObject* hit = hitIn(**it, p)) return stage.mouseChildren ? hit : &stage;
    }
    return &stage;
}

Event PointerDispatcher::event(EventKind type, DisplayObject* target) const {
    Event e(type);
    e.target = target;
    e.stageX = pos_.x;
    e.stageY = pos_.y;
    return e;
}

void PointerDispatcher::dispatch(EventKind type, DisplayObject* target) {
    // Keep the whole chain alive: a listener may remove objects from the tree.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o : chainOf(target)) chain.push_back(o->shared_from_this());
    Event e = event(type, target);
    for (const auto& o : chain) {
        o->dispatchEvent(e);
        if (e.propagationStopped) break;
    }
}

void PointerDispatcher::updateOver(DisplayObject* hit) {
    std::vector<DisplayObject*> now = chainOf(hit);
    std::vector<std::shared_ptr<DisplayObject>> left;
    for (const auto& w : over_) {
        auto o = w.lock();
        if (o && std::find(now.begin(), now.end(), o.get()) == now.end()) left.push_back(o);
    }
    over_.clear();
    for (DisplayObject* o : now) over_.push_back(o->weak_from_this());
    for (const auto& o : left) {
        Event e = event(PointerEvent::LEAVE, o.get());
        o->dispatchEvent(e);
    }
}

void PointerDispatcher::at(EventKind type, double x, double y) {
    pos_ = {x, y};
    DisplayObject* hit = hitTest(stage_, pos_);
    updateOver(hit);
    dispatch(type, hit);
}

void PointerDispatcher::press(double x, double y) {
    down_ = true;
    at(PointerEvent::PRESS, x, y);
}

void PointerDispatcher::move(double x, double y) {
    at(PointerEvent::MOVE, x, y);
}

void PointerDispatcher::release(double x, double y) {
    down_ = false;
    at(PointerEvent::RELEASE, x, y);
}

}  // namespace rt
