// The app area as the table container sees it. The marker and the phone's large tile are
// children of the container, which is itself placed somewhere on the screen, so their limits
// must be taken in the container's frame with its offset: this keeps them on the screen.
#pragma once

#include "runtime/display/Geometry.h"

class TableFrame {
  public:
    // `container`: the container's position in the view; the app area is appLong by appShort
    // from the view's origin.
    TableFrame(rt::Point container, double appLong, double appShort);

    double left() const { return -container_.x; }
    double top() const { return -container_.y; }
    double right() const { return appLong_ - container_.x; }
    double bottom() const { return appShort_ - container_.y; }

    // The positions, in whole pixels, at which a piece whose box is `box` about its own
    // origin (its local bounds) lies wholly in the app area: x from the rectangle's x to its
    // right, y likewise. A piece larger than the area keeps its left or top edge on the area's.
    rt::Rect positionsInside(const rt::Rect& box) const;
    // The position nearest to `at` within positionsInside(box).
    rt::Point keepInside(rt::Point at, const rt::Rect& box) const;

  private:
    rt::Point container_;
    double appLong_;
    double appShort_;
};
