#include "runtime/render/Blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace rt::blit {

namespace {

uint32_t alpha256(double alpha) {
    if (!(alpha > 0)) return 0;
    if (alpha >= 1) return 256;
    return uint32_t(std::lround(alpha * 256.0));
}

// a + (b - a) * f / 256 per channel; exact when a == b, so flat areas stay flat.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f256) {
    uint32_t g = 256 - f256;
    uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f256) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f256) & 0xFF00FF00u;
    return rb | ag;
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

// floor() without the library call (the inner loops run it per pixel).
inline int32_t floorToInt(double v) {
    auto i = int32_t(v);
    return i - int32_t(v < double(i));
}

#if !defined(__SSE2__)
// Bilinear sample where all four taps are inside the picture (the vector path has its own).
inline uint32_t sampleInside(const uint32_t* r0, const uint32_t* r1, int x0, uint32_t wx,
                             uint32_t wy) {
    return lerp(lerp(r0[x0], r0[x0 + 1], wx), lerp(r1[x0], r1[x0 + 1], wx), wy);
}
#endif

#if defined(__SSE2__)
// Lanes 0-3 get 256 - w, lanes 4-7 get w: the two weights of a lerp, four channels each.
inline __m128i weightPair(uint32_t w) {
    const __m128i flip = _mm_set_epi16(0, 0, 0, 0, -1, -1, -1, -1);
    const __m128i base = _mm_set_epi16(0, 0, 0, 0, 257, 257, 257, 257);
    return _mm_add_epi16(_mm_xor_si128(_mm_set1_epi16(int16_t(w)), flip), base);
}

// A sample in 16-bit lanes 0-3, times f / 256, drawn over dst: what scale and over compute.
inline uint32_t scaleOver(__m128i sp, uint32_t f, uint32_t dst) {
    const __m128i zero = _mm_setzero_si128();
    if (f != 256) sp = _mm_srli_epi16(_mm_mullo_epi16(sp, _mm_set1_epi16(int16_t(f))), 8);
    const __m128i inverse =
        _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(sp, _MM_SHUFFLE(3, 3, 3, 3)));
    __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst)), zero);
    d = _mm_add_epi16(_mm_mullo_epi16(d, inverse), _mm_set1_epi16(128));
    d = _mm_srli_epi16(_mm_add_epi16(d, _mm_srli_epi16(d, 8)), 8);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(d, sp), zero)));
}
#endif

// The bilinear sample of four inside taps, times f / 256, drawn over dst. The vector form
// computes exactly what sampleInside, scale and over compute, channel by channel.
inline uint32_t sampleOver(const uint32_t* r0, const uint32_t* r1, int x0, uint32_t wx, uint32_t wy,
                           uint32_t f, uint32_t dst) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i top =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x0)), zero);
    __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x0)), zero);
    const __m128i wxs = weightPair(wx);
    top = _mm_mullo_epi16(top, wxs);
    bottom = _mm_mullo_epi16(bottom, wxs);
    // Lanes 0-3 the top row's lerp, lanes 4-7 the bottom row's.
    __m128i rows = _mm_srli_epi16(
        _mm_add_epi16(_mm_unpacklo_epi64(top, bottom), _mm_unpackhi_epi64(top, bottom)), 8);
    rows = _mm_mullo_epi16(rows, weightPair(wy));
    __m128i sp = _mm_srli_epi16(_mm_add_epi16(rows, _mm_srli_si128(rows, 8)), 8);
    return scaleOver(sp, f, dst);
#else
    uint32_t sp = sampleInside(r0, r1, x0, wx, wy);
    if (f != 256) sp = scale(sp, f);
    return over(dst, sp);
#endif
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define PT_BLIT_AVX2 1
// Half of an AVX2 overRun step: four pixels in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i blendHalfAvx2(__m256i sp, __m256i dp, uint32_t f) {
    if (f != 256) sp = _mm256_srli_epi16(_mm256_mullo_epi16(sp, _mm256_set1_epi16(int16_t(f))), 8);
    __m256i k = _mm256_sub_epi16(_mm256_set1_epi16(255),
                                 _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sp, 0xFF), 0xFF));
    __m256i m = _mm256_add_epi16(_mm256_mullo_epi16(dp, k), _mm256_set1_epi16(128));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(m, _mm256_srli_epi16(m, 8)), 8), sp);
}

// overRun eight pixels at a time, for processors that have AVX2 (chosen at run time); returns
// how many it did.
__attribute__((target("avx2"))) int overRunAvx2(uint32_t* d, const uint32_t* s, int n, uint32_t f) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i lo =
            blendHalfAvx2(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), f);
        __m256i hi =
            blendHalfAvx2(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), f);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

bool gAvx2Allowed = true;

bool useAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && gAvx2Allowed;
}
#endif

// Source-over of a run of pixels times f / 256, d = s * f + d * (255 - alpha of s * f) / 255,
// eight or four at a time where the vector unit allows; the same rounding as scale and over.
inline void overRun(uint32_t* d, const uint32_t* s, int n, uint32_t f = 256) {
    int i = 0;
#if defined(PT_BLIT_AVX2)
    if (useAvx2()) i = overRunAvx2(d, s, n, f);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255),
                  half = _mm_set1_epi16(128), fv = _mm_set1_epi16(int16_t(f));
    auto blendHalf = [&](__m128i sp, __m128i dp) {
        if (f != 256) sp = _mm_srli_epi16(_mm_mullo_epi16(sp, fv), 8);
        __m128i k = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xFF), 0xFF));
        __m128i m = _mm_add_epi16(_mm_mullo_epi16(dp, k), half);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8), sp);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = blendHalf(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        __m128i hi = blendHalf(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = over(d[i], f == 256 ? s[i] : scale(s[i], f));
}

// lerp(a[0], a[1], w), times f / 256, drawn over dst; exactly as lerp, scale and over do.
inline uint32_t lerpOver(const uint32_t* a, uint32_t w, uint32_t f, uint32_t dst) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i pair = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), zero);
    pair = _mm_mullo_epi16(pair, weightPair(w));
    __m128i sp = _mm_srli_epi16(_mm_add_epi16(pair, _mm_srli_si128(pair, 8)), 8);
    return scaleOver(sp, f, dst);
#else
    uint32_t sp = lerp(a[0], a[1], w);
    if (f != 256) sp = scale(sp, f);
    return over(dst, sp);
#endif
}

}  // namespace

void allowAvx2(bool allowed) {
#if defined(PT_BLIT_AVX2)
    gAvx2Allowed = allowed;
#else
    (void)allowed;
#endif
}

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

    // Unscaled: snapped to whole pixels (as classic bitmaps are), rows copied or blended.
    if (t.sx == 1 && t.sy == 1) {
        int ox = int(std::round(t.tx)), oy = int(std::round(t.ty));
        s = pixelsOf(Rect{double(ox), double(oy), double(src.width()), double(src.height())}, clip,
                     target);
        if (s.empty()) return;
        bool copy = f == 256 && src.isOpaque();
        for (int y = s.y0; y < s.y1; ++y) {
            const uint32_t* r = src.row(y - oy) + (s.x0 - ox);
            uint32_t* d = target.mutableRow(y) + s.x0;
            int n = s.x1 - s.x0;
            if (copy)
                std::memcpy(d, r, size_t(n) * 4);
            else
                overRun(d, r, n, f);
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
            int y0 = fy >> 16;
            uint32_t wy = uint32_t(fy & 0xFFFF) >> 8;
            bool rowsInside = y0 >= 0 && y0 + 1 < h;
            const uint32_t* r0 = rowsInside ? src.row(y0) : nullptr;
            const uint32_t* r1 = rowsInside ? src.row(y0 + 1) : nullptr;
            for (int x = s.x0; x < s.x1; ++x, fx += step) {
                int x0 = int(fx >> 16);
                if (rowsInside && x0 >= 0 && x0 + 1 < w) {
                    d[x] = sampleOver(r0, r1, x0, uint32_t(fx & 0xFFFF) >> 8, wy, f, d[x]);
                    continue;
                }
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
    // The inverse projection needs one reciprocal per pixel: with den = a*f - u*b,
    // lx = u*f/den and ly = v*a*f/(sy*den).
    const double kx = toSource.sx * pf * 65536.0, ky = toSource.sy * pa * pf / psy * 65536.0;
    const double ox = (toSource.tx - 0.5) * 65536.0, oy = (toSource.ty - 0.5) * 65536.0;
    // A turn about the vertical axis maps each target column to one source column: lx depends
    // on u alone and ly is linear in v with a slope of its column. So the division happens
    // once per column, and each pixel costs one multiply-add before it is sampled.
    struct Column {
        int32_t fx;    // source x, 16.16, of pixel centres
        double slope;  // source y (16.16) per unit of v
        bool visible;
    };
    // Scratch kept across calls (a turned card is drawn every frame of its turn): it only grows.
    thread_local std::vector<Column> columns;
    columns.resize(size_t(s.x1 - s.x0));
    for (int x = s.x0; x < s.x1; ++x) {
        Column& c = columns[size_t(x - s.x0)];
        double u = x + 0.5 - o.x;
        double den = pa * pf - u * pb;
        double r = std::abs(den) < 1e-9 ? 0.0 : 1.0 / den;
        double sxf = u * r * kx + ox;
        // Behind the viewer (depth = a*f*f/den must be > 0) or off the face's columns.
        c.visible = pa * r > 0 && sxf >= -65536.0 && sxf <= w * 65536.0;
        c.fx = c.visible ? floorToInt(sxf) : 0;
        c.slope = r * ky;
    }
    const double maxY = h * 65536.0;
    const uint32_t* px = src.pixels();
    // Each visible column's source pair, already blended across (the first half of the
    // bilinear sample), for source rows -1 to h + 1; rows and columns outside the picture
    // are transparent, so the face's edge blends softly with no case of its own. Built for a
    // strip of columns at a time, which keeps the buffer small and in cache.
    constexpr int kStrip = 32;
    const size_t span = size_t(h) + 3;
    thread_local std::vector<uint32_t> across;
    across.resize(kStrip * span);
    for (int sx0 = s.x0; sx0 < s.x1; sx0 += kStrip) {
        const int sx1 = std::min(s.x1, sx0 + kStrip);
        for (int x = sx0; x < sx1; ++x) {
            const Column& c = columns[size_t(x - s.x0)];
            if (!c.visible) continue;
            uint32_t* col = &across[size_t(x - sx0) * span];
            const int x0 = c.fx >> 16;
            const uint32_t wx = uint32_t(c.fx & 0xFFFF) >> 8;
            const bool left = x0 >= 0 && x0 < w, right = x0 + 1 >= 0 && x0 + 1 < w;
            col[0] = col[span - 2] = col[span - 1] = 0;
            for (int j = 0; j < h; ++j) {
                const uint32_t* r = px + size_t(j) * size_t(w);
                col[j + 1] = lerp(left ? r[x0] : 0u, right ? r[x0 + 1] : 0u, wx);
            }
        }
        for (int y = s.y0; y < s.y1; ++y) {
            double v = y + 0.5 - o.y;
            uint32_t* d = target.mutableRow(y);
            for (int x = sx0; x < sx1; ++x) {
                const Column& c = columns[size_t(x - s.x0)];
                if (!c.visible) continue;
                double syf = v * c.slope + oy;
                // Outside the face (with a pixel of soft edge): nothing to draw.
                if (syf < -65536.0 || syf > maxY) continue;
                int32_t fy = floorToInt(syf);
                const uint32_t* pair = &across[size_t(x - sx0) * span + size_t((fy >> 16) + 1)];
                d[x] = lerpOver(pair, uint32_t(fy & 0xFFFF) >> 8, f, d[x]);
            }
        }
    }
}

}  // namespace rt::blit
