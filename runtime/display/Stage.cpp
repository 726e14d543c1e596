#include "runtime/display/Stage.h"

#include <cmath>
#include <numbers>

namespace rt {

Stage::Stage(int width, int height, uint32_t colorRgb)
    : stageWidth_(width), stageHeight_(height), color_(colorRgb) {
    setFocalLength(width / 2.0 / std::tan(27.5 * std::numbers::pi / 180.0));
}

}  // namespace rt
