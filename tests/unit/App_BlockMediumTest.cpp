// The medium tile: symbol, number and mass with their opacities per colouring, the places of
// number and mass, the radius colouring (face and disc only), the blank place, and
// recolouring back from the radius colouring.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/SharedModels.h"
#include "tests/support/TileCases.h"
#include "tiles/App_BlockMedium.h"

namespace {

using testtiles::colorOf;
using testtiles::described;

TEST(App_BlockMedium, TextsAndOpacitiesPerColouring) {
    struct Case {
        const char* element;
        const char* coloring;
        const char* expected;
    };
    const Case cases[] = {
        {"H", "classification", "B_F0F0F0 B_symbolRed:<B>H</B>@1 B_number:1@1 B_mass:1.0079@1"},
        {"He", "electronegativity",
         "B_F0F0F0 B_symbolRed:<B>He</B>@0.4 B_number:2@0.4 B_mass:4.0026@0.4"},
        {"Br", "classification", "B_BEE6B9 B_symbolBlue:<B>Br</B>@1 B_number:35@1 B_mass:79.904@1"},
        {"Tc", "orbital", "B_B9E17D B_symbolGreen:<B>Tc</B>@1 B_number:43@1 B_mass:(98)@1"},
        {"Fl", "classification", "B_E6E6E6 B_symbolGreen:<B>Fl</B>@1 B_number:114@1 B_mass:-@0.4"},
        {"Fl", "melting", "B_F0F0F0 B_symbolGreen:<B>Fl</B>@0.4 B_number:114@0.4 B_mass:-@0.4"},
        {"Rf", "ionization",
         "B_F0F0F0 B_symbolGreen:<B>Rf</B>@0.4 B_number:104@0.4 B_mass:(261)@0.4"},
        {"Fr", "radius", "B_E6E6E6 radiusFull"},
        {"Rf", "radius", "B_F0F0F0"},
        {"blank", "classification", "B_FFFFFF"},
        {"blank", "radius", "B_FFFFFF"},
    };
    testmodels::SharedModels models("tablet-ios-2x");
    for (const Case& c : cases) {
        models.colorBy(c.coloring);
        const Data_Table::Row& row = testtiles::row(c.element);
        App_BlockMedium tile(models.look(), models.coloring(), row, colorOf(row, c.coloring),
                             models.scaleTo());
        EXPECT_EQ(described(tile.drawnParts), c.expected) << c.element << " " << c.coloring;
    }
}

TEST(App_BlockMedium, PlacesOfSymbolNumberAndMass) {
    testmodels::SharedModels models;
    for (const char* device : {"tablet-ios-2x", "tablet-ios-1x", "tablet-android"}) {
        models.use(device);
        models.colorBy("classification");
        App_BlockMedium tile(models.look(), models.coloring(), testtiles::row("Tc"), "FFFAB9",
                             models.scaleTo());
        ASSERT_EQ(tile.drawnParts.size(), 4u);
        const rt::Rect face = tile.drawnParts[0].bounds, symbol = tile.drawnParts[1].bounds,
                       number = tile.drawnParts[2].bounds, mass = tile.drawnParts[3].bounds;
        EXPECT_NEAR(symbol.x + symbol.width / 2, face.width / 2, 1e-9) << device;
        EXPECT_NEAR(symbol.y + symbol.height / 2, face.height / 2, 1e-9) << device;
        EXPECT_NEAR(number.x + number.width / 2, face.width / 2, 1e-9) << device;
        EXPECT_NEAR(number.y, 0.01 * face.height, 1e-9) << device;
        EXPECT_NEAR(mass.x + mass.width / 2, face.width / 2, 1e-9) << device;
        EXPECT_NEAR(mass.y, face.height - 1.1 * mass.height, 1e-9) << device;
        for (size_t i = 1; i < 4; ++i)
            EXPECT_DOUBLE_EQ(tile.drawnParts[i].scale, models.scaleTo()) << device;
    }
}

TEST(App_BlockMedium, TheRadiusDiscIsNineTenthsOfTheFaceForTheLargestRadius) {
    testmodels::SharedModels models("tablet-ios-2x");
    models.colorBy("radius");
    struct Case {
        const char* element;
        double across;  // face widths
    };
    for (const Case& c : {Case{"Fr", 0.9}, Case{"H", 0.9 * 52.9 / 298.6}}) {
        App_BlockMedium tile(models.look(), models.coloring(), testtiles::row(c.element), "E6E6E6",
                             models.scaleTo());
        const rt::Rect face = tile.drawnParts[0].bounds, disc = tile.drawnParts[1].bounds;
        EXPECT_NEAR(disc.width / face.width, c.across, 1e-12) << c.element;
        EXPECT_NEAR(disc.height / face.width, c.across, 1e-12) << c.element;
        EXPECT_NEAR(disc.x + disc.width / 2, face.width / 2, 1e-9) << c.element;
    }
    EXPECT_NEAR(0.9 * 52.9 / 298.6, 0.159, 5e-4);
}

TEST(App_BlockMedium, BackFromTheRadiusColouringTheTextsReturnAndTheDiscGoes) {
    testmodels::SharedModels models("tablet-ios-2x");
    models.colorBy("radius");
    const Data_Table::Row& hydrogen = testtiles::row("H");
    App_BlockMedium tile(models.look(), models.coloring(), hydrogen, "E6E6E6", models.scaleTo());
    models.colorBy("classification");
    tile.changeColor(models.coloring(), "F0F0F0");
    EXPECT_EQ(described(tile.drawnParts),
              "B_F0F0F0 B_symbolRed:<B>H</B>@1 B_number:1@1 B_mass:1.0079@1");
    App_BlockMedium fresh(models.look(), models.coloring(), hydrogen, "F0F0F0", models.scaleTo());
    const rt::BitmapData& a = *tile.picture->bitmapData();
    const rt::BitmapData& b = *fresh.picture->bitmapData();
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_EQ(std::memcmp(a.pixels(), b.pixels(), size_t(a.width()) * size_t(a.height()) * 4), 0);
    // The face is drawn as packaged: its middle left shows exactly the colour.
    EXPECT_EQ(a.getPixel32(int(a.width() * 0.1), a.height() / 2), 0xFFF0F0F0u);
}

TEST(App_BlockMedium, EveryElementInEveryColouringOnTablets) {
    // The rules of the tile over the whole table: face colour, symbol, number and mass
    // unless blank or radius-coloured, all three dimmed exactly where the colouring's value
    // is missing, a missing mass as "-" at 0.4, a disc exactly for rows with a radius in the
    // radius colouring, and one picture size for the whole grid.
    static const Data_Table table;
    testmodels::SharedModels models;
    for (const char* device : {"tablet-ios-2x", "tablet-android"}) {
        models.use(device);
        for (const auto& coloring : Utility_PickColor::colorings()) {
            models.colorBy(coloring.key);
            int width = -1, height = -1;
            for (int place = 1; place <= Data_Table::kPlaces; ++place) {
                const Data_Table::Row& row = table.row(place);
                SCOPED_TRACE(std::string(device) + " " + coloring.key + " place " +
                             std::to_string(place));
                const std::string color = colorOf(row, coloring.key);
                App_BlockMedium tile(models.look(), models.coloring(), row, color,
                                     models.scaleTo());
                const bool blank = place == Data_Table::kBlankPlace;
                const bool radius = std::string(coloring.key) == "radius";
                const auto& parts = tile.drawnParts;
                ASSERT_FALSE(parts.empty());
                EXPECT_EQ(parts[0].name, "B_" + (blank ? std::string("FFFFFF") : color));
                if (!blank && !radius) {
                    ASSERT_EQ(parts.size(), 4u);
                    const bool dim = row[size_t(coloring.slot)].isMissing();
                    const bool noMass = row[Data_Table::atomicMass].isMissing();
                    EXPECT_EQ(parts[1].text, "<B>" + row[Data_Table::symbol].text() + "</B>");
                    EXPECT_EQ(parts[2].text, TileParts::cellText(row[Data_Table::atomicNumber]));
                    EXPECT_EQ(parts[3].text, noMass ? "-" : row[Data_Table::atomicMass].text());
                    EXPECT_DOUBLE_EQ(parts[1].alpha, dim ? 0.4 : 1);
                    EXPECT_DOUBLE_EQ(parts[2].alpha, dim ? 0.4 : 1);
                    EXPECT_DOUBLE_EQ(parts[3].alpha, dim || noMass ? 0.4 : 1);
                } else {
                    const bool disc = radius && !row[Data_Table::atomicRadius].isMissing();
                    ASSERT_EQ(parts.size(), disc ? 2u : 1u);
                    if (disc) {
                        EXPECT_EQ(parts[1].name, "radiusFull");
                    }
                }
                if (width < 0) width = int(tile.width()), height = int(tile.height());
                EXPECT_EQ(int(tile.width()), width);
                EXPECT_EQ(int(tile.height()), height);
            }
        }
    }
}

}  // namespace
