// The real program reaches the kit's demo views from a script with change-view, refuses
// names no view class goes by, and with --stats draws the overlay in the top-left corner
// and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/assets/Assets.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestFiles.h"

using nlohmann::json;
using testprogram::HeadlessProgram;
using testprogram::Outcome;

namespace {

class KitDemoProgram : public HeadlessProgram {
  protected:
    std::string at(const std::string& name) { return (dir / name).string(); }
    json dumpAt(const std::string& name) { return json::parse(testfiles::readBytes(dir / name)); }
    rt::BitmapDataPtr shot(const std::string& name) {
        return rt::Assets::decodePng(testfiles::readBytes(dir / name));
    }
};

TEST_F(KitDemoProgram, ChangeViewGoesForwardThroughTheRegistryAndWaitsForTheSwitch) {
    Outcome r = run("change-view View_KitDemo\ndump " + at("demo.json") +
                        "\nchange-view View_KitPage\ndump " + at("page.json") + "\n",
                    "--device phone-ios-2x");
    ASSERT_EQ(r.status, 0) << r.err;
    json demo = dumpAt("demo.json");
    EXPECT_EQ(demo["currentView"], "View_KitDemo");
    EXPECT_EQ(demo["animating"], false);
    ASSERT_EQ(demo["breadcrumb"].size(), 2u);
    EXPECT_EQ(demo["breadcrumb"][1], "View_KitDemo");
    json page = dumpAt("page.json");
    EXPECT_EQ(page["currentView"], "View_KitPage");
    EXPECT_EQ(page["breadcrumb"],
              json::array({demo["breadcrumb"][0], "View_KitDemo", "View_KitPage"}));
}

TEST_F(KitDemoProgram, ANameNoViewGoesByStopsTheScriptWithItsLine) {
    Outcome r = run("wait 100\nchange-view View_Nowhere\ndump " + at("never.json") + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(
        r.err.find("line 2: change-view: no view class is registered as com.mivo.View_Nowhere"),
        std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "never.json"));
}

TEST_F(KitDemoProgram, TheOverlayShowsOnlyWithStatsAndOnlyInTheTopLeftCorner) {
    for (const char* device : {"phone-ios-2x", "tablet-ios-2x"}) {
        SCOPED_TRACE(device);
        const std::string script =
            "change-view View_KitDemo\nwait 500\nscreenshot " + at("shot.png") + "\n";
        ASSERT_EQ(run(script, std::string("--device ") + device).status, 0);
        auto plain = shot("shot.png");
        ASSERT_EQ(run(script, std::string("--device ") + device + " --stats").status, 0);
        auto stats = shot("shot.png");
        ASSERT_TRUE(plain && stats);
        ASSERT_EQ(plain->width(), stats->width());
        // Where the two differ: a box from the corner, within a third of each side.
        int right = -1, bottom = -1;
        for (int y = 0; y < plain->height(); ++y)
            for (int x = 0; x < plain->width(); ++x)
                if (plain->getPixel32(x, y) != stats->getPixel32(x, y)) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GT(right, 20) << "the overlay is drawn";
        EXPECT_GT(bottom, 20);
        EXPECT_LT(right, plain->width() / 3);
        EXPECT_LT(bottom, plain->height() / 3);
    }
}

}  // namespace
