#include "runtime/display/Bitmap.h"

#include <cmath>

#include "runtime/render/Blit.h"

namespace rt {

const BitmapData* Bitmap::scaledFor(const BitmapData& target, const Transform2& t,
                                    Point& at) const {
    if (!smoothing_ || (t.sx == 1 && t.sy == 1) || !(t.sx > 0) || !(t.sy > 0) ||
        !std::isfinite(t.tx) || !std::isfinite(t.ty))
        return nullptr;
    // The target pixels whose centres fall on the picture, as the blit finds them.
    Rect area = t.apply(data_->rect());
    double x0 = std::ceil(area.x - 0.5), y0 = std::ceil(area.y - 0.5);
    double x1 = std::ceil(area.right() - 0.5), y1 = std::ceil(area.bottom() - 0.5);
    // Only what lies on the target: the copy never outgrows it.
    x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0);
    x1 = std::min(x1, double(target.width())), y1 = std::min(y1, double(target.height()));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    at = {x0, y0};
    const int w = int(x1 - x0), h = int(y1 - y0);
    Transform2 phase{t.sx, t.sy, t.tx - x0, t.ty - y0};
    Scaled& s = scaled_;
    bool same = s.source == data_.get() && s.version == data_->version() && s.w == w && s.h == h &&
                s.phase.sx == phase.sx && s.phase.sy == phase.sy && s.phase.tx == phase.tx &&
                s.phase.ty == phase.ty;
    if (same && s.image) return s.image.get();
    // Drawn over transparency, each pixel is the plain sample the frame would have taken.
    auto resample = [&] {
        s.image = std::make_shared<BitmapData>(w, h, 0);
        blit::drawImage(*s.image, s.image->rect(), *data_, phase, 1, true);
        s.image->markChanged();
    };
    if (!same || !keepsScaledCopy_) {
        s.image.reset();
        s.source = data_.get();
        s.version = data_->version();
        s.phase = phase;
        s.w = w, s.h = h;
        if (!copies_ || !keepsScaledCopy_) {
            // Seen once: drawn as it is. A picture drawn once only (a snapshot, a step of a
            // slide) never costs a copy; the second draw alike makes one.
            return nullptr;
        }
        // Kept by name: unpacked when made before, else made now and kept.
        const PackedCopies::key_type key{copiesName_, phase.sx, phase.sy, phase.tx, phase.ty, w, h};
        auto kept = copies_->find(key);
        if (kept != copies_->end()) {
            s.image = kept->second.unpack();
        } else {
            resample();
            copies_->emplace(key, PackedPicture(*s.image));
        }
        return s.image.get();
    }
    resample();
    return s.image.get();
}

bool Bitmap::changedAreasSince(uint64_t version, std::vector<Rect>& areas) const {
    if (!data_ || (version & 1) != (smoothing_ ? 1 : 0)) return false;
    const std::vector<Rect>* changed = data_->changedAreasSince(version / 2);
    if (!changed) return false;
    // Smoothed, a pixel reaches into its neighbours' samples.
    const double m = smoothing_ ? 1 : 0;
    for (const Rect& r : *changed)
        areas.push_back({r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m});
    return true;
}

void Bitmap::setBitmapData(BitmapDataPtr data) {
    if (data != data_) scaled_ = {};
    data_ = std::move(data);
}

void Bitmap::keepScaledCopiesIn(std::shared_ptr<PackedCopies> copies, std::string picture) {
    copies_ = std::move(copies);
    copiesName_ = std::move(picture);
}

void Bitmap::setKeepsScaledCopy(bool keeps) {
    keepsScaledCopy_ = keeps;
    if (!keeps) scaled_.image.reset();
}

void Bitmap::drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                         const Rect& clip) const {
    if (!data_) return;
    Point at;
    if (const BitmapData* scaled = scaledFor(target, toTarget, at)) {
        blit::drawImage(target, clip, *scaled, Transform2{1, 1, at.x, at.y}, alpha, false);
        return;
    }
    blit::drawImage(target, clip, *data_, toTarget, alpha, smoothing_);
}

}  // namespace rt
