// A recolouring draws the tiles on face pictures they share and makes the phone's drag
// images only when the marker shows them: every tile, and every drag image once shown, must
// hold exactly the pixels of one drawn alone in its colour, on every device (the art scale
// differs) and across colourings with symbols, dimmed texts and radius discs.
#include <gtest/gtest.h>

#include <string>

#include "runtime/display/Shape.h"
#include "runtime/render/Compositor.h"
#include "table/TableRecolor.h"
#include "tests/support/SharedModels.h"
#include "tests/support/TableScreen.h"
#include "tests/support/TileCases.h"
#include "tiles/App_BlockDrag.h"
#include "tiles/App_BlockMedium.h"
#include "tiles/App_BlockSmall.h"

using testtable::TableScreen;

namespace {

std::vector<rt::DevicePreset> screens() {
    std::vector<rt::DevicePreset> all = rt::DevicePreset::all();
    all.push_back({"2732x2048", {2048, 2732, 264, "iOS 2x tablet"}});
    return all;
}

TileColoring coloringOf(TableScreen& t) {
    const ModelApp& app = t.app();
    return {app.selectedClassification, app.selectedClassificationSlot, app.maxRadius};
}

::testing::AssertionResult samePixels(const rt::BitmapData& a, const rt::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure()
               << a.width() << "x" << a.height() << " against " << b.width() << "x" << b.height();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.row(y)[x] != b.row(y)[x])
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " differs: " << a.row(y)[x] << " against "
                       << b.row(y)[x];
    return ::testing::AssertionSuccess();
}

// The colour a tile was drawn in, read from its face's art name ("A_FAB478").
std::string colourOf(const std::vector<TileParts::Part>& parts) {
    return parts.at(0).name.substr(2);
}

template <class Tile>
void expectTilesDrawnAlone(TableScreen& t, const std::vector<rt::DisplayObjectPtr>& tiles) {
    const auto& rows = t.models.state().dataTable->ptData;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto* tile = dynamic_cast<const Tile*>(tiles[i].get());
        ASSERT_NE(tile, nullptr);
        Tile alone(tile->look, coloringOf(t), rows[i], colourOf(tile->drawnParts), tile->scaleTo);
        EXPECT_TRUE(samePixels(*tile->picture->bitmapData(), *alone.picture->bitmapData()))
            << "place " << i + 1;
    }
}

}  // namespace

// One screen recoloured again and again: a tile whose colour and dimming stay is not drawn
// again, and must still show what one drawn alone in the new colouring shows.
TEST(TableRecolor, everyTileHoldsThePixelsOfOneDrawnAloneOnEveryScreen) {
    for (const rt::DevicePreset& device : screens()) {
        for (int layout : {0, 1}) {
            TableScreen t(device, [&](Data_Users& u) { u.setEntry(Data_Users::LAYOUT, layout); });
            if (layout == 1 && !t.tablet()) break;  // a phone has the traditional table only
            for (const char* coloring : {"radius", "melting", "boiling", "ionization"}) {
                SCOPED_TRACE(device.name + " layout " + std::to_string(layout) + " " + coloring);
                t.colorBy(coloring);
                t.view().recolorPT();
                if (!t.tablet())
                    expectTilesDrawnAlone<App_BlockSmall>(t, t.view().blockArray);
                else if (layout == 0)
                    expectTilesDrawnAlone<App_BlockMedium>(t, t.view().blockArray);
                else
                    expectTilesDrawnAlone<App_BlockSmall>(t, t.view().blockArrayMini);
            }
        }
    }
}

// Drag images made long after the recolouring, in any order, still take their tile's
// colour (the colour scale answers a value it cannot place with the colour it gave last).
TEST(TableRecolor, aDragImageShownLaterIsTheOneOfItsTilesColouring) {
    for (const char* preset : {"phone-android", "phone-ios-2x"}) {
        for (const char* coloring : {"radius", "ionization"}) {
            SCOPED_TRACE(std::string(preset) + " " + coloring);
            TableScreen t(preset);
            t.colorBy(coloring);
            t.view().recolorPT();
            const TileColoring applied = coloringOf(t);
            t.colorBy("classification");  // chosen in the settings window, not yet applied
            for (int place : {103, 1, 26, 61}) {
                t.tapElement(place);
                t.wait(1000);
                ASSERT_EQ(t.app().selectedElementPlace, place);
                const auto& tile =
                    dynamic_cast<const App_BlockSmall&>(*t.view().blockArray[size_t(place - 1)]);
                App_BlockDrag alone(tile.look, applied, tile.myElementInfo,
                                    colourOf(tile.drawnParts), t.viewModel().scaleTo);
                ASSERT_TRUE(t.view().blockDrag->bitmapData()) << place;
                EXPECT_TRUE(samePixels(*t.view().blockDrag->bitmapData(),
                                       *alone.colorBlock()->bitmapData()))
                    << "place " << place;
            }
        }
    }
}

// A tile given the colour it already shows is drawn again all the same when anything else it
// shows changed: the dimming, the disc in place of the texts, the disc's measure.
template <class Tile>
void expectRedrawnWhenMoreThanTheColourChanges(const char* preset) {
    testmodels::SharedModels models(preset);
    const TileColoring melting = {"melting", Utility_PickColor::findColoring("melting")->slot, 0};
    const TileColoring electronegativity = {
        "electronegativity", Utility_PickColor::findColoring("electronegativity")->slot, 0};
    const int radiusSlot = Utility_PickColor::findColoring("radius")->slot;
    const TileColoring radius = {"radius", radiusSlot, 300},
                       widerRadius = {"radius", radiusSlot, 600};
    struct Case {
        const char* element;
        TileColoring from, to;
    };
    const Case cases[] = {
        {"He", melting, electronegativity},  // helium has no electronegativity: dimmed
        {"He", electronegativity, melting}, {"Fe", melting, radius}, {"Fe", radius, melting},
        {"Fe", radius, widerRadius},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(preset) + " " + c.element + " " + c.from.key + " to " + c.to.key);
        Tile tile(models.look(), c.from, testtiles::row(c.element), "E6E6E6", models.scaleTo());
        tile.changeColor(c.to, "E6E6E6");
        Tile alone(models.look(), c.to, testtiles::row(c.element), "E6E6E6", models.scaleTo());
        EXPECT_TRUE(samePixels(*tile.picture->bitmapData(), *alone.picture->bitmapData()));
    }
}

TEST(TableRecolor, aTileKeepingItsColourIsDrawnAgainWhenItsDimmingOrDiscChanges) {
    expectRedrawnWhenMoreThanTheColourChanges<App_BlockSmall>("phone-android");
    expectRedrawnWhenMoreThanTheColourChanges<App_BlockMedium>("tablet-ios-2x");
}

// The frame after a recolouring repaints only the rows of tiles of the table picture, which
// is drawn again only there: it must equal the whole screen painted anew, and the screen
// drawn in one pass (which starts from no cover), through several recolourings in a row, in
// both tablet layouts, on a phone and on the large tablet (whose legends are resampled, each
// once, and unpacked when shown again).
TEST(TableRecolor, theFrameAfterARecolouringEqualsTheScreenPaintedAnew) {
    struct Screen {
        rt::DevicePreset preset;
        int layout;
    };
    const rt::DevicePreset large{"2732x2048", {2048, 2732, 264, "iOS 2x tablet"}};
    const auto preset = [](const char* name) { return rt::DevicePreset::find(name).value(); };
    const Screen screens[] = {{preset("tablet-ios-2x"), 0},
                              {preset("tablet-ios-2x"), 1},
                              {preset("phone-android"), 0},
                              {preset("tablet-ios-1x"), 0},
                              {large, 0},
                              {large, 1}};
    for (const Screen& screen : screens) {
        const std::string name = screen.preset.name;
        const int layout = screen.layout;
        TableScreen t(screen.preset,
                      [&](Data_Users& u) { u.setEntry(Data_Users::LAYOUT, layout); });
        // Twice round: the second shows again legends no longer kept.
        for (const char* coloring : {"melting", "radius", "classification", "orbital", "melting",
                                     "radius", "classification", "orbital"}) {
            SCOPED_TRACE(name + " layout " + std::to_string(layout) + " " + coloring);
            t.colorBy(coloring);
            t.view().recolorPT();
            const rt::BitmapData& frame = t.backend.frame();
            rt::BitmapData anew(frame.width(), frame.height());
            rt::Compositor().render(t.backend.stage(), anew, true);
            EXPECT_TRUE(samePixels(frame, anew));
            rt::BitmapData inOnePass(frame.width(), frame.height(),
                                     0xFF000000u | t.backend.stage().color());
            inOnePass.draw(t.backend.stage());
            EXPECT_TRUE(samePixels(frame, inOnePass));
        }
    }
}

// Tiles gather into runs along a row where less than a tile's width lies between two, and
// runs of the same columns in rows just below one another into one area.
TEST(TableRecolor, tileAreasGatherNeighboursAlongRowsAndAlikeRunsDownThem) {
    struct Case {
        const char* what;
        std::vector<rt::Rect> tiles;
        std::vector<rt::Rect> areas;
    };
    const Case cases[] = {
        {"a row with one-pixel gaps",
         {{0, 0, 10, 10}, {11, 0, 10, 10}, {22, 0, 10, 10}},
         {{0, 0, 32, 10}}},
        {"a missing tile parts a row",
         {{0, 0, 10, 10}, {21, 0, 10, 10}},
         {{0, 0, 10, 10}, {21, 0, 10, 10}}},
        {"alike rows below one another",
         {{0, 0, 10, 10}, {11, 0, 10, 10}, {0, 11, 10, 10}, {11, 11, 10, 10}},
         {{0, 0, 21, 21}}},
        {"a wider row below stays apart",
         {{11, 0, 10, 10}, {0, 11, 10, 10}, {11, 11, 10, 10}},
         {{11, 0, 10, 10}, {0, 11, 21, 10}}},
        {"a row far below stays apart",
         {{0, 0, 10, 10}, {0, 25, 10, 10}},
         {{0, 0, 10, 10}, {0, 25, 10, 10}}},
        {"half pixels go outward, order does not count",
         {{11.5, 0, 10, 10}, {0, 0, 10.5, 10}},
         {{0, 0, 22, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<rt::DisplayObjectPtr> tiles;
        for (const rt::Rect& r : c.tiles) {
            auto tile = std::make_shared<rt::Shape>();
            tile->fillRect({0, 0, r.width, r.height}, 0xFF336699);
            tile->setPosition(r.x, r.y);
            tiles.push_back(tile);
        }
        EXPECT_EQ(TableRecolor::tileAreas(tiles), c.areas);
    }
}
