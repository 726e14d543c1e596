#include "table/TableFrame.h"

#include <algorithm>
#include <cmath>

TableFrame::TableFrame(rt::Point container, double appLong, double appShort)
    : container_(container), appLong_(appLong), appShort_(appShort) {}

rt::Rect TableFrame::positionsInside(const rt::Rect& box) const {
    // Whole pixels inward, so that rounding a position never takes the piece out.
    const double lowX = std::ceil(left() - box.x), lowY = std::ceil(top() - box.y);
    const double highX = std::max(lowX, std::floor(right() - box.right()));
    const double highY = std::max(lowY, std::floor(bottom() - box.bottom()));
    return {lowX, lowY, highX - lowX, highY - lowY};
}

rt::Point TableFrame::keepInside(rt::Point at, const rt::Rect& box) const {
    const rt::Rect range = positionsInside(box);
    return {std::max(range.x, std::min(at.x, range.right())),
            std::max(range.y, std::min(at.y, range.bottom()))};
}
