// Filled rectangles in one object (backgrounds, overlays, test scenes). Colours are
// 0xAARRGGBB, not premultiplied.
#pragma once

#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

class Shape : public DisplayObject {
  public:
    struct Fill {
        Rect rect;
        uint32_t argb;
    };

    void fillRect(const Rect& r, uint32_t argb) {
        fills_.push_back({r, argb});
        ++version_;
    }
    void clear() {
        fills_.clear();
        ++version_;
    }
    const std::vector<Fill>& fills() const { return fills_; }

    Rect contentBounds() const override;
    uint64_t contentVersion() const override { return version_; }
    void drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                     const Rect& clip) const override;

  private:
    std::vector<Fill> fills_;
    uint64_t version_ = 1;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace rt
