#include "runtime/render/Blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt::blit {

namespace {

uint32_t alpha256(double alpha) {
    if (!(alpha > 0)) return 0;
    if (alpha >= 1) return 256;
    return uint32_t(alpha * 256.0 + 0.5);
}

inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f256) {
    return scale(a, 256 - f256) + scale(b, f256);
}

// Bilinear sample at source position (fx, fy) in 16.16 fixed point of pixel centres,
// clamped to the picture's edge.
inline uint32_t sampleBilinear(const BitmapData& src, int32_t fx, int32_t fy) {
    int w = src.width(), h = src.height();
    int x0 = fx >> 16, y0 = fy >> 16;
    uint32_t wx = uint32_t(fx & 0xFFFF) >> 8, wy = uint32_t(fy & 0xFFFF) >> 8;
    int x1 = x0 + 1, y1 = y0 + 1;
    x0 = std::clamp(x0, 0, w - 1);
    x1 = std::clamp(x1, 0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    y1 = std::clamp(y1, 0, h - 1);
    const uint32_t* r0 = src.row(y0);
    const uint32_t* r1 = src.row(y1);
    return lerp(lerp(r0[x0], r0[x1], wx), lerp(r1[x0], r1[x1], wx), wy);
}

bool isWhole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

}  // namespace

PixelSpan pixelsOf(const Rect& area, const Rect& clip, const BitmapData& target) {
    Rect r = area.intersected(clip).intersected(target.rect());
    if (r.empty()) return {};
    PixelSpan s;
    s.x0 = int(std::ceil(r.x - 0.5));
    s.y0 = int(std::ceil(r.y - 0.5));
    s.x1 = int(std::ceil(r.right() - 0.5));
    s.y1 = int(std::ceil(r.bottom() - 0.5));
    s.x0 = std::max(s.x0, 0);
    s.y0 = std::max(s.y0, 0);
    s.x1 = std::min(s.x1, target.width());
    s.y1 = std::min(s.y1, target.height());
    return s;
}

void fillRect(BitmapData& target, const Rect& clip, const Rect& area, uint32_t argb, double alpha) {
    PixelSpan s = pixelsOf(area, clip, target);
    uint32_t f = alpha256(alpha);
    if (s.empty() || f == 0) return;
    uint32_t p = scale(BitmapData::premultiply(argb), f);
    bool opaque = (p >> 24) == 0xFF;
    for (int y = s.y0; y < s.y1; ++y) {
        uint32_t* d = target.mutableRow(y);
        if (opaque) {
            std::fill(d + s.x0, d + s.x1, p);
        } else {
            for (int x = s.x0; x < s.x1; ++x) d[x] = over(d[x], p);
        }
    }
}

void drawImage(BitmapData& target, const Rect& clip, const BitmapData& src, const Transform2& t,
               double alpha, bool smooth) {
    uint32_t f = alpha256(alpha);
    if (f == 0 || src.width() == 0 || src.height() == 0) return;
    if (!std::isfinite(t.sx) || !std::isfinite(t.sy) || !std::isfinite(t.tx) ||
        !std::isfinite(t.ty) || t.sx == 0 || t.sy == 0)
        return;
    PixelSpan s = pixelsOf(t.apply(src.rect()), clip, target);
    if (s.empty()) return;

    // Unscaled at whole-pixel offsets: rows are copied or blended as they are.
    if (t.sx == 1 && t.sy == 1 && isWhole(t.tx) && isWhole(t.ty)) {
        int ox = int(std::round(t.tx)), oy = int(std::round(t.ty));
        bool copy = f == 256 && src.isOpaque();
        for (int y = s.y0; y < s.y1; ++y) {
            const uint32_t* r = src.row(y - oy) + (s.x0 - ox);
            uint32_t* d = target.mutableRow(y) + s.x0;
            int n = s.x1 - s.x0;
            if (copy) {
                std::memcpy(d, r, size_t(n) * 4);
            } else if (f == 256) {
                for (int i = 0; i < n; ++i) {
                    uint32_t sp = r[i];
                    uint32_t a = sp >> 24;
                    if (a == 0xFF) d[i] = sp;
                    else if (a != 0) d[i] = over(d[i], sp);
                }
            } else {
                for (int i = 0; i < n; ++i) d[i] = over(d[i], scale(r[i], f));
            }
        }
        return;
    }

    // Scaled: inverse-map each target pixel centre into the source.
    double isx = 1.0 / t.sx, isy = 1.0 / t.sy;
    int w = src.width(), h = src.height();
    for (int y = s.y0; y < s.y1; ++y) {
        double syc = (y + 0.5 - t.ty) * isy;
        uint32_t* d = target.mutableRow(y);
        if (smooth) {
            int32_t fy = int32_t(std::floor((syc - 0.5) * 65536.0));
            double start = (s.x0 + 0.5 - t.tx) * isx - 0.5;
            int64_t fx = int64_t(std::floor(start * 65536.0));
            int64_t step = int64_t(std::llround(isx * 65536.0));
            for (int x = s.x0; x < s.x1; ++x, fx += step) {
                uint32_t sp = sampleBilinear(src, int32_t(fx), fy);
                if (f != 256) sp = scale(sp, f);
                d[x] = over(d[x], sp);
            }
        } else {
            int sy = std::clamp(int(std::floor(syc)), 0, h - 1);
            const uint32_t* r = src.row(sy);
            for (int x = s.x0; x < s.x1; ++x) {
                int sx = std::clamp(int(std::floor((x + 0.5 - t.tx) * isx)), 0, w - 1);
                uint32_t sp = r[sx];
                if (f != 256) sp = scale(sp, f);
                d[x] = over(d[x], sp);
            }
        }
    }
}

void drawTurned(BitmapData& target, const Rect& clip, const BitmapData& src,
                const TurnProjection& proj, const Transform2& toSource, double alpha) {
    uint32_t f = alpha256(alpha);
    if (f == 0 || src.width() == 0 || src.height() == 0) return;
    // The face's extent in the object's space, projected: the pixels to visit.
    Point a = toSource.applyInverse(Point{0, 0});
    Point b = toSource.applyInverse(Point{double(src.width()), double(src.height())});
    Rect local{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    PixelSpan s = pixelsOf(proj.project(local), clip, target);
    if (s.empty()) return;

    const Point o = proj.origin();
    const double pa = proj.a(), pb = proj.b(), pf = proj.focal(), psy = proj.sy();
    if (psy == 0) return;
    const int w = src.width(), h = src.height();
    for (int y = s.y0; y < s.y1; ++y) {
        double v = y + 0.5 - o.y;
        uint32_t* d = target.mutableRow(y);
        for (int x = s.x0; x < s.x1; ++x) {
            double u = x + 0.5 - o.x;
            double den = pa * pf - u * pb;
            if (std::abs(den) < 1e-9) continue;
            double lx = u * pf / den;
            double depth = pf + pb * lx;
            if (depth <= pf * 1e-3) continue;
            double ly = v * depth / (psy * pf);
            double sx = toSource.sx * lx + toSource.tx - 0.5;
            double sy = toSource.sy * ly + toSource.ty - 0.5;
            // Outside the face (with half a pixel of soft edge): nothing to draw.
            if (sx < -1 || sy < -1 || sx > w || sy > h) continue;
            uint32_t sp;
            int32_t fx = int32_t(std::floor(sx * 65536.0)), fy = int32_t(std::floor(sy * 65536.0));
            if (sx < 0 || sy < 0 || sx > w - 1 || sy > h - 1) {
                // Edge: blend towards transparent so the turned face has a soft outline.
                int x0 = fx >> 16, y0 = fy >> 16;
                uint32_t wx = uint32_t(fx & 0xFFFF) >> 8, wy = uint32_t(fy & 0xFFFF) >> 8;
                auto at = [&](int px, int py) -> uint32_t {
                    return (px < 0 || py < 0 || px >= w || py >= h) ? 0u : src.row(py)[px];
                };
                sp = lerp(lerp(at(x0, y0), at(x0 + 1, y0), wx),
                          lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), wx), wy);
            } else {
                sp = sampleBilinear(src, fx, fy);
            }
            if (f != 256) sp = scale(sp, f);
            d[x] = over(d[x], sp);
        }
    }
}

}  // namespace rt::blit
