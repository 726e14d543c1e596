// The settled table screen of the real program against golden pictures that were looked at:
// the legend and the tile colours of every colouring on a phone and a tablet, and the group
// and period labels of both tablet layouts with a selection whose labels are drawn as
// brackets (group 8B over groups 8 to 10, group 3B over the f-block).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/store/LocalStore.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

using testprogram::Outcome;

class TableScreenPictures : public testprogram::HeadlessProgram {
  protected:
    // Starts with this settings record (the instructions already seen), lets the first
    // slide settle and compares the screen with the golden picture `golden`.
    void expectScreen(const std::string& device, int place, const std::string& coloring,
                      bool expanded, const std::string& golden) {
        SCOPED_TRACE(golden);
        fs::remove_all(dir / "data");
        rt::LocalStore::setDataDirectory((dir / "data").string());
        rt::LocalStore store("dataTable");
        rt::StoreValue::List record(23, rt::StoreValue(0));
        record[0] = place, record[1] = coloring, record[2] = "celsius",
        record[3] = expanded ? 1 : 0, record[4] = 1;
        store.set("dataTable", record);
        ASSERT_TRUE(store.save());
        const fs::path shot = dir / "shot.png";
        Outcome r = run("wait 4000\nscreenshot " + shot.string() + "\n",
                        "--keep-settings --device " + device);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(testgolden::matchesGolden(shot, golden));
    }
};

// One test per colouring: each runs the program twice, which takes a while under the
// sanitizers.
class ColoringPictures : public TableScreenPictures,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(ColoringPictures, ShowItsLegendAndTileColours) {
    const std::string coloring = GetParam();
    for (const char* device : {"phone-ios-2x", "tablet-android"})
        expectScreen(device, 15, coloring, false, "legend_" + coloring + "_" + device + ".png");
}

INSTANTIATE_TEST_SUITE_P(EveryColoring, ColoringPictures,
                         ::testing::Values("classification", "melting", "boiling", "orbital",
                                           "radius", "ion_radius", "electronegativity",
                                           "ionization"));

TEST_F(TableScreenPictures, BothTabletLayoutsShowTheirSideLabels) {
    expectScreen("tablet-ios-1x", 26, "classification", false,
                 "labels_traditional_Fe_tablet-ios-1x.png");
    expectScreen("tablet-ios-1x", 58, "classification", true,
                 "labels_expanded_Ce_tablet-ios-1x.png");
}

}  // namespace
