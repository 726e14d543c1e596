#include "runtime/display/Shape.h"

#include "runtime/display/BitmapData.h"
#include "runtime/render/Blit.h"

namespace rt {

Rect Shape::contentBounds() const {
    Rect r;
    for (const Fill& f : fills_) r = r.united(f.rect);
    return r;
}

void Shape::drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                        const Rect& clip) const {
    for (const Fill& f : fills_)
        blit::fillRect(target, clip, toTarget.apply(f.rect), f.argb, alpha);
}

}  // namespace rt
