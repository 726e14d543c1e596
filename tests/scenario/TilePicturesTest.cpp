// The program draws single tiles with render-tile, and the pictures match reference
// pictures that were looked at: a medium tile, a small tile and a drag tile in the radius
// colouring, and the large tile of phosphorus on every device preset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/device/DevicePreset.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

using testprogram::HeadlessProgram;
using testprogram::Outcome;

TEST_F(HeadlessProgram, TilePicturesMatchTheirReferences) {
    struct Shot {
        std::string device;
        std::string tile;  // KIND PLACE COLORING
        std::string golden;
    };
    std::vector<Shot> shots = {
        {"tablet-ios-2x", "medium 26 classification", "tile_medium_Fe_tablet-ios-2x.png"},
        {"phone-ios-2x", "small 1 radius", "tile_small_H_radius_phone-ios-2x.png"},
        {"phone-ios-2x", "drag 87 radius", "tile_drag_Fr_radius_phone-ios-2x.png"},
    };
    // The large tile on every device: its scale, art and text sizes follow the device.
    for (const rt::DevicePreset& preset : rt::DevicePreset::all())
        shots.push_back(
            {preset.name, "large 15 classification", "tile_large_P_" + preset.name + ".png"});
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.golden);
        fs::path written = dir / shot.golden;
        fs::remove_all(dir / "data");
        Outcome r = run("render-tile " + shot.tile + " " + written.string() + "\n",
                        "--device " + shot.device);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(testgolden::matchesGolden(written, shot.golden));
    }
}

}  // namespace
