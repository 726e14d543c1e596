// One pointer followed from a window (or a browser page) onto the stage through the
// letterbox, the same way on every backend: a press on a bar is not on the stage; once
// pressed, the pointer is followed (kept on the stage's edge) until it is released, wherever
// the release happens; a move with nothing pressed counts only over the picture; a second
// press before the release, or a release with nothing pressed, is dropped.
#pragma once

#include <optional>

#include "runtime/backend/BackendCore.h"
#include "runtime/backend/Letterbox.h"

namespace rt {

class PointerFollower {
  public:
    // The stage point to deliver for input of `kind` at output point `out`, or nothing.
    std::optional<Point> follow(BackendCore::Input::Kind kind, Point out, const Letterbox& box);
    bool isDown() const { return down_; }

  private:
    bool down_ = false;
};

}  // namespace rt
