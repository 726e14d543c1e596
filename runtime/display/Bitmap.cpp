#include "runtime/display/Bitmap.h"

#include "runtime/render/Blit.h"

namespace rt {

void Bitmap::drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                         const Rect& clip) const {
    if (data_) blit::drawImage(target, clip, *data_, toTarget, alpha, smoothing_);
}

}  // namespace rt
