// The compositor's pixel loops: fill, image drawing (copy, blend, nearest, bilinear) and the
// perspective-correct drawing of a turned picture; row blends use AVX2 where the processor has
// it, SSE2 otherwise. All work on premultiplied RGBA, clip to
// the given rectangle and the target, and normalise bad input (NaN, empty) to drawing nothing.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TurnProjection.h"

namespace rt::blit {

// Whole pixels of `area` (pixel centres inside it), within clip and the target.
struct PixelSpan {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
PixelSpan pixelsOf(const Rect& area, const Rect& clip, const BitmapData& target);

// Blends a solid colour (0xAARRGGBB, not premultiplied) times alpha over the area.
void fillRect(BitmapData& target, const Rect& clip, const Rect& area, uint32_t argb, double alpha);

// Draws `src` mapped by `t` (source pixels to target pixels), times alpha.
void drawImage(BitmapData& target, const Rect& clip, const BitmapData& src, const Transform2& t,
               double alpha, bool smooth);

// Draws `src` as the face of a turned object. `proj` maps the object's space to target
// pixels; `toSource` maps the object's space to `src`'s pixels. Always smoothed. Given
// `coarse`, the face at half size (halfSize of `src`), the pixels of `src`'s face are drawn
// from it sampled at every other pixel of every other row of the target, counted from the
// face's first pixel on the target whatever the clip, and the pixels between interpolated: a
// quarter of the samples, for a face in motion. A face turned more than 60 degrees is drawn
// from `src` all the same.
void drawTurned(BitmapData& target, const Rect& clip, const BitmapData& src,
                const TurnProjection& proj, const Transform2& toSource, double alpha,
                const BitmapData* coarse = nullptr);

// The picture at half its size, rounded up: each pixel the mean of a two-by-two block, where
// the part of a block beyond an odd edge is transparent.
std::shared_ptr<BitmapData> halfSize(const BitmapData& src);

// Whether the blending loops may use AVX2 where the processor has it (they do unless told
// otherwise; tests compare them with the narrower loops).
void allowAvx2(bool allowed);
// Whether a turned face may be drawn several pixels at a time (it is unless told otherwise;
// tests compare it with the one-by-one drawing).
void allowVectors(bool allowed);

// An opacity as a factor of 0 to 256 for `scale` (0 below or at 0, NaN included; 256 from 1).
inline uint32_t alpha256(double alpha) {
    if (!(alpha > 0)) return 0;
    if (alpha >= 1) return 256;
    return uint32_t(std::lround(alpha * 256.0));
}

// Premultiplied source-over for one pixel.
inline uint32_t scale(uint32_t p, uint32_t f256) {
    uint32_t rb = (((p & 0x00FF00FFu) * f256) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((p >> 8) & 0x00FF00FFu) * f256) & 0xFF00FF00u;
    return rb | ag;
}
// p * f / 255 per channel, rounded (exact for every 8-bit p and f).
inline uint32_t mulDiv255(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}
inline uint32_t over(uint32_t dst, uint32_t src) {
    return src + mulDiv255(dst, 255 - (src >> 24));
}

}  // namespace rt::blit
