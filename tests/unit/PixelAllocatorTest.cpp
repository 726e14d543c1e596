// Pictures around the size from which their pixels get a mapping of their own: every pixel up
// to the last is there, filled and writable, a copy is its own, and the memory of pictures
// dropped goes back to the system.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/PixelAllocator.h"

namespace {

struct Size {
    int width, height;
};

class PixelAllocatorSizes : public ::testing::TestWithParam<Size> {};

TEST_P(PixelAllocatorSizes, EveryPixelIsFilledWritableAndCopiedApart) {
    const auto [w, h] = GetParam();
    rt::BitmapData picture(w, h, 0xFF336699);
    const uint32_t filled = picture.pixels()[0];
    EXPECT_EQ(picture.getPixel32(0, 0), 0xFF336699u);
    EXPECT_EQ(picture.getPixel32(w - 1, h - 1), 0xFF336699u);
    // The last pixel of the last row, where a mapping cut a page short would fault.
    picture.mutableRow(h - 1)[w - 1] = 0x01020304u;
    picture.mutableRow(h / 2)[0] = 0x0A0B0C0Du;
    auto copy = picture.clone();
    copy->mutableRow(h - 1)[w - 1] = filled;
    EXPECT_EQ(copy->row(h / 2)[0], 0x0A0B0C0Du);
    EXPECT_EQ(picture.row(h - 1)[w - 1], 0x01020304u);
    EXPECT_EQ(copy->row(h - 1)[w - 1], filled);
}

// Under, at and over the size of an own mapping; one not a whole number of pages; a frame.
INSTANTIATE_TEST_SUITE_P(AroundTheOwnMappingSize, PixelAllocatorSizes,
                         ::testing::Values(Size{1024, 1023}, Size{1024, 1024}, Size{1000, 1049},
                                           Size{2048, 1536}));

#ifdef __linux__
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

TEST(PixelAllocator, DroppedLargePicturesGiveTheirMemoryBack) {
    constexpr int kSide = 1448;  // 8 MB a picture
    const long before = residentKiB();
    for (int i = 0; i < 12; ++i) {
        auto picture = std::make_unique<rt::BitmapData>(kSide, kSide, 0xFF000000u | unsigned(i));
        ASSERT_EQ(picture->getPixel32(kSide - 1, kSide - 1), 0xFF000000u | unsigned(i));
    }
    // Twelve pictures held on to would be 96 MB; one's worth of slack for the heap's own.
    EXPECT_LT(residentKiB() - before, 8 * 1024) << "KiB still resident";
}
#endif

}  // namespace
