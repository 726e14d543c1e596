// The screen a browser page reports: real phones and tablets, held either way round, come out
// as the device model's phone or tablet on their own screens, a desktop browser as a tablet,
// and a page that reports nonsense still gets a screen.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/device/BrowserScreen.h"
#include "state/ModelDevice.h"

namespace {

using rt::BrowserScreen;
using rt::BrowserView;

const char* kIPhone =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148";
const char* kIPad =
    "Mozilla/5.0 (iPad; CPU OS 12_0 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148";
const char* kMac =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 Version/17.0 Safari";
const char* kAndroid =
    "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 Chrome/120.0 Mobile Safari";
const char* kLinux =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/120.0 Safari/537.36";

class BrowserScreenTest : public testing::Test {};

TEST_F(BrowserScreenTest, RealDevicesAreClassifiedOnTheirOwnScreens) {
    struct Case {
        const char* what;
        BrowserView view;
        int resolutionX, resolutionY;
        double ppi;
        const char* device;
        const char* code;
    };
    const Case cases[] = {
        {"retina iPhone, landscape",
         {480, 320, 2, kIPhone, 5},
         640,
         960,
         326,
         "phone",
         "iOSphone2"},
        {"retina iPhone, portrait", {320, 480, 2, kIPhone, 5}, 640, 960, 326, "phone", "iOSphone2"},
        {"recent iPhone", {844, 390, 3, kIPhone, 5}, 1170, 2532, 489, "phone", "androidphone1"},
        {"retina iPad", {1024, 768, 2, kIPad, 5}, 1536, 2048, 264, "tablet", "iOStablet2"},
        {"iPad asking for desktop pages",
         {1024, 768, 1, kMac, 5},
         768,
         1024,
         132,
         "tablet",
         "iOStablet1"},
        {"Android phone",
         {915, 412, 2.625, kAndroid, 5},
         1082,
         2402,
         420,
         "phone",
         "androidphone1"},
        {"Android tablet",
         {1280, 800, 1, kAndroid, 10},
         800,
         1280,
         160,
         "tablet",
         "androidtablet1"},
        {"touch screen of unknown make",
         {640, 360, 2, kLinux, 1},
         720,
         1280,
         320,
         "phone",
         "androidphone1"},
        {"desktop browser", {1280, 720, 1, kLinux, 0}, 720, 1280, 96, "tablet", "androidtablet1"},
        {"a Mac without touch",
         {1440, 900, 2, kMac, 0},
         1800,
         2880,
         192,
         "tablet",
         "androidtablet1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::ScreenInfo screen = BrowserScreen::measure(c.view);
        EXPECT_EQ(screen.resolutionX, c.resolutionX);
        EXPECT_EQ(screen.resolutionY, c.resolutionY);
        EXPECT_DOUBLE_EQ(screen.ppi, c.ppi);
        ModelDevice model(screen);
        EXPECT_EQ(model.appDevice, c.device);
        EXPECT_EQ(model.appCode, c.code);
    }
}

TEST_F(BrowserScreenTest, NonsenseFromThePageStillGivesAScreen) {
    struct Case {
        const char* what;
        BrowserView view;
        int resolutionX, resolutionY;
        double ppi;
    };
    const Case cases[] = {
        {"no pixel ratio", {800, 600, 0, kLinux, 0}, 600, 800, 96},
        {"pixel ratio not a number", {800, 600, std::nan(""), kLinux, 0}, 600, 800, 96},
        {"empty viewport", {0, 0, 2, kLinux, 0}, 1, 1, 192},
        {"negative viewport", {-5, 600, 1, kLinux, 0}, 1, 600, 96},
        {"odd fractions round", {533.5, 300.2, 1.5, kLinux, 0}, 450, 800, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::ScreenInfo screen = BrowserScreen::measure(c.view);
        EXPECT_EQ(screen.resolutionX, c.resolutionX);
        EXPECT_EQ(screen.resolutionY, c.resolutionY);
        EXPECT_DOUBLE_EQ(screen.ppi, c.ppi);
    }
    EXPECT_EQ(BrowserScreen::measure({480, 320, 2, kIPhone, 5}).maker, "iPhone browser");
}

}  // namespace
