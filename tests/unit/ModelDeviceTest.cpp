// The device classification: every worked screen, the edges of the tablet rule and the
// window sizes a desktop build in testing mode recognises.
#include <gtest/gtest.h>

#include "state/ModelDevice.h"

namespace {

struct Row {
    const char* label;
    int resolutionX;
    int resolutionY;
    double ppi;
    const char* device;
    const char* code;
    int appWidth;
    int appHeight;
    int appShort;
    int appMargin;
    int appMarginY;
    double scale;
};

void expectRow(const ModelDevice& model, const Row& row) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(model.appDevice, row.device);
    EXPECT_EQ(model.appCode, row.code);
    EXPECT_EQ(model.appWidth, row.appWidth);
    EXPECT_EQ(model.appHeight, row.appHeight);
    EXPECT_EQ(model.appShort, row.appShort);
    EXPECT_EQ(model.appMargin, row.appMargin);
    EXPECT_EQ(model.appMarginY, row.appMarginY);
    EXPECT_DOUBLE_EQ(model.artScale(), row.scale);
}

class ModelDeviceTest : public testing::Test {};

TEST_F(ModelDeviceTest, ClassifiesTheMeasuredScreen) {
    const Row rows[] = {
        {"small iPhone", 320, 480, 163, "phone", "iOSphone1", 480, 300, 300, 16, 20, 0.5},
        {"retina iPhone", 640, 960, 326, "phone", "iOSphone2", 960, 600, 600, 32, 40, 1.0},
        {"tall retina iPhone", 640, 1136, 326, "phone", "iOSphone2", 1136, 600, 600, 32, 40, 1.0},
        {"iPad", 768, 1024, 132, "tablet", "iOStablet1", 1024, 748, 748, 24, 20, 0.5},
        {"iPad reported landscape", 1024, 768, 132, "tablet", "iOStablet1", 1024, 748, 748, 24, 20,
         0.5},
        {"retina iPad", 1536, 2048, 264, "tablet", "iOStablet2", 2048, 1496, 1496, 49, 40, 1.0},
        {"Android phone", 720, 1280, 320, "phone", "androidphone1", 1280, 680, 680, 36, 20,
         680.0 / 600},
        {"Android tablet", 800, 1280, 160, "tablet", "androidtablet1", 1280, 760, 760, 26, 20,
         760.0 / 1496},
        // 4.71 by 6.28 inches: too small for a tablet, and no phone has that size. By its short
        // side the art would be 1165 wide on a 1024 screen, so the long side decides the scale.
        {"iPad size at phone density", 768, 1024, 163, "phone", "androidphone1", 1024, 728, 728, 38,
         20, 1024.0 / 960},
        // Both sides must be strictly larger than 4 and 7.5 inches.
        {"exactly 4 by 7.5 inches", 400, 750, 100, "phone", "androidphone1", 750, 360, 360, 20, 20,
         360.0 / 600},
        {"just over 4 by 7.5 inches", 401, 751, 100, "tablet", "androidtablet1", 751, 361, 361, 13,
         20, 361.0 / 1496},
        {"4.01 inches but 7.5 long", 401, 750, 100, "phone", "androidphone1", 750, 361, 361, 20, 20,
         361.0 / 600},
    };
    for (const Row& row : rows) {
        ModelDevice model(rt::ScreenInfo{row.resolutionX, row.resolutionY, row.ppi, "test"});
        expectRow(model, row);
        EXPECT_EQ(model.appOrientation, "horizontal");
    }
}

// Every size the two classification tables name, each in the mode that names it. Sizes are
// short side by long side; the expected app area is the long side by the short side less
// the top bar.
struct SizeRow {
    int shortSide;
    int longSide;
    double ppi;  // ignored in testing mode
    const char* code;
    int appMargin;
    int appMarginY;
};

void expectSize(const ModelDevice& model, const SizeRow& row, int appWidth, int appShort) {
    SCOPED_TRACE(std::to_string(row.shortSide) + "x" + std::to_string(row.longSide));
    EXPECT_EQ(model.appCode, row.code);
    EXPECT_EQ(model.appOS + model.appDevice + model.appResVer, row.code);
    EXPECT_EQ(model.appWidth, appWidth);
    EXPECT_EQ(model.appShort, appShort);
    EXPECT_EQ(model.appHeight, model.appDevice == "tablet" && model.appOS == "android" &&
                                       model.buildMode == "testing"
                                   ? 748 - 40
                                   : appShort);
    EXPECT_EQ(model.appMargin, row.appMargin);
    EXPECT_EQ(model.appMarginY, row.appMarginY);
    EXPECT_EQ(model.droidBuffer, model.appOS == "android" ? 40 : 0);
    EXPECT_DOUBLE_EQ(model.artCreateShort, model.appDevice == "tablet" ? 1496 : 600);
    EXPECT_DOUBLE_EQ(model.artCreateLong, model.appDevice == "tablet" ? 2048 : 960);
}

int bar(const SizeRow& row) {
    const std::string code = row.code;
    return code.rfind("iOS", 0) == 0 && code.back() == '1' ? 20 : 40;
}

TEST_F(ModelDeviceTest, EveryListedScreenSizeInDeviceMode) {
    const SizeRow rows[] = {
        {320, 480, 163, "iOSphone1", 16, 20},
        {320, 460, 163, "iOSphone1", 16, 20},
        {300, 480, 163, "iOSphone1", 15, 20},
        {320, 568, 163, "iOSphone1", 16, 20},
        {320, 548, 163, "iOSphone1", 16, 20},
        {300, 568, 163, "iOSphone1", 15, 20},
        {640, 960, 326, "iOSphone2", 32, 40},
        {640, 920, 326, "iOSphone2", 32, 40},
        {600, 960, 326, "iOSphone2", 30, 40},
        {640, 1136, 326, "iOSphone2", 32, 40},
        {640, 1096, 326, "iOSphone2", 32, 40},
        {600, 1136, 326, "iOSphone2", 30, 40},
        {480, 800, 240, "androidphone1", 24, 20},
        {768, 1024, 132, "iOStablet1", 24, 20},
        {768, 1004, 132, "iOStablet1", 24, 20},
        {748, 1024, 132, "iOStablet1", 24, 20},
        {1536, 2048, 264, "iOStablet2", 49, 40},
        {1536, 2008, 264, "iOStablet2", 49, 40},
        {1496, 2048, 264, "iOStablet2", 48, 40},
        {800, 1280, 160, "androidtablet1", 26, 20},
        // The size lists belong to their class: a phone's size at a tablet's inches is an
        // Android tablet, and a tablet's size at a phone's inches an Android phone.
        {640, 960, 100, "androidtablet1", 20, 20},
        {768, 1024, 163, "androidphone1", 38, 20},
    };
    for (const SizeRow& row : rows) {
        // Reported in portrait and in landscape alike.
        for (bool portrait : {true, false}) {
            const int x = portrait ? row.shortSide : row.longSide,
                      y = portrait ? row.longSide : row.shortSide;
            ModelDevice model(rt::ScreenInfo{x, y, row.ppi, "test"});
            expectSize(model, row, row.longSide, row.shortSide - bar(row));
            EXPECT_EQ(model.appOrientation, "horizontal");
        }
    }
}

TEST_F(ModelDeviceTest, EveryListedWindowSizeInTestingMode) {
    const SizeRow rows[] = {
        {320, 480, 0, "iOSphone1", 16, 20},
        {320, 460, 0, "iOSphone1", 16, 20},
        {300, 480, 0, "iOSphone1", 15, 20},
        {320, 568, 0, "iOSphone1", 16, 20},
        {300, 568, 0, "iOSphone1", 15, 20},
        {600, 960, 0, "iOSphone2", 30, 40},
        {600, 1136, 0, "iOSphone2", 30, 40},
        {768, 1024, 0, "iOStablet1", 24, 20},
        {768, 1004, 0, "iOStablet1", 24, 20},
        {748, 1024, 0, "iOStablet1", 24, 20},
        {1536, 2048, 0, "iOStablet2", 49, 40},
        {1536, 2008, 0, "iOStablet2", 49, 40},
        {1496, 2048, 0, "iOStablet2", 48, 40},
        // Sizes the device mode knows but this list does not.
        {320, 548, 0, "androidphone1", 16, 20},
        {640, 960, 0, "androidphone1", 32, 20},
        {640, 1136, 0, "androidphone1", 32, 20},
        // Other windows: a tablet only when both sides are over their bounds, with the
        // phone's margin.
        {651, 1001, 0, "androidtablet1", 32, 20},
        {650, 1001, 0, "androidphone1", 32, 20},
        {651, 1000, 0, "androidphone1", 32, 20},
        {1080, 1920, 0, "androidtablet1", 54, 20},
    };
    for (const SizeRow& row : rows) {
        ModelDevice model(rt::ScreenInfo{1, 1, 100, ""}, "testing", row.longSide, row.shortSide);
        const bool bigAndroid = std::string(row.code) == "androidtablet1";
        expectSize(model, row, bigAndroid ? 1024 : row.longSide, row.shortSide - bar(row));
    }
}

TEST_F(ModelDeviceTest, InchesAndOtherFieldsOfAnIPad) {
    ModelDevice model(rt::ScreenInfo{768, 1024, 132.9, "Apple"});
    EXPECT_EQ(model.appPPI, 132);
    EXPECT_DOUBLE_EQ(model.appLongIn, 1024.0 / 132);
    EXPECT_DOUBLE_EQ(model.appShortIn, 768.0 / 132);  // measured before the top bar
    EXPECT_EQ(model.appLong, 1024);
    EXPECT_EQ(model.appOS, "iOS");
    EXPECT_EQ(model.appResVer, "1");
    EXPECT_DOUBLE_EQ(model.appScalar, 1.6);
    EXPECT_DOUBLE_EQ(model.artCreateLong, 2048);
    EXPECT_EQ(model.droidBuffer, 0);

    ModelDevice android(rt::ScreenInfo{720, 1280, 320, "Samsung"});
    EXPECT_EQ(android.droidBuffer, 40);
    EXPECT_DOUBLE_EQ(android.appScalar, 1);
}

TEST_F(ModelDeviceTest, TestingModeClassifiesTheWindowSize) {
    struct Window {
        int width;
        int height;
        Row row;
    };
    const Window windows[] = {
        {480,
         320,
         {"small phone window", 0, 0, 0, "phone", "iOSphone1", 480, 300, 300, 16, 20, 0.5}},
        {960,
         600,
         {"retina phone window", 0, 0, 0, "phone", "iOSphone2", 960, 560, 560, 30, 40,
          560.0 / 600}},
        // A 640 by 960 window is not one of the sizes testing mode knows.
        {960,
         640,
         {"640 by 960 window", 0, 0, 0, "phone", "androidphone1", 960, 600, 600, 32, 20, 1.0}},
        {1024, 768, {"iPad window", 0, 0, 0, "tablet", "iOStablet1", 1024, 748, 748, 24, 20, 0.5}},
        {2048,
         1536,
         {"retina iPad window", 0, 0, 0, "tablet", "iOStablet2", 2048, 1496, 1496, 49, 40, 1.0}},
        // Large other windows become a 1024 by 748 Android tablet with the phone margin.
        {1280,
         800,
         {"large window", 0, 0, 0, "tablet", "androidtablet1", 1024, 708, 760, 40, 20,
          760.0 / 1496}},
        {1000,
         700,
         {"long side not over 1000", 0, 0, 0, "phone", "androidphone1", 1000, 660, 660, 35, 20,
          1000.0 / 960}},  // by its short side the art would be 1056 wide
    };
    for (const Window& window : windows) {
        // The screen is not read in testing mode.
        ModelDevice model(rt::ScreenInfo{1, 1, 100, ""}, "testing", window.width, window.height);
        expectRow(model, window.row);
    }
}

TEST_F(ModelDeviceTest, TestingModeKeepsAPortraitWindowVertical) {
    ModelDevice model(rt::ScreenInfo{1, 1, 163, ""}, "testing", 320, 480);
    EXPECT_EQ(model.appOrientation, "vertical");
    EXPECT_EQ(model.appCode, "iOSphone1");
    EXPECT_EQ(model.appShort, 300);
    EXPECT_EQ(model.appWidth, 320);
}

TEST_F(ModelDeviceTest, ResetStatsAndFlipStats) {
    ModelDevice model(rt::ScreenInfo{640, 960, 326, ""});
    int events = 0;
    model.addListener(ModelDevice::DEVICE_CHANGE, this, "count", [&](rt::Event&) { ++events; });
    model.resetStats("horizontal");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(model.appWidth, 960);
    EXPECT_EQ(model.appHeight, 600);

    model.buildWidth = 10;
    model.buildHeight = 20;
    model.flipStats();
    EXPECT_EQ(model.buildWidth, 20);
    EXPECT_EQ(model.buildHeight, 10);
}

}  // namespace
