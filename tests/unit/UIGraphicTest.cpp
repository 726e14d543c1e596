// The image widget: the art set follows the device class, images are drawn at the view
// model's art scale whatever the caller passes (with the iOS tablet corrections for four
// windows and one legend), and the registration point moves the image inside the widget.
#include <gtest/gtest.h>

#include "tests/support/SharedModels.h"
#include "ui/UIGraphic.h"

namespace {

TEST(UIGraphic, ImagesAreDrawnAtTheArtScaleWithTheIosTabletCorrections) {
    struct Case {
        const char* device;
        const char* art;
        double expected;
    };
    // scaleTo: 0.5 on tablet-ios-1x and phone-ios-1x, 1 on tablet-ios-2x, 760 / 1496 on
    // tablet-android, 680 / 600 on phone-android.
    const Case cases[] = {
        {"tablet-ios-1x", "legendClassify", 0.48},
        {"tablet-ios-1x", "windowSettings", 0.55},
        {"tablet-ios-1x", "windowAbout", 0.55},
        {"tablet-ios-1x", "windowInstructions", 0.55},
        {"tablet-ios-1x", "windowInstructionsMini", 0.55},
        {"tablet-ios-1x", "windowShare", 0.5},
        {"tablet-ios-1x", "legendMeltingPoint", 0.5},
        {"tablet-ios-2x", "legendClassify", 0.98},
        {"tablet-ios-2x", "windowSettings", 1.05},
        {"tablet-android", "legendClassify", 760.0 / 1496},
        {"tablet-android", "windowSettings", 760.0 / 1496},
        {"phone-ios-1x", "windowSettings", 0.5},
        {"phone-ios-1x", "legendClassify", 0.5},
        {"phone-android", "windowAbout", 680.0 / 600},
    };
    testmodels::SharedModels models;
    for (const Case& c : cases) {
        models.use(c.device);
        EXPECT_NEAR(UIGraphic::imageScale(models.look(), c.art), c.expected, 1e-12)
            << c.device << " " << c.art;
        UIGraphic graphic(models.look(), c.art, models.scaleTo());
        int artWidth = models.assets().image(c.art)->width();
        EXPECT_NEAR(graphic.width(), artWidth * c.expected, 1e-9) << c.device << " " << c.art;
        EXPECT_TRUE(graphic.image->smoothing());
    }
}

TEST(UIGraphic, ThePassedScaleHasNoEffect) {
    testmodels::SharedModels models("phone-android");
    double scaleTo = models.scaleTo();
    UIGraphic asked(models.look(), "B_F0F0F0", scaleTo);
    for (double factor : {0.9, 1.1, 0.0, 3.0}) {
        UIGraphic other(models.look(), "B_F0F0F0", scaleTo * factor);
        EXPECT_DOUBLE_EQ(other.width(), asked.width()) << factor;
        EXPECT_DOUBLE_EQ(other.height(), asked.height()) << factor;
    }
    EXPECT_DOUBLE_EQ(asked.width(), 74 * scaleTo);  // the phone's medium face
}

TEST(UIGraphic, TheArtSetFollowsTheDeviceClass) {
    testmodels::SharedModels models("phone-ios-2x");  // scaleTo 1: art pixels as drawn
    EXPECT_DOUBLE_EQ(UIGraphic(models.look(), "windowSettings", 1).width(), 880);
    models.use("tablet-ios-2x");
    EXPECT_DOUBLE_EQ(UIGraphic(models.look(), "windowShare", 1).width(), 1000);
    EXPECT_EQ(models.assets().deviceClass(), "tablet");
}

TEST(UIGraphic, TheRegistrationPointMovesTheImageByFractionsOfItsScaledSize) {
    testmodels::SharedModels models("tablet-ios-1x");
    struct Case {
        double regX, regY;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5, 0.5}, Case{1, 0.25}}) {
        UIGraphic graphic(models.look(), "ok_up", 0.5, c.regX, c.regY);  // 220 x 80 art at 0.5
        rt::Rect bounds = graphic.bounds();
        EXPECT_DOUBLE_EQ(bounds.x, -110 * c.regX) << c.regX;
        EXPECT_DOUBLE_EQ(bounds.y, -40 * c.regY) << c.regY;
        EXPECT_DOUBLE_EQ(bounds.width, 110);
        EXPECT_DOUBLE_EQ(bounds.height, 40);
    }
}

}  // namespace
