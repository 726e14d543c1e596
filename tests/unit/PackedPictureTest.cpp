// A packed picture must give back every pixel it was made from, wherever its runs begin and
// end, and draw over another picture (or over a copy of one) exactly as the blits would.
#include "runtime/display/PackedPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "runtime/render/Blit.h"

using rt::BitmapData;
using rt::PackedPicture;

namespace {

uint32_t noise(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed;
}

// A premultiplied pixel of alpha `a`.
uint32_t premultiplied(uint32_t a, uint32_t& seed) {
    const uint32_t c = a + 1;
    return a << 24 | (noise(seed) >> 8) % c << 16 | (noise(seed) >> 8) % c << 8 |
           (noise(seed) >> 8) % c;
}

BitmapData made(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    BitmapData picture(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.mutableRow(y)[x] = pixel(x, y);
    return picture;
}

bool samePixels(const BitmapData& a, const BitmapData& b) {
    const size_t bytes = size_t(a.width()) * size_t(a.height()) * 4;
    // An empty picture may hold no storage at all: memcmp must not see its null pointer.
    return a.width() == b.width() && a.height() == b.height() &&
           (bytes == 0 || std::memcmp(a.pixels(), b.pixels(), bytes) == 0);
}

struct Case {
    const char* what;
    int w, h;
    std::function<uint32_t(int, int)> pixel;
};

std::vector<Case> cases() {
    static uint32_t seed = 7;
    return {
        {"nothing", 0, 0, [](int, int) { return 0u; }},
        {"one pixel", 1, 1, [](int, int) { return 0xFF102030u; }},
        {"one colour", 9, 4, [](int, int) { return 0xFF00FF00u; }},
        {"no two alike", 7, 3, [](int, int) { return premultiplied(noise(seed) >> 24, seed); }},
        // Runs of two stay with their neighbours, runs of three are runs; both at a row's end
        // and running on into the next row, which begins a new piece.
        {"runs of two and three", 11, 5,
         [](int x, int y) { return 0xFF000000u | uint32_t((x + y) / (y % 2 ? 2 : 3)); }},
        {"clear around a translucent shape", 16, 6,
         [](int x, int y) {
             if (x < 3 || x > 12) return 0u;
             return x == 3 || x == 12 ? premultiplied(uint32_t(40 * y), seed) : 0xFFAA5500u;
         }},
    };
}

}  // namespace

TEST(PackedPicture, GivesBackEveryPixelAndDrawsOverAsTheBlitsDo) {
    uint32_t seed = 99;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const BitmapData original = made(c.w, c.h, c.pixel);
        const PackedPicture packed(original);
        EXPECT_EQ(packed.width(), c.w);
        EXPECT_EQ(packed.height(), c.h);
        EXPECT_TRUE(samePixels(*packed.unpack(), original));

        BitmapData beneath =
            made(c.w, c.h, [&](int, int) { return premultiplied(noise(seed) >> 24, seed); });
        BitmapData expected = beneath;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                expected.mutableRow(y)[x] = rt::blit::over(beneath.row(y)[x], original.row(y)[x]);
        // Drawn over a copy of what lies beneath, into a picture holding anything else.
        BitmapData target = made(c.w, c.h, [&](int, int) { return noise(seed); });
        ASSERT_TRUE(packed.drawOverCopyOf(beneath, target));
        EXPECT_TRUE(samePixels(target, expected));
        ASSERT_TRUE(packed.drawOver(beneath));
        EXPECT_TRUE(samePixels(beneath, expected));
    }
}

TEST(PackedPicture, AFlatPictureTakesAFractionOfItsPixelsAndDrawsOnlyOverItsOwnSize) {
    const BitmapData flat(200, 100, 0xFF336699);
    const PackedPicture packed(flat);
    EXPECT_LE(packed.bytes(), size_t(100 * 2 * 4)) << "one run a row";
    BitmapData other(100, 200, 0xFF000000);
    EXPECT_FALSE(packed.drawOver(other));
    EXPECT_EQ(other.getPixel32(0, 0), 0xFF000000u) << "nothing drawn";
    BitmapData same(200, 100, 0xFF000000);
    EXPECT_FALSE(packed.drawOverCopyOf(other, same));
    EXPECT_FALSE(packed.drawOverCopyOf(same, other));
    EXPECT_EQ(same.getPixel32(0, 0), 0xFF000000u) << "nothing drawn";
}
