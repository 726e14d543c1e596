// The drag tile: the stack of shadow, face, texts, disc and outline, its opacities (the
// dimming that comes after a missing mass was set), the disc beside the symbol in the radius
// colouring, the places of number and mass, and the picture that outlives the tile's parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/SharedModels.h"
#include "tests/support/TileCases.h"
#include "tiles/App_BlockDrag.h"

namespace {

using testtiles::colorOf;
using testtiles::described;

TEST(App_BlockDrag, TheStackAndItsOpacitiesPerColouring) {
    struct Case {
        const char* element;
        const char* coloring;
        const char* expected;
    };
    const Case cases[] = {
        {"H", "classification",
         "B_shadow B_F0F0F0 B_symbolRed:<B>H</B>@1 B_outline B_number:1@1 B_mass:1.0079@1"},
        {"He", "electronegativity",
         "B_shadow B_F0F0F0 B_symbolRed:<B>He</B>@0.4 B_outline B_number:2@0.4 B_mass:4.0026@0.4"},
        {"Fr", "radius",
         "B_shadow B_E6E6E6 B_symbolBlack:<B>Fr</B>@1 radiusFull B_outline B_number:87@1 "
         "B_mass:(223)@1"},
        {"Rf", "radius",
         "B_shadow B_F0F0F0 B_symbolGreen:<B>Rf</B>@0.4 B_outline B_number:104@0.4 "
         "B_mass:(261)@0.4"},
        {"Fl", "melting",
         "B_shadow B_F0F0F0 B_symbolGreen:<B>Fl</B>@0.4 B_outline B_number:114@0.4 B_mass:-@0"},
        {"Fl", "classification",
         "B_shadow B_E6E6E6 B_symbolGreen:<B>Fl</B>@1 B_outline B_number:114@1 B_mass:-@0.4"},
        {"blank", "classification", "B_shadow B_FFFFFF B_outline B_number:-99@1 B_mass:-@0.4"},
        {"blank", "radius", "B_shadow B_FFFFFF B_outline B_number:-99@1 B_mass:-@0.4"},
    };
    testmodels::SharedModels models("phone-ios-2x");
    for (const Case& c : cases) {
        models.colorBy(c.coloring);
        const Data_Table::Row& row = testtiles::row(c.element);
        App_BlockDrag tile(models.look(), models.coloring(), row, colorOf(row, c.coloring),
                           models.scaleTo());
        EXPECT_EQ(described(tile.drawnParts), c.expected) << c.element << " " << c.coloring;
    }
}

TEST(App_BlockDrag, InTheRadiusColouringTheDiscStandsBesideTheSymbol) {
    testmodels::SharedModels models("phone-ios-2x");
    models.colorBy("radius");
    App_BlockDrag francium(models.look(), models.coloring(), testtiles::row("Fr"), "E6E6E6", 1);
    const rt::Rect face = francium.drawnParts[1].bounds, symbol = francium.drawnParts[2].bounds,
                   disc = francium.drawnParts[3].bounds;
    double centreX = face.x + face.width / 2, centreY = face.y + face.height / 2;
    EXPECT_NEAR(symbol.x + symbol.width / 2, centreX - 0.15 * face.width, 1e-9);
    EXPECT_NEAR(symbol.y + symbol.height / 2, centreY, 1e-9);
    EXPECT_NEAR(disc.width / face.width, 0.414, 1e-12);
    EXPECT_NEAR(disc.height / face.width, 0.414, 1e-12);
    EXPECT_NEAR(disc.x + disc.width / 2, centreX + 0.3 * face.width, 1e-9);
    EXPECT_NEAR(disc.y + disc.height / 2, centreY, 1e-9);

    App_BlockDrag hydrogen(models.look(), models.coloring(), testtiles::row("H"), "E6E6E6", 1);
    EXPECT_NEAR(hydrogen.drawnParts[3].bounds.width / face.width, 0.414 * 52.9 / 298.6, 1e-12);
    // Without a radius the symbol stays centred.
    App_BlockDrag rutherfordium(models.look(), models.coloring(), testtiles::row("Rf"), "F0F0F0",
                                1);
    const rt::Rect centred = rutherfordium.drawnParts[2].bounds;
    EXPECT_NEAR(centred.x + centred.width / 2, centreX, 1e-9);
}

TEST(App_BlockDrag, NumberAtTheTopOfTheFaceMassAboveItsBottom) {
    testmodels::SharedModels models;
    for (const char* device : {"phone-ios-2x", "phone-ios-1x", "phone-android"}) {
        models.use(device);
        models.colorBy("classification");
        App_BlockDrag tile(models.look(), models.coloring(), testtiles::row("P"), "FAC3D2",
                           models.scaleTo());
        const rt::Rect shadow = tile.drawnParts[0].bounds, face = tile.drawnParts[1].bounds,
                       number = tile.drawnParts[4].bounds, mass = tile.drawnParts[5].bounds;
        const double margin = models.device().appMargin;
        EXPECT_NEAR(face.x + face.width / 2, shadow.width / 2, 1e-9) << device;
        EXPECT_NEAR(face.y + face.height / 2, shadow.height / 2, 1e-9) << device;
        EXPECT_NEAR(number.y, face.y, 1e-9) << device;
        EXPECT_NEAR(number.x + number.width / 2, shadow.width / 2, 1e-9) << device;
        EXPECT_NEAR(mass.y, face.y + face.height - mass.height - 0.1 * margin, 1e-9) << device;
        EXPECT_NEAR(mass.x + mass.width / 2, shadow.width / 2, 1e-9) << device;
        EXPECT_EQ(tile.colorBlock()->width(), std::ceil(shadow.width)) << device;
    }
}

TEST(App_BlockDrag, ThePictureOutlivesTheParts) {
    testmodels::SharedModels models("phone-ios-2x");
    models.colorBy("classification");
    rt::BitmapPtr picture;
    {
        App_BlockDrag tile(models.look(), models.coloring(), testtiles::row("Br"), "BEE6B9", 1);
        picture = tile.colorBlock();
        tile.deconstructs();
        EXPECT_FALSE(tile.composition);
        EXPECT_FALSE(tile.blockColorUp);
        EXPECT_EQ(tile.colorBlock(), picture);
    }
    ASSERT_TRUE(picture->bitmapData());
    const rt::BitmapData& pixels = *picture->bitmapData();
    EXPECT_EQ(pixels.width(), 94);  // the phone's medium shadow at scale 1
    // Shadow and face are drawn: the corner is nearly clear, the face's middle left is its colour.
    EXPECT_LT(pixels.getPixel32(0, 0) >> 24, 0x40u);
    EXPECT_EQ(pixels.getPixel32(int(pixels.width() * 0.2), pixels.height() / 2), 0xFFBEE6B9u);
}

TEST(App_BlockDrag, EveryElementInEveryColouringOnPhones) {
    // The rules of the tile over the whole table: the stack, the symbol unless blank,
    // number and mass always, a missing mass at 0.4 and then the dimming by 0.6 (never below
    // 0) where the colouring's value is missing, a disc beside the symbol for rows with a
    // radius in the radius colouring, and one picture size for all.
    static const Data_Table table;
    testmodels::SharedModels models;
    for (const char* device : {"phone-ios-2x", "phone-android"}) {
        models.use(device);
        for (const auto& coloring : Utility_PickColor::colorings()) {
            models.colorBy(coloring.key);
            int width = -1, height = -1;
            for (int place = 1; place <= Data_Table::kPlaces; ++place) {
                const Data_Table::Row& row = table.row(place);
                SCOPED_TRACE(std::string(device) + " " + coloring.key + " place " +
                             std::to_string(place));
                const std::string color = colorOf(row, coloring.key);
                App_BlockDrag tile(models.look(), models.coloring(), row, color, models.scaleTo());
                const bool blank = place == Data_Table::kBlankPlace;
                const bool disc = !blank && std::string(coloring.key) == "radius" &&
                                  !row[Data_Table::atomicRadius].isMissing();
                const bool dim = !blank && row[size_t(coloring.slot)].isMissing();
                const bool noMass = row[Data_Table::atomicMass].isMissing();
                std::string names = "B_shadow B_" + (blank ? std::string("FFFFFF") : color);
                if (!blank) names += " " + TileParts::symbolStyle("B_", row);
                if (disc) names += " radiusFull";
                names += " B_outline B_number B_mass";
                EXPECT_EQ(described(tile.drawnParts, false), names);
                const auto& parts = tile.drawnParts;
                const TileParts::Part& number = parts[parts.size() - 2];
                const TileParts::Part& mass = parts.back();
                EXPECT_EQ(number.text, TileParts::cellText(row[Data_Table::atomicNumber]));
                EXPECT_EQ(mass.text, noMass ? "-" : row[Data_Table::atomicMass].text());
                EXPECT_NEAR(number.alpha, dim ? 0.4 : 1, 1e-12);
                EXPECT_NEAR(mass.alpha, std::max(0.0, (noMass ? 0.4 : 1) - (dim ? 0.6 : 0)), 1e-12);
                if (!blank) {
                    EXPECT_NEAR(parts[2].alpha, dim ? 0.4 : 1, 1e-12);
                }
                if (width < 0)
                    width = int(tile.colorBlock()->width()),
                    height = int(tile.colorBlock()->height());
                EXPECT_EQ(int(tile.colorBlock()->width()), width);
                EXPECT_EQ(int(tile.colorBlock()->height()), height);
            }
        }
    }
}

}  // namespace
