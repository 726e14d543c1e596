#include "runtime/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace rt {

Letterbox::Letterbox(int contentW, int contentH, int outW, int outH)
    : contentW_(std::max(1, contentW)), contentH_(std::max(1, contentH)) {
    if (outW <= 0 || outH <= 0) return;
    double scale = std::min(double(outW) / contentW_, double(outH) / contentH_);
    double w = std::round(contentW_ * scale), h = std::round(contentH_ * scale);
    area_ = {std::floor((outW - w) / 2), std::floor((outH - h) / 2), w, h};
}

Point Letterbox::toContent(Point out) const {
    if (area_.empty()) return {};
    double x = (out.x - area_.x) * contentW_ / area_.width;
    double y = (out.y - area_.y) * contentH_ / area_.height;
    // Just inside the far edges: a point on the last pixel column is still on the stage.
    return {std::clamp(x, 0.0, std::nextafter(double(contentW_), 0.0)),
            std::clamp(y, 0.0, std::nextafter(double(contentH_), 0.0))};
}

void Letterbox::fit(int contentW, int contentH, int maxW, int maxH, int& w, int& h) {
    contentW = std::max(1, contentW), contentH = std::max(1, contentH);
    double scale =
        std::min({1.0, double(std::max(1, maxW)) / contentW, double(std::max(1, maxH)) / contentH});
    w = std::max(1, int(std::floor(contentW * scale)));
    h = std::max(1, int(std::floor(contentH * scale)));
}

}  // namespace rt
