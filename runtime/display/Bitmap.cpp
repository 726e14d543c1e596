#include "runtime/display/Bitmap.h"

#include <cmath>

#include "runtime/render/Blit.h"

namespace rt {

namespace {
// Larger copies are not kept: each would cost more memory than its frames save time.
constexpr double kMaxScaledPixels = 4096.0 * 4096.0;
}  // namespace

const BitmapData* Bitmap::scaledFor(const Transform2& t, Point& at) const {
    if (!smoothing_ || (t.sx == 1 && t.sy == 1) || !(t.sx > 0) || !(t.sy > 0) ||
        !std::isfinite(t.tx) || !std::isfinite(t.ty))
        return nullptr;
    // The target pixels whose centres fall on the picture, as the blit finds them.
    Rect area = t.apply(data_->rect());
    double x0 = std::ceil(area.x - 0.5), y0 = std::ceil(area.y - 0.5);
    double x1 = std::ceil(area.right() - 0.5), y1 = std::ceil(area.bottom() - 0.5);
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > kMaxScaledPixels) return nullptr;
    at = {x0, y0};
    Transform2 phase{t.sx, t.sy, t.tx - x0, t.ty - y0};
    Scaled& s = scaled_;
    if (s.image && s.source == data_.get() && s.version == data_->version() &&
        s.phase.sx == phase.sx && s.phase.sy == phase.sy && s.phase.tx == phase.tx &&
        s.phase.ty == phase.ty)
        return s.image.get();
    int w = int(x1 - x0), h = int(y1 - y0);
    if (!s.image || s.image->width() != w || s.image->height() != h)
        s.image = std::make_unique<BitmapData>(w, h, 0);
    else
        s.image->fillRect(s.image->rect(), 0);
    // Drawn over transparency, each pixel is the plain sample the frame would have taken.
    blit::drawImage(*s.image, s.image->rect(), *data_, phase, 1, true);
    s.image->markChanged();
    s.source = data_.get();
    s.version = data_->version();
    s.phase = phase;
    return s.image.get();
}

void Bitmap::drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                         const Rect& clip) const {
    if (!data_) return;
    Point at;
    if (const BitmapData* scaled = scaledFor(toTarget, at)) {
        blit::drawImage(target, clip, *scaled, Transform2{1, 1, at.x, at.y}, alpha, false);
        return;
    }
    blit::drawImage(target, clip, *data_, toTarget, alpha, smoothing_);
}

}  // namespace rt
