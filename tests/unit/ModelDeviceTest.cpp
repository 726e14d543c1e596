// The device classification: every worked screen, the edges of the tablet rule and the
// window sizes a desktop build in testing mode recognises.
#include <gtest/gtest.h>

#include "app/DocClass.h"
#include "app/ModelDevice.h"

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
    EXPECT_DOUBLE_EQ(model.appShort / model.artCreateShort, row.scale);
}

class ModelDeviceTest : public testing::Test {
  protected:
    void TearDown() override { DocClass::resetShared(); }
};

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
        // 4.71 by 6.28 inches: too small for a tablet, and no phone has that size.
        {"iPad size at phone density", 768, 1024, 163, "phone", "androidphone1", 1024, 728, 728, 38,
         20, 728.0 / 600},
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
    DocClass::buildMode = "testing";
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
          660.0 / 600}},
    };
    for (const Window& window : windows) {
        DocClass::buildWidth = window.width;
        DocClass::buildHeight = window.height;
        // The screen is not read in testing mode.
        ModelDevice model(rt::ScreenInfo{1, 1, 100, ""});
        expectRow(model, window.row);
    }
}

TEST_F(ModelDeviceTest, TestingModeKeepsAPortraitWindowVertical) {
    DocClass::buildMode = "testing";
    DocClass::buildWidth = 320;
    DocClass::buildHeight = 480;
    ModelDevice model(rt::ScreenInfo{1, 1, 163, ""});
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

    DocClass::buildWidth = 10;
    DocClass::buildHeight = 20;
    model.flipStats();
    EXPECT_EQ(DocClass::buildWidth, 20);
    EXPECT_EQ(DocClass::buildHeight, 10);
}

}  // namespace
