// The drag tile: the stack of shadow, face, texts, disc and outline, its opacities (the
// dimming that comes after a missing mass was set), the disc beside the symbol in the radius
// colouring, the places of number and mass, and the picture that outlives the tile's parts.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ElementRowsFixture.h"
#include "tests/support/SharedModels.h"
#include "tests/support/TileDescriptions.h"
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
         "B_shadow B_E6E6E6 B_symbolBlack:<B>Fr</B>@1 radiusFull B_outline B_number:87@1 B_mass:(223)@1"},
        {"Rf", "radius",
         "B_shadow B_F0F0F0 B_symbolGreen:<B>Rf</B>@0.4 B_outline B_number:104@0.4 B_mass:(261)@0.4"},
        {"Fl", "melting", "B_shadow B_F0F0F0 B_symbolGreen:<B>Fl</B>@0.4 B_outline B_number:114@0.4 B_mass:-@0"},
        {"Fl", "classification",
         "B_shadow B_E6E6E6 B_symbolGreen:<B>Fl</B>@1 B_outline B_number:114@1 B_mass:-@0.4"},
        {"blank", "classification", "B_shadow B_FFFFFF B_outline B_number:-99@1 B_mass:-@0.4"},
        {"blank", "radius", "B_shadow B_FFFFFF B_outline B_number:-99@1 B_mass:-@0.4"},
    };
    testmodels::SharedModels models("phone-ios-2x");
    for (const Case& c : cases) {
        models.colorBy(c.coloring);
        const ElementRow& row = testrows::get(c.element);
        App_BlockDrag tile(row, colorOf(row, c.coloring), models.scaleTo());
        EXPECT_EQ(described(tile.drawnParts), c.expected) << c.element << " " << c.coloring;
    }
}

TEST(App_BlockDrag, InTheRadiusColouringTheDiscStandsBesideTheSymbol) {
    testmodels::SharedModels models("phone-ios-2x");
    models.colorBy("radius");
    App_BlockDrag francium(testrows::get("Fr"), "E6E6E6", 1);
    const rt::Rect face = francium.drawnParts[1].bounds, symbol = francium.drawnParts[2].bounds,
                   disc = francium.drawnParts[3].bounds;
    double centreX = face.x + face.width / 2, centreY = face.y + face.height / 2;
    EXPECT_NEAR(symbol.x + symbol.width / 2, centreX - 0.15 * face.width, 1e-9);
    EXPECT_NEAR(symbol.y + symbol.height / 2, centreY, 1e-9);
    EXPECT_NEAR(disc.width / face.width, 0.414, 1e-12);
    EXPECT_NEAR(disc.height / face.width, 0.414, 1e-12);
    EXPECT_NEAR(disc.x + disc.width / 2, centreX + 0.3 * face.width, 1e-9);
    EXPECT_NEAR(disc.y + disc.height / 2, centreY, 1e-9);

    App_BlockDrag hydrogen(testrows::get("H"), "E6E6E6", 1);
    EXPECT_NEAR(hydrogen.drawnParts[3].bounds.width / face.width, 0.414 * 52.9 / 298.6, 1e-12);
    // Without a radius the symbol stays centred.
    App_BlockDrag rutherfordium(testrows::get("Rf"), "F0F0F0", 1);
    const rt::Rect centred = rutherfordium.drawnParts[2].bounds;
    EXPECT_NEAR(centred.x + centred.width / 2, centreX, 1e-9);
}

TEST(App_BlockDrag, NumberAtTheTopOfTheFaceMassAboveItsBottom) {
    testmodels::SharedModels models;
    for (const char* device : {"phone-ios-2x", "phone-ios-1x", "phone-android"}) {
        models.use(device);
        models.colorBy("classification");
        App_BlockDrag tile(testrows::get("P"), "FAC3D2", models.scaleTo());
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
        App_BlockDrag tile(testrows::get("Br"), "BEE6B9", 1);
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

}  // namespace
