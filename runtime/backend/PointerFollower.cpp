#include "runtime/backend/PointerFollower.h"

namespace rt {

std::optional<Point> PointerFollower::follow(BackendCore::Input::Kind kind, Point out,
                                             const Letterbox& box) {
    using Input = BackendCore::Input;
    if (kind == Input::Press) {
        if (down_ || !box.covers(out)) return std::nullopt;
        down_ = true;
    } else if (kind == Input::Release) {
        if (!down_) return std::nullopt;
        down_ = false;
    } else if (!down_ && !box.covers(out)) {
        return std::nullopt;
    }
    return box.toContent(out);
}

}  // namespace rt
