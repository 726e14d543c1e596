#include "runtime/display/Container.h"

#include <algorithm>
#include <cassert>

namespace rt {

Container::~Container() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void Container::addChild(const DisplayObjectPtr& child) {
    addChildAt(child, numChildren());
}

void Container::addChildAt(const DisplayObjectPtr& child, int index) {
    assert(child && "addChild: pass an object, not null");
    assert(child.get() != this && "addChild: a container cannot hold itself");
    // A copy, not a reference: the old parent may hold the only reference.
    DisplayObjectPtr keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
    if (Container* old = child->parent_) {
        int at = old->getChildIndex(child.get());
        if (old == this && at < index) --index;
        old->detach(static_cast<size_t>(at));
    }
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
}

void Container::removeChild(const DisplayObjectPtr& child) {
    removeChild(child.get());
}

void Container::removeChild(const DisplayObject* child) {
    int at = getChildIndex(child);
    if (at >= 0) detach(static_cast<size_t>(at));
}

void Container::removeChildAt(int index) {
    if (index >= 0 && index < numChildren()) detach(static_cast<size_t>(index));
}

void Container::removeChildren() {
    while (!children_.empty()) detach(children_.size() - 1);
}

void Container::detach(size_t index) {
    DisplayObjectPtr child = children_[index];
    removedArea_ = removedArea_.united(child->drawnState().drawn);
    child->drawnState() = {};
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<long>(index));
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* p = obj; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void Container::setChildIndex(const DisplayObjectPtr& child, int index) {
    int at = getChildIndex(child.get());
    if (at < 0) return;
    DisplayObjectPtr keep = children_[static_cast<size_t>(at)];
    children_.erase(children_.begin() + at);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

DisplayObjectPtr Container::getChildByName(const std::string& childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

Rect Container::localBounds() const {
    Rect r = contentBounds();
    for (const auto& c : children_) r = r.united(c->bounds());
    if (clip_) r = r.intersected(*clip_);
    return r;
}

Rect Container::takeRemovedArea() {
    Rect r = removedArea_;
    removedArea_ = {};
    return r;
}

}  // namespace rt
