#include "runtime/backend/FramePacer.h"

#include <algorithm>

#include "runtime/event/Loop.h"

namespace rt {

bool FramePacer::due(double nowMs) {
    if (nowMs + kSlackMs < next_) return false;
    // After a stall the slots start again from now: the refreshes that follow soon after are
    // too early for another frame, however far behind the old slots are.
    next_ = std::max(next_ + Loop::kFrameMs, nowMs + Loop::kFrameMs - 2 * kSlackMs);
    return true;
}

}  // namespace rt
