// The program draws single tiles with render-tile, and the pictures match reference
// pictures that were looked at: a medium tile, a small tile and a drag tile in the radius
// colouring, and the large tile of phosphorus on a phone and on a tablet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/assets/Assets.h"
#include "tests/support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

using testprogram::differingShare;
using testprogram::HeadlessProgram;
using testprogram::Outcome;

TEST_F(HeadlessProgram, TilePicturesMatchTheirReferences) {
    struct Shot {
        const char* device;
        const char* tile;  // KIND PLACE COLORING
        const char* golden;
    };
    const Shot shots[] = {
        {"tablet-ios-2x", "medium 26 classification", "tile_medium_Fe_tablet-ios-2x.png"},
        {"phone-ios-2x", "small 1 radius", "tile_small_H_radius_phone-ios-2x.png"},
        {"phone-ios-2x", "drag 87 radius", "tile_drag_Fr_radius_phone-ios-2x.png"},
        {"phone-ios-2x", "large 15 classification", "tile_large_P_phone-ios-2x.png"},
        {"tablet-ios-2x", "large 15 classification", "tile_large_P_tablet-ios-2x.png"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.golden);
        fs::path written = dir / shot.golden;
        // A fresh data folder each time: the large tile shows the default unit, celsius.
        fs::remove_all(dir / "data");
        Outcome r = run("render-tile " + std::string(shot.tile) + " " + written.string() + "\n",
                        std::string("--device ") + shot.device);
        ASSERT_EQ(r.status, 0) << r.err;
        fs::path golden = fs::path(PT_SOURCE_DIR) / "tests/golden" / shot.golden;
        if (std::getenv("PT_UPDATE_GOLDEN"))
            fs::copy_file(written, golden, fs::copy_options::overwrite_existing);
        auto got = rt::Assets::decodePng(testfiles::readBytes(written));
        ASSERT_TRUE(got);
        auto want = rt::Assets::decodePng(testfiles::readBytes(golden));
        ASSERT_TRUE(want) << "no golden picture " << golden << " (PT_UPDATE_GOLDEN=1 writes it)";
        EXPECT_LT(differingShare(*got, *want), 0.002)
            << "compare " << written << " with " << golden;
    }
}

}  // namespace
