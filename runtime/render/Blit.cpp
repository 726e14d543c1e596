#include "runtime/render/Blit.h"

#include <algorithm>
#include <array>
#include <climits>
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

// Two pixels in 16-bit lanes, sp times f / 256 drawn over dp: what scale and over compute.
inline __m128i overPairs(__m128i sp, __m128i dp, uint32_t f) {
    if (f != 256) sp = _mm_srli_epi16(_mm_mullo_epi16(sp, _mm_set1_epi16(int16_t(f))), 8);
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255),
                                          _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xFF), 0xFF));
    __m128i m = _mm_add_epi16(_mm_mullo_epi16(dp, inverse), _mm_set1_epi16(128));
    return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8), sp);
}

// A sample in 16-bit lanes 0-3, times f / 256, drawn over dst.
inline uint32_t scaleOver(__m128i sp, uint32_t f, uint32_t dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst)), zero);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(overPairs(sp, d, f), zero)));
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
    const __m256i opaque = _mm256_set1_epi32(int32_t(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        // Clear pixels leave the target as it is, opaque ones at full opacity replace it: the
        // blend would compute exactly that.
        if (_mm256_testz_si256(sv, sv)) continue;
        if (f == 256 &&
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, opaque), opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);
            continue;
        }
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
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = overPairs(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), f);
        __m128i hi = overPairs(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), f);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = over(d[i], f == 256 ? s[i] : scale(s[i], f));
}

// Where each target column of a turned face samples its source (see drawTurned).
struct TurnColumns {
    std::vector<double> slope;             // source y (16.16) per unit of v
    std::vector<int32_t> x0;               // the left tap's source column
    std::vector<uint16_t> wx;              // the right tap's weight (of 256), once for each channel
    std::vector<uint8_t> visible, inside;  // the column shows the face; both taps in the picture
    std::array<double, 12> key{};          // what the columns were found for (NaN: nothing yet)
};

// Scratch kept across calls (a turned card is drawn every frame of its turn): it only grows.
TurnColumns& turnColumns(size_t n) {
    thread_local TurnColumns c;
    if (c.slope.size() != n) c.key.fill(std::nan(""));
    c.slope.resize(n);
    c.x0.resize(n);
    c.wx.resize(n * 4);
    c.visible.resize(n);
    c.inside.resize(n);
    return c;
}

struct TurnSource {
    const uint32_t* pixels;
    int w, h;
    uint32_t f;
    double oy;  // source y (16.16) where v is 0
};

// One pixel of a turned face, the bilinear sample drawn over dst. Taps outside the picture are
// transparent, so the face's edge blends softly with no case of its own.
inline void turnedPixel(const TurnSource& src, const TurnColumns& c, size_t i, double v,
                        uint32_t& dst) {
    if (!c.visible[i]) return;
    const double syf = v * c.slope[i] + src.oy;
    // Outside the face (with a pixel of soft edge): nothing to draw.
    if (syf < -65536.0 || syf > src.h * 65536.0) return;
    const int32_t fy = floorToInt(syf);
    const int x0 = c.x0[i], y0 = fy >> 16;
    const uint32_t wx = c.wx[i * 4], wy = uint32_t(fy & 0xFFFF) >> 8;
    if (c.inside[i] && y0 >= 0 && y0 + 1 < src.h) {
        const uint32_t* r0 = src.pixels + size_t(y0) * size_t(src.w);
        dst = sampleOver(r0, r0 + src.w, x0, wx, wy, src.f, dst);
        return;
    }
    uint32_t taps[4];
    for (int k = 0; k < 4; ++k) {
        const int tx = x0 + (k & 1), ty = y0 + (k >> 1);
        const bool in = tx >= 0 && tx < src.w && ty >= 0 && ty < src.h;
        taps[k] = in ? src.pixels[size_t(ty) * size_t(src.w) + size_t(tx)] : 0;
    }
    dst = sampleOver(taps, taps + 2, 0, wx, wy, src.f, dst);
}

#if defined(__SSE2__)
// a + (b - a) * wt / 256 in 16-bit lanes, as lerp computes it.
inline __m128i lerpLanes(__m128i a, __m128i b, __m128i wt) {
    const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), wt);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, wt)), 8);
}

// Four neighbouring pixels of a turned face at once, each exactly as turnedPixel draws it;
// false (and nothing drawn) unless all their taps lie inside the picture.
inline bool turnedFour(const TurnSource& src, const TurnColumns& c, size_t i, __m128d v,
                       uint32_t* d) {
    uint32_t inside;
    std::memcpy(&inside, &c.inside[i], 4);
    if (inside != 0x01010101u) return false;
    const __m128d oy = _mm_set1_pd(src.oy), zero = _mm_setzero_pd();
    const __m128d last = _mm_set1_pd((src.h - 1) * 65536.0);
    const __m128d s01 = _mm_add_pd(_mm_mul_pd(v, _mm_loadu_pd(&c.slope[i])), oy);
    const __m128d s23 = _mm_add_pd(_mm_mul_pd(v, _mm_loadu_pd(&c.slope[i + 2])), oy);
    // 0 <= y0 and y0 + 1 < h, in the source position itself.
    const int rows01 =
        _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(s01, zero), _mm_cmplt_pd(s01, last)));
    const int rows23 =
        _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(s23, zero), _mm_cmplt_pd(s23, last)));
    if ((rows01 & rows23) != 3) return false;
    // Not negative, so truncation is the floor.
    const __m128i fy = _mm_unpacklo_epi64(_mm_cvttpd_epi32(s01), _mm_cvttpd_epi32(s23));
    alignas(16) int32_t y0[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(y0), _mm_srai_epi32(fy, 16));
    __m128i top[4], bottom[4];
    for (size_t k = 0; k < 4; ++k) {
        const uint32_t* r0 = src.pixels + size_t(y0[k]) * size_t(src.w) + size_t(c.x0[i + k]);
        top[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0));
        bottom[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + src.w));
    }
    // The left taps of the four pixels in one register, the right taps in another.
    auto lefts = [](__m128i p01, __m128i p23, bool right) {
        const __m128 a = _mm_castsi128_ps(p01), b = _mm_castsi128_ps(p23);
        return _mm_castps_si128(right ? _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))
                                      : _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    };
    const __m128i t01 = _mm_unpacklo_epi64(top[0], top[1]),
                  t23 = _mm_unpacklo_epi64(top[2], top[3]);
    const __m128i b01 = _mm_unpacklo_epi64(bottom[0], bottom[1]),
                  b23 = _mm_unpacklo_epi64(bottom[2], bottom[3]);
    const __m128i tl = lefts(t01, t23, false), tr = lefts(t01, t23, true);
    const __m128i bl = lefts(b01, b23, false), br = lefts(b01, b23, true);
    const __m128i z = _mm_setzero_si128();
    const __m128i wx01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&c.wx[i * 4]));
    const __m128i wx23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&c.wx[i * 4 + 8]));
    __m128i wy = _mm_srli_epi32(_mm_and_si128(fy, _mm_set1_epi32(0xFFFF)), 8);
    wy = _mm_or_si128(wy, _mm_slli_epi32(wy, 16));
    const __m128i sp01 =
        lerpLanes(lerpLanes(_mm_unpacklo_epi8(tl, z), _mm_unpacklo_epi8(tr, z), wx01),
                  lerpLanes(_mm_unpacklo_epi8(bl, z), _mm_unpacklo_epi8(br, z), wx01),
                  _mm_unpacklo_epi32(wy, wy));
    const __m128i sp23 =
        lerpLanes(lerpLanes(_mm_unpackhi_epi8(tl, z), _mm_unpackhi_epi8(tr, z), wx23),
                  lerpLanes(_mm_unpackhi_epi8(bl, z), _mm_unpackhi_epi8(br, z), wx23),
                  _mm_unpackhi_epi32(wy, wy));
    if (src.f == 256) {
        // Opaque samples (all of a face but its edges) replace what is beneath.
        const __m128i sp = _mm_packus_epi16(sp01, sp23);
        const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alpha), alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), sp);
            return true;
        }
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i lo = overPairs(sp01, _mm_unpacklo_epi8(dv, z), src.f);
    const __m128i hi = overPairs(sp23, _mm_unpackhi_epi8(dv, z), src.f);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
    return true;
}
#endif

#if defined(PT_BLIT_AVX2)
__attribute__((target("avx2"))) inline __m256i lerpLanesAvx2(__m256i a, __m256i b, __m256i wt) {
    const __m256i g = _mm256_sub_epi16(_mm256_set1_epi16(256), wt);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, g), _mm256_mullo_epi16(b, wt)),
                             8);
}

// Which of four source positions (16.16) have both their tap rows inside the picture.
__attribute__((target("avx2"))) inline int rowsInsideAvx2(__m256d sy, double last) {
    return _mm256_movemask_pd(_mm256_and_pd(_mm256_cmp_pd(sy, _mm256_setzero_pd(), _CMP_GE_OQ),
                                            _mm256_cmp_pd(sy, _mm256_set1_pd(last), _CMP_LT_OQ)));
}

// The tap pairs of pixels k and k + 1 in the low half, of k + 4 and k + 5 in the high half.
__attribute__((target("avx2"))) inline __m256 pairsAvx2(const __m128i* p, size_t k) {
    return _mm256_castsi256_ps(_mm256_set_m128i(_mm_unpacklo_epi64(p[k + 4], p[k + 5]),
                                                _mm_unpacklo_epi64(p[k], p[k + 1])));
}

// The left (or right) taps of four pixels from their pairs, in each half.
__attribute__((target("avx2"))) inline __m256i tapsAvx2(__m256 p01, __m256 p23, bool right) {
    return _mm256_castps_si256(right ? _mm256_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1))
                                     : _mm256_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0)));
}

// The horizontal weights of pixels k and k + 1 in the low half, of k + 4 and k + 5 in the high.
__attribute__((target("avx2"))) inline __m256i weightsAvx2(const uint16_t* wx, size_t k) {
    return _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(wx + (k + 4) * 4)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(wx + k * 4)));
}

// Eight neighbouring pixels as turnedFour draws four: pixels 0-3 in the low half of each
// register and 4-7 in the high half, where AVX2 works lane by lane as SSE2 does.
__attribute__((target("avx2"))) bool turnedEightAvx2(const TurnSource& src, const TurnColumns& c,
                                                     size_t i, double v, uint32_t* d) {
    uint64_t inside;
    std::memcpy(&inside, &c.inside[i], 8);
    if (inside != 0x0101010101010101ull) return false;
    const __m256d vv = _mm256_set1_pd(v), oy = _mm256_set1_pd(src.oy);
    const __m256d s0 = _mm256_add_pd(_mm256_mul_pd(vv, _mm256_loadu_pd(&c.slope[i])), oy);
    const __m256d s1 = _mm256_add_pd(_mm256_mul_pd(vv, _mm256_loadu_pd(&c.slope[i + 4])), oy);
    const double last = (src.h - 1) * 65536.0;
    if ((rowsInsideAvx2(s0, last) & rowsInsideAvx2(s1, last)) != 15) return false;
    const __m256i fy = _mm256_set_m128i(_mm256_cvttpd_epi32(s1), _mm256_cvttpd_epi32(s0));
    // Where each pixel's top-left tap lies (the picture has fewer than 2^31 pixels).
    alignas(32) int32_t at[8];
    _mm256_store_si256(
        reinterpret_cast<__m256i*>(at),
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(fy, 16), _mm256_set1_epi32(src.w)),
                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&c.x0[i]))));
    const uint32_t* below = src.pixels + src.w;
    __m128i top[8], bottom[8];
    for (size_t k = 0; k < 8; ++k) {
        top[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src.pixels + at[k]));
        bottom[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(below + at[k]));
    }
    const __m256 t01 = pairsAvx2(top, 0), t23 = pairsAvx2(top, 2);
    const __m256 b01 = pairsAvx2(bottom, 0), b23 = pairsAvx2(bottom, 2);
    const __m256i tl = tapsAvx2(t01, t23, false), tr = tapsAvx2(t01, t23, true);
    const __m256i bl = tapsAvx2(b01, b23, false), br = tapsAvx2(b01, b23, true);
    const __m256i wxLow = weightsAvx2(&c.wx[i * 4], 0), wxHigh = weightsAvx2(&c.wx[i * 4], 2);
    __m256i wy = _mm256_srli_epi32(_mm256_and_si256(fy, _mm256_set1_epi32(0xFFFF)), 8);
    wy = _mm256_or_si256(wy, _mm256_slli_epi32(wy, 16));
    const __m256i z = _mm256_setzero_si256();
    const __m256i spLow = lerpLanesAvx2(
        lerpLanesAvx2(_mm256_unpacklo_epi8(tl, z), _mm256_unpacklo_epi8(tr, z), wxLow),
        lerpLanesAvx2(_mm256_unpacklo_epi8(bl, z), _mm256_unpacklo_epi8(br, z), wxLow),
        _mm256_unpacklo_epi32(wy, wy));
    const __m256i spHigh = lerpLanesAvx2(
        lerpLanesAvx2(_mm256_unpackhi_epi8(tl, z), _mm256_unpackhi_epi8(tr, z), wxHigh),
        lerpLanesAvx2(_mm256_unpackhi_epi8(bl, z), _mm256_unpackhi_epi8(br, z), wxHigh),
        _mm256_unpackhi_epi32(wy, wy));
    if (src.f == 256) {
        // Opaque samples (all of a face but its edges) replace what is beneath.
        const __m256i sp = _mm256_packus_epi16(spLow, spHigh);
        const __m256i alpha = _mm256_set1_epi32(int32_t(0xFF000000u));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alpha), alpha)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), sp);
            return true;
        }
    }
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    const __m256i lo = blendHalfAvx2(spLow, _mm256_unpacklo_epi8(dv, z), src.f);
    const __m256i hi = blendHalfAvx2(spHigh, _mm256_unpackhi_epi8(dv, z), src.f);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_packus_epi16(lo, hi));
    return true;
}
#endif

bool gVectorsAllowed = true;

// A row of a turned face, v its distance below the projection's origin: eight or four pixels
// at a time inside the face where the vector unit allows, one by one at its edges.
void turnedRow(const TurnSource& src, const TurnColumns& c, double v, uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    if (gVectorsAllowed) {
#if defined(PT_BLIT_AVX2)
        // The wide loop finds its taps with 32-bit offsets.
        const bool avx2 = useAvx2() && size_t(src.w) * size_t(src.h) <= size_t(INT32_MAX);
#endif
        const __m128d vv = _mm_set1_pd(v);
        while (i + 4 <= n) {
#if defined(PT_BLIT_AVX2)
            if (avx2 && i + 8 <= n && turnedEightAvx2(src, c, size_t(i), v, d + i)) {
                i += 8;
                continue;
            }
#endif
            if (!turnedFour(src, c, size_t(i), vv, d + i))
                for (int k = i; k < i + 4; ++k) turnedPixel(src, c, size_t(k), v, d[k]);
            i += 4;
        }
    }
#endif
    for (; i < n; ++i) turnedPixel(src, c, size_t(i), v, d[i]);
}

// Fills `c` with `n` target columns from `firstX`, `step` apart, sampling `src` mapped by
// `toSource`, and gives the source as turnedRow takes it.
TurnSource turnColumnsOf(TurnColumns& c, const BitmapData& src, const TurnProjection& proj,
                         const Transform2& toSource, int firstX, int step, int n, uint32_t f) {
    const Point o = proj.origin();
    const double pa = proj.a(), pb = proj.b(), pf = proj.focal();
    const int w = src.width();
    const double oy = (toSource.ty - 0.5) * 65536.0;
    // A frame paints in bands of rows, each of which draws the face again over the same columns.
    const std::array<double, 12> key{
        pa,          pb,          pf,        proj.sy(),      o.x,          toSource.sx,
        toSource.sy, toSource.tx, double(w), double(firstX), double(step), double(n)};
    if (c.key == key) return {src.pixels(), w, src.height(), f, oy};
    c.key = key;
    // The inverse projection needs one reciprocal per pixel: with den = a*f - u*b,
    // lx = u*f/den and ly = v*a*f/(sy*den).
    const double kx = toSource.sx * pf * 65536.0, ky = toSource.sy * pa * pf / proj.sy() * 65536.0;
    const double ox = (toSource.tx - 0.5) * 65536.0;
    // A turn about the vertical axis maps each target column to one source column: lx depends
    // on u alone and ly is linear in v with a slope of its column. So the division happens
    // once per column, and each pixel costs one multiply-add before it is sampled.
    for (int k = 0; k < n; ++k) {
        const size_t i = size_t(k);
        double u = firstX + k * step + 0.5 - o.x;
        double den = pa * pf - u * pb;
        double r = std::abs(den) < 1e-9 ? 0.0 : 1.0 / den;
        double sxf = u * r * kx + ox;
        // Behind the viewer (depth = a*f*f/den must be > 0) or off the face's columns.
        bool visible = pa * r > 0 && sxf >= -65536.0 && sxf <= w * 65536.0;
        int32_t fx = visible ? floorToInt(sxf) : 0;
        c.slope[i] = r * ky;
        c.x0[i] = fx >> 16;
        c.visible[i] = visible;
        // Both of the column's taps inside the picture: no edge to blend with transparency.
        c.inside[i] = visible && c.x0[i] >= 0 && c.x0[i] + 1 < w;
        std::fill_n(&c.wx[i * 4], 4, uint16_t(uint32_t(fx & 0xFFFF) >> 8));
    }
    return {src.pixels(), w, src.height(), f, oy};
}

// The rounded-up mean of two pixels, channel by channel (what _mm_avg_epu8 computes).
inline uint32_t mean(uint32_t a, uint32_t b) {
    return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

// d = the mean of a and b, pixel by pixel.
void meanRun(uint32_t* d, const uint32_t* a, const uint32_t* b, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const __m128i av = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i bv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_avg_epu8(av, bv));
    }
#endif
    for (; i < n; ++i) d[i] = mean(a[i], b[i]);
}

// Doubles a row of n + 1 samples into 2n + 1 pixels: d[2k] = g[k], d[2k + 1] the mean of
// g[k] and g[k + 1].
void widenRun(uint32_t* d, const uint32_t* g, size_t n) {
    size_t k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + k + 1));
        const __m128i between = _mm_avg_epu8(here, next);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * k), _mm_unpacklo_epi32(here, between));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * k + 4),
                         _mm_unpackhi_epi32(here, between));
    }
#endif
    for (; k < n; ++k) {
        d[2 * k] = g[k];
        d[2 * k + 1] = mean(g[k], g[k + 1]);
    }
    d[2 * n] = g[n];
}

// The turned face drawn from its half-size picture over the span `s` of the face's pixels
// `whole`: samples on the grid of every other column and row from whole's first pixel, so that
// a face drawn clip by clip comes out as one drawn at once, and the pixels between them the
// means of their neighbours on the grid.
void drawTurnedCoarse(BitmapData& target, const PixelSpan& s, const PixelSpan& whole,
                      const BitmapData& coarse, const TurnProjection& proj,
                      const Transform2& toCoarse, uint32_t f) {
    // The grid's columns and rows that s needs: its pixels lie on them or between two.
    const int col0 = (s.x0 - whole.x0) >> 1, cols = ((s.x1 - whole.x0) >> 1) - col0 + 1;
    const int row0 = (s.y0 - whole.y0) >> 1;
    TurnColumns& c = turnColumns(size_t(cols));
    // The samples themselves, blended over transparency at full opacity.
    const TurnSource grid =
        turnColumnsOf(c, coarse, proj, toCoarse, whole.x0 + 2 * col0, 2, cols, 256);
    thread_local std::vector<uint32_t> scratch;
    const size_t stride = size_t(cols) * 2 + 1;
    scratch.resize(stride * 4);
    uint32_t *upper = scratch.data(), *lower = upper + stride, *between = lower + stride,
             *line = between + stride;
    int upperRow = -1, lowerRow = -1;
    auto sample = [&](int row, uint32_t* into) {
        std::fill_n(into, cols, 0u);
        const double v = whole.y0 + 2 * (row0 + row) + 0.5 - proj.origin().y;
        turnedRow(grid, c, v, into, cols);
    };
    const int skip = (s.x0 - whole.x0) & 1;
    for (int y = s.y0; y < s.y1; ++y) {
        const int j = y - whole.y0, row = (j >> 1) - row0;
        if (upperRow != row) {
            if (lowerRow == row)
                std::swap(upper, lower);
            else
                sample(row, upper);
            upperRow = row;
            lowerRow = -1;
        }
        const uint32_t* samples = upper;
        if (j & 1) {
            if (lowerRow != row + 1) sample(row + 1, lower);
            lowerRow = row + 1;
            meanRun(between, upper, lower, cols);
            samples = between;
        }
        widenRun(line, samples, size_t(cols) - 1);
        overRun(target.mutableRow(y) + s.x0, line + skip, s.x1 - s.x0, f);
    }
}

}  // namespace

void allowVectors(bool allowed) {
    gVectorsAllowed = allowed;
}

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

namespace {

// Where each target column of a scaled picture samples it, the same for every row of one
// drawing: the left tap's column and the right tap's weight (of 256, once for each channel).
struct ScaledColumns {
    std::vector<int32_t> x0;
    std::vector<uint16_t> wx;
};

// Scratch kept across calls: it only grows.
ScaledColumns& scaledColumns(size_t n) {
    thread_local ScaledColumns c;
    c.x0.resize(n);
    c.wx.resize(n * 4);
    return c;
}

#if defined(__SSE2__)
// Four neighbouring pixels of a scaled row whose taps all lie inside the picture, each exactly
// as sampleOver draws it.
inline void scaledFour(const uint32_t* r0, const uint32_t* r1, const int32_t* x0,
                       const uint16_t* wx, __m128i wy, uint32_t f, uint32_t* d) {
    __m128i top[4], bottom[4];
    for (size_t k = 0; k < 4; ++k) {
        top[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x0[k]));
        bottom[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x0[k]));
    }
    // The left taps of the four pixels in one register, the right taps in another.
    auto taps = [](const __m128i* p, bool right) {
        const __m128 a = _mm_castsi128_ps(_mm_unpacklo_epi64(p[0], p[1]));
        const __m128 b = _mm_castsi128_ps(_mm_unpacklo_epi64(p[2], p[3]));
        return _mm_castps_si128(right ? _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))
                                      : _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    };
    const __m128i tl = taps(top, false), tr = taps(top, true);
    const __m128i bl = taps(bottom, false), br = taps(bottom, true);
    const __m128i z = _mm_setzero_si128();
    const __m128i wx01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wx));
    const __m128i wx23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wx + 8));
    const __m128i sp01 =
        lerpLanes(lerpLanes(_mm_unpacklo_epi8(tl, z), _mm_unpacklo_epi8(tr, z), wx01),
                  lerpLanes(_mm_unpacklo_epi8(bl, z), _mm_unpacklo_epi8(br, z), wx01), wy);
    const __m128i sp23 =
        lerpLanes(lerpLanes(_mm_unpackhi_epi8(tl, z), _mm_unpackhi_epi8(tr, z), wx23),
                  lerpLanes(_mm_unpackhi_epi8(bl, z), _mm_unpackhi_epi8(br, z), wx23), wy);
    if (f == 256) {
        // Opaque samples replace what is beneath.
        const __m128i sp = _mm_packus_epi16(sp01, sp23);
        const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alpha), alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), sp);
            return;
        }
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i lo = overPairs(sp01, _mm_unpacklo_epi8(dv, z), f);
    const __m128i hi = overPairs(sp23, _mm_unpackhi_epi8(dv, z), f);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
#endif

}  // namespace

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
    // Smoothed: every row samples the same source columns.
    const int64_t fx0 = int64_t(std::floor(((s.x0 + 0.5 - t.tx) * isx - 0.5) * 65536.0));
    const int64_t step = int64_t(std::llround(isx * 65536.0));
    ScaledColumns& c = scaledColumns(smooth ? size_t(s.x1 - s.x0) : 0);
    for (size_t i = 0; i < c.x0.size(); ++i) {
        const int64_t fx = fx0 + int64_t(i) * step;
        c.x0[i] = int32_t(fx >> 16);
        std::fill_n(&c.wx[i * 4], 4, uint16_t(uint32_t(fx & 0xFFFF) >> 8));
    }
    auto inside = [&](size_t i) { return c.x0[i] >= 0 && c.x0[i] + 1 < w; };
    for (int y = s.y0; y < s.y1; ++y) {
        double syc = (y + 0.5 - t.ty) * isy;
        uint32_t* d = target.mutableRow(y);
        if (smooth) {
            int32_t fy = int32_t(std::floor((syc - 0.5) * 65536.0));
            int y0 = fy >> 16;
            uint32_t wy = uint32_t(fy & 0xFFFF) >> 8;
            bool rowsInside = y0 >= 0 && y0 + 1 < h;
            const uint32_t* r0 = rowsInside ? src.row(y0) : nullptr;
            const uint32_t* r1 = rowsInside ? src.row(y0 + 1) : nullptr;
            auto pixel = [&](int x) {
                const size_t i = size_t(x - s.x0);
                if (rowsInside && inside(i)) {
                    d[x] = sampleOver(r0, r1, c.x0[i], c.wx[i * 4], wy, f, d[x]);
                    return;
                }
                uint32_t sp = sampleBilinear(src, int32_t(fx0 + int64_t(i) * step), fy);
                if (f != 256) sp = scale(sp, f);
                d[x] = over(d[x], sp);
            };
            int x = s.x0;
#if defined(__SSE2__)
            if (rowsInside && gVectorsAllowed) {
                const __m128i wyv = _mm_set1_epi16(int16_t(wy));
                for (; x + 4 <= s.x1; x += 4) {
                    const size_t i = size_t(x - s.x0);
                    if (inside(i) && inside(i + 1) && inside(i + 2) && inside(i + 3))
                        scaledFour(r0, r1, &c.x0[i], &c.wx[i * 4], wyv, f, d + x);
                    else
                        for (int k = x; k < x + 4; ++k) pixel(k);
                }
            }
#endif
            for (; x < s.x1; ++x) pixel(x);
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
                const TurnProjection& proj, const Transform2& toSource, double alpha,
                const BitmapData* coarse) {
    uint32_t f = alpha256(alpha);
    if (f == 0 || src.width() == 0 || src.height() == 0 || proj.sy() == 0) return;
    // The face's extent in the object's space, projected: the pixels to visit.
    Point a = toSource.applyInverse(Point{0, 0});
    Point b = toSource.applyInverse(Point{double(src.width()), double(src.height())});
    Rect local{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const Rect face = proj.project(local);
    PixelSpan s = pixelsOf(face, clip, target);
    if (s.empty()) return;
    // Turned further than 60 degrees, the face is foreshortened to less than half its width,
    // too far for half the samples across to resolve its detail; it is narrow then, and
    // cheap to draw in full.
    const bool resolved = std::abs(proj.a()) >= 0.5 * std::hypot(proj.a(), proj.b());
    if (coarse && resolved && coarse->width() > 0 && coarse->height() > 0) {
        // The half-size picture's pixels are the full one's halved.
        const Transform2 toCoarse{toSource.sx / 2, toSource.sy / 2, toSource.tx / 2,
                                  toSource.ty / 2};
        drawTurnedCoarse(target, s, pixelsOf(face, target.rect(), target), *coarse, proj, toCoarse,
                         f);
        return;
    }
    const int n = s.x1 - s.x0;
    TurnColumns& c = turnColumns(size_t(n));
    const TurnSource turned = turnColumnsOf(c, src, proj, toSource, s.x0, 1, n, f);
    const double originY = proj.origin().y;
    for (int y = s.y0; y < s.y1; ++y)
        turnedRow(turned, c, y + 0.5 - originY, target.mutableRow(y) + s.x0, n);
}

std::shared_ptr<BitmapData> halfSize(const BitmapData& src) {
    const int w = src.width(), h = src.height();
    auto half = std::make_shared<BitmapData>((w + 1) / 2, (h + 1) / 2);
    auto at = [&](int x, int y) { return x < w && y < h ? src.row(y)[x] : 0u; };
    for (int y = 0; y < half->height(); ++y) {
        uint32_t* d = half->mutableRow(y);
        for (int x = 0; x < half->width(); ++x) {
            const uint32_t taps[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                      at(2 * x + 1, 2 * y + 1)};
            // Two channels a word, ten bits each suffice for four of them and the rounding.
            uint32_t rb = 0x00020002u, ag = 0x00020002u;
            for (uint32_t t : taps) {
                rb += t & 0x00FF00FFu;
                ag += (t >> 8) & 0x00FF00FFu;
            }
            d[x] = ((rb >> 2) & 0x00FF00FFu) | (((ag >> 2) & 0x00FF00FFu) << 8);
        }
    }
    half->markChanged();
    return half;
}

}  // namespace rt::blit
