// Placement helpers shared by the pop-up windows. A window's origin is its centre; its
// controls are placed by their centre or their top-left corner relative to that origin, in
// fractions of the background's scaled size.
#pragma once

#include "runtime/display/DisplayObject.h"

namespace WindowLayout {

// Puts the object's centre at (x, y) of its parent's space.
inline void centreAt(rt::DisplayObject& obj, double x, double y) {
    obj.setPosition(x - obj.width() / 2, y - obj.height() / 2);
}

// Puts the object's centre on the parent's origin.
inline void centreOnOrigin(rt::DisplayObject& obj) {
    centreAt(obj, 0, 0);
}

}  // namespace WindowLayout
