// Shows a BitmapData at the object's origin, optionally with bilinear smoothing. The picture
// is shared: several Bitmaps may show one BitmapData. Drawn smoothed at a scale other than 1
// twice alike, the picture is resampled once into a copy at that scale and placing, which
// later frames copy as it is, until the picture, the scale or the placing within a pixel
// changes (a picture drawn once, as into a snapshot, costs no copy). A Bitmap whose copies are
// kept by name makes its copy at the first drawing and finds it again when shown anew.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/PackedPicture.h"

namespace rt {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false)
        : data_(std::move(data)), smoothing_(smoothing) {}

    const BitmapDataPtr& bitmapData() const { return data_; }
    // Another picture (or none) drops the copy resampled from the one before.
    void setBitmapData(BitmapDataPtr data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }
    // Whether the resampled copy is made and kept (so by default). Without, the picture is
    // resampled in every frame and a copy made before goes; allowed again, the copy is made
    // at the next draw alike the last one.
    bool keepsScaledCopy() const { return keepsScaledCopy_; }
    void setKeepsScaledCopy(bool keeps);

    // Resampled copies kept packed beyond the Bitmaps that made them, by the picture's name,
    // the transform less its whole pixels and the copy's size.
    using PackedCopies =
        std::map<std::tuple<std::string, double, double, double, double, int, int>, PackedPicture>;
    // Keeps this Bitmap's resampled copies in `copies` under `picture`, which names the pixels
    // (an art name): the copy is made at the first drawing instead of the second, and a Bitmap
    // later showing a picture of that name alike unpacks it instead of resampling.
    void keepScaledCopiesIn(std::shared_ptr<PackedCopies> copies, std::string picture);

    Rect contentBounds() const override { return data_ ? data_->rect() : Rect{}; }
    uint64_t contentVersion() const override {
        return (data_ ? data_->version() * 2 : 0) + (smoothing_ ? 1 : 0);
    }
    bool changedAreasSince(uint64_t version, std::vector<Rect>& areas) const override;
    void drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                     const Rect& clip) const override;

  private:
    // The picture resampled for `t`, at target pixel `at` (its top-left); null when not
    // worth keeping.
    const BitmapData* scaledFor(const BitmapData& target, const Transform2& t, Point& at) const;

    BitmapDataPtr data_;
    bool smoothing_;
    bool keepsScaledCopy_ = true;
    std::shared_ptr<PackedCopies> copies_;
    std::string copiesName_;
    struct Scaled {
        BitmapDataPtr image;  // made at the second draw alike (the first, kept by name)
        const BitmapData* source = nullptr;
        uint64_t version = 0;
        Transform2 phase;  // the transform with its translation less the whole pixels of `at`
        int w = 0, h = 0;  // the copy's size: the picture's pixels on the target
    };
    mutable Scaled scaled_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
