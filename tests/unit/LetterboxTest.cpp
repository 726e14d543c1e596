// The letterbox rule the window draws and maps input by: the picture's place in windows of
// every shape, window points back to stage pixels (bars and edges included), and the opening
// size for screens larger and smaller than the stage.
#include <gtest/gtest.h>

#include "runtime/backend/Letterbox.h"

namespace {

using rt::Letterbox;
using rt::Point;
using rt::Rect;

TEST(Letterbox, PlacesThePictureCentredWithItsAspect) {
    struct Case {
        int outW, outH;
        Rect area;
    } cases[] = {
        {1024, 768, {0, 0, 1024, 768}},    // the same shape: no bars
        {1200, 450, {300, 0, 600, 450}},   // wide: bars left and right
        {400, 900, {0, 300, 400, 300}},    // tall: bars above and below
        {4096, 3072, {0, 0, 4096, 3072}},  // larger than the stage: scaled up
        {1025, 768, {0, 0, 1024, 768}},    // an odd spare pixel goes to the right bar
        {0, 768, {}},                      // minimised: nothing shown
        {1024, -1, {}},
    };
    for (const Case& c : cases) {
        Letterbox box(2048, 1536, c.outW, c.outH);
        EXPECT_EQ(box.area(), c.area) << c.outW << "x" << c.outH;
    }
}

TEST(Letterbox, MapsWindowPointsToStagePixels) {
    struct Case {
        int outW, outH;
        Point out;
        bool covers;
        Point stage;
    } cases[] = {
        {1024, 768, {512, 384}, true, {1024, 768}},
        {1024, 768, {0, 0}, true, {0, 0}},
        {1200, 450, {450, 225}, true, {512, 768}},
        {1200, 450, {299.5, 225}, false, {0, 768}},       // left bar: kept on the stage's edge
        {1200, 450, {1199, 449}, false, {2048, 1532.6}},  // right bar, last row
        {400, 900, {200, 100}, false, {1024, 0}},         // top bar
        {400, 900, {100, 375}, true, {512, 384}},
    };
    for (const Case& c : cases) {
        Letterbox box(2048, 1536, c.outW, c.outH);
        EXPECT_EQ(box.covers(c.out), c.covers) << c.out.x << "," << c.out.y;
        Point p = box.toContent(c.out);
        EXPECT_NEAR(p.x, c.stage.x, 0.1) << c.out.x << "," << c.out.y;
        EXPECT_NEAR(p.y, c.stage.y, 0.1) << c.out.x << "," << c.out.y;
        // A mapped point is always a pixel of the stage.
        EXPECT_LT(p.x, 2048);
        EXPECT_LT(p.y, 1536);
    }
    EXPECT_FALSE(Letterbox(2048, 1536, 0, 0).covers({0, 0}));
    Point none = Letterbox(2048, 1536, 0, 0).toContent({10, 10});
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST(Letterbox, OpensAtTheLargestSizeThatFitsAndNoLarger) {
    struct Case {
        int maxW, maxH, w, h;
    } cases[] = {
        {1232, 976, 1232, 924},    // a 1280x1024 screen less the decoration margin
        {3792, 2112, 2048, 1536},  // a large screen: the device's own size
        {1000, 300, 400, 300},     // height-bound
        {0, -5, 1, 1},             // no room at all: still a window
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        Letterbox::fit(2048, 1536, c.maxW, c.maxH, w, h);
        EXPECT_EQ(w, c.w) << c.maxW << "x" << c.maxH;
        EXPECT_EQ(h, c.h) << c.maxW << "x" << c.maxH;
    }
}

}  // namespace
