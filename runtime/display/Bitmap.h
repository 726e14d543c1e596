// Shows a BitmapData at the object's origin, optionally with bilinear smoothing. The picture
// is shared: several Bitmaps may show one BitmapData.
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false)
        : data_(std::move(data)), smoothing_(smoothing) {}

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr data) { data_ = std::move(data); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }

    Rect contentBounds() const override { return data_ ? data_->rect() : Rect{}; }
    uint64_t contentVersion() const override {
        return (data_ ? data_->version() * 2 : 0) + (smoothing_ ? 1 : 0);
    }
    void drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                     const Rect& clip) const override;

  private:
    BitmapDataPtr data_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
