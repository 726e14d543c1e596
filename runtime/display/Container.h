// A display object with children, drawn in order (last on top). Adding a child that is
// already here moves it to the top; adding a child of another container moves it here.
// A container may clip its subtree to a rectangle of its own space.
#pragma once

#include <optional>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

class Container : public DisplayObject {
  public:
    Container() = default;
    ~Container() override;

    void addChild(const DisplayObjectPtr& child);
    void addChildAt(const DisplayObjectPtr& child, int index);
    void removeChild(const DisplayObjectPtr& child);
    void removeChild(const DisplayObject* child);
    void removeChildAt(int index);
    void removeChildren();
    // True for this container itself and every descendant.
    bool contains(const DisplayObject* obj) const;
    bool contains(const DisplayObjectPtr& obj) const { return contains(obj.get()); }
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObjectPtr& child, int index);
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& childName) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Input: when false, hits on descendants are reported as hits on this container.
    bool mouseChildren = true;

    void setClipRect(std::optional<Rect> clip) { clip_ = clip; }
    const std::optional<Rect>& clipRect() const { return clip_; }

    Rect localBounds() const override;
    bool isContainer() const override { return true; }

    // Stage areas left by children removed since the last redraw; the compositor takes them.
    Rect takeRemovedArea();

  private:
    void detach(size_t index);

    std::vector<DisplayObjectPtr> children_;
    std::optional<Rect> clip_;
    Rect removedArea_;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace rt
