// The small tile: face colour, symbol style and opacity per colouring, the symbol's scale per
// device, the radius disc, the blank place, and recolouring into the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/support/SharedModels.h"
#include "tests/support/TileCases.h"
#include "tiles/App_BlockSmall.h"

namespace {

using testtiles::colorOf;
using testtiles::described;

TEST(App_BlockSmall, FaceSymbolAndDimmingPerColouring) {
    struct Case {
        const char* element;
        const char* coloring;
        const char* expected;  // the symbol is plain text, without markup
    };
    const Case cases[] = {
        {"H", "classification", "A_F0F0F0 A_symbolRed:H@1"},
        {"He", "electronegativity", "A_F0F0F0 A_symbolRed:He@0.4"},
        {"He", "ionization", "A_F55F5F A_symbolRed:He@1"},
        {"Br", "melting", "A_D5ECEE A_symbolBlue:Br@1"},
        {"P", "orbital", "A_C3DCE6 A_symbolBlack:P@1"},
        {"Tc", "ion_radius", "A_F0F0F0 A_symbolGreen:Tc@0.4"},
        {"Fr", "boiling", "A_F0F0F0 A_symbolBlack:Fr@0.4"},
        {"Fl", "classification", "A_E6E6E6 A_symbolGreen:Fl@1"},
        {"Rf", "melting", "A_F0F0F0 A_symbolGreen:Rf@0.4"},
        {"blank", "classification", "A_FFFFFF"},
        {"blank", "melting", "A_FFFFFF"},
        {"blank", "radius", "A_FFFFFF"},
        {"Rf", "radius", "A_F0F0F0"},
        {"Fr", "radius", "A_E6E6E6 radiusFull"},
    };
    testmodels::SharedModels models("phone-ios-2x");
    for (const Case& c : cases) {
        models.colorBy(c.coloring);
        const Data_Table::Row& row = testtiles::row(c.element);
        App_BlockSmall tile(models.look(), models.coloring(), row, colorOf(row, c.coloring),
                            1.1 * models.scaleTo());
        EXPECT_EQ(described(tile.drawnParts), c.expected) << c.element << " " << c.coloring;
        if (tile.drawnParts.size() > 1 && tile.drawnParts[1].name != "radiusFull") {
            EXPECT_EQ(tile.labelColor, tile.drawnParts[1].name);
        }
    }
}

TEST(App_BlockSmall, TheBlankPlaceIsWhiteWhateverColourIsPassed) {
    testmodels::SharedModels models("tablet-ios-2x");
    models.colorBy("classification");
    App_BlockSmall tile(models.look(), models.coloring(), testtiles::row("blank"), "FAB478",
                        models.scaleTo());
    EXPECT_EQ(described(tile.drawnParts, false), "A_FFFFFF");
}

TEST(App_BlockSmall, TheSymbolScaleFollowsTheDevice) {
    struct Case {
        const char* device;
        double passed;  // over scaleTo, as the table screen passes it
        double symbol;  // over scaleTo
    };
    const Case cases[] = {
        {"phone-ios-2x", 1.1, 0.99},  {"phone-ios-1x", 1.1, 0.99},  {"phone-android", 1, 0.9},
        {"tablet-ios-2x", 1.1, 0.99}, {"tablet-ios-1x", 1.1, 0.99}, {"tablet-android", 1.1, 0.77},
    };
    testmodels::SharedModels models;
    for (const Case& c : cases) {
        models.use(c.device);
        models.colorBy("classification");
        App_BlockSmall tile(models.look(), models.coloring(), testtiles::row("P"), "FAC3D2",
                            c.passed * models.scaleTo());
        ASSERT_EQ(tile.drawnParts.size(), 2u) << c.device;
        EXPECT_NEAR(tile.drawnParts[1].scale, c.symbol * models.scaleTo(), 1e-12) << c.device;
        // The face ignores the passed scale: the art size at scaleTo.
        double faceWidth = models.assets().image("A_FAC3D2")->width() * models.scaleTo();
        EXPECT_NEAR(tile.drawnParts[0].bounds.width, faceWidth, 1e-9) << c.device;
    }
}

TEST(App_BlockSmall, TheTileIsAsLargeAsItsFaceEvenWhenTheSymbolsBoxIsWider) {
    // The table lays its grid out from the tiles' widths: "Uup" must not widen its tile.
    testmodels::SharedModels models;
    for (const char* device : {"phone-ios-1x", "phone-ios-2x", "phone-android", "tablet-ios-2x"}) {
        models.use(device);
        models.colorBy("classification");
        double passed = (models.device().appOS == "iOS" ? 1.1 : 1) * models.scaleTo();
        App_BlockSmall hydrogen(models.look(), models.coloring(), testtiles::row("H"), "F0F0F0",
                                passed);
        App_BlockSmall ununpentium(models.look(), models.coloring(), testtiles::row("Uup"),
                                   "E6E6E6", passed);
        EXPECT_GT(ununpentium.drawnParts[1].bounds.width, ununpentium.drawnParts[0].bounds.width)
            << device;
        EXPECT_EQ(ununpentium.width(), hydrogen.width()) << device;
        EXPECT_EQ(ununpentium.height(), hydrogen.height()) << device;
        EXPECT_EQ(hydrogen.width(), std::ceil(hydrogen.drawnParts[0].bounds.width)) << device;
    }
}

TEST(App_BlockSmall, TheRadiusDiscFollowsTheAtomicRadius) {
    testmodels::SharedModels models("tablet-ios-1x");
    models.colorBy("radius");
    for (const char* element : {"Fr", "H", "He"}) {
        const Data_Table::Row& row = testtiles::row(element);
        App_BlockSmall tile(models.look(), models.coloring(), row, "E6E6E6",
                            1.1 * models.scaleTo());
        ASSERT_EQ(tile.drawnParts.size(), 2u) << element;
        const rt::Rect face = tile.drawnParts[0].bounds;
        const rt::Rect disc = tile.drawnParts[1].bounds;
        double across = 0.9 * face.width * row[Data_Table::atomicRadius].number() / 298.6;
        EXPECT_NEAR(disc.width, across, 1e-9) << element;
        EXPECT_NEAR(disc.height, across, 1e-9)
            << element << ": a circle on a face that is not square";
        EXPECT_NEAR(disc.x + disc.width / 2, face.width / 2, 1e-9) << element;
        EXPECT_NEAR(disc.y + disc.height / 2, face.height / 2, 1e-9) << element;
    }
}

TEST(App_BlockSmall, RecolouringDrawsExactlyTheNewCompositionIntoTheSamePicture) {
    testmodels::SharedModels models("phone-ios-2x");
    const Data_Table::Row& francium = testtiles::row("Fr");
    models.colorBy("radius");
    App_BlockSmall tile(models.look(), models.coloring(), francium, "E6E6E6", 1.1);
    rt::BitmapDataPtr picture = tile.picture->bitmapData();
    double width = tile.width(), height = tile.height();

    models.colorBy("classification");
    tile.changeColor(models.coloring(), "FAB478");
    App_BlockSmall fresh(models.look(), models.coloring(), francium, "FAB478", 1.1);
    EXPECT_EQ(tile.picture->bitmapData(), picture);
    EXPECT_EQ(tile.width(), width);
    EXPECT_EQ(tile.height(), height);
    EXPECT_EQ(described(tile.drawnParts, false), "A_FAB478 A_symbolBlack");
    ASSERT_EQ(picture->width(), fresh.picture->bitmapData()->width());
    ASSERT_EQ(picture->height(), fresh.picture->bitmapData()->height());
    EXPECT_EQ(std::memcmp(picture->pixels(), fresh.picture->bitmapData()->pixels(),
                          size_t(picture->width()) * size_t(picture->height()) * 4),
              0)
        << "nothing of the disc remains";
}

TEST(App_BlockSmall, EveryElementInEveryColouringOnAPhoneAndATablet) {
    // The rules of the tile, checked over the whole table: the face's colour, the symbol
    // unless blank or radius-coloured, dimmed exactly where the colouring's value is
    // missing, a disc exactly in the radius colouring for rows with a radius, and one
    // picture size for the whole grid.
    static const Data_Table table;
    testmodels::SharedModels models;
    for (const char* device : {"phone-ios-2x", "tablet-android"}) {
        models.use(device);
        const double passed = 1.1 * models.scaleTo();
        for (const auto& coloring : Utility_PickColor::colorings()) {
            models.colorBy(coloring.key);
            int width = -1, height = -1;
            for (int place = 1; place <= Data_Table::kPlaces; ++place) {
                const Data_Table::Row& row = table.row(place);
                SCOPED_TRACE(std::string(device) + " " + coloring.key + " place " +
                             std::to_string(place));
                const std::string color = colorOf(row, coloring.key);
                ASSERT_FALSE(color.empty());
                App_BlockSmall tile(models.look(), models.coloring(), row, color, passed);
                const bool blank = place == Data_Table::kBlankPlace;
                const bool radius = std::string(coloring.key) == "radius";
                const auto& parts = tile.drawnParts;
                ASSERT_FALSE(parts.empty());
                EXPECT_EQ(parts[0].name, "A_" + (blank ? std::string("FFFFFF") : color));
                size_t expected = 1;
                if (!blank && !radius) {
                    ++expected;
                    ASSERT_GE(parts.size(), 2u);
                    EXPECT_EQ(parts[1].text, row[Data_Table::symbol].text());
                    EXPECT_EQ(parts[1].alpha, row[size_t(coloring.slot)].isMissing() ? 0.4 : 1);
                } else if (radius && !row[Data_Table::atomicRadius].isMissing()) {
                    ++expected;
                    ASSERT_GE(parts.size(), 2u);
                    EXPECT_EQ(parts[1].name, "radiusFull");
                    EXPECT_LE(parts[1].bounds.width, 0.9 * parts[0].bounds.width + 1e-9);
                }
                EXPECT_EQ(parts.size(), expected);
                if (width < 0) width = int(tile.width()), height = int(tile.height());
                EXPECT_EQ(int(tile.width()), width);
                EXPECT_EQ(int(tile.height()), height);
            }
        }
    }
}

}  // namespace
