// The view model: the tap range of a touch, coasting per device class, pop events.
#include <gtest/gtest.h>

#include "state/ModelDevice.h"
#include "state/ModelView.h"

namespace {

class ModelViewTest : public testing::Test {
  protected:
    void SetUp() override {
        model.addListener(ModelView::TOUCH_POSITION_CHANGE, this, "count",
                          [this](rt::Event&) { ++moves; });
    }

    void touchDown(double x, double y) {
        model.startX = model.currentX = x;
        model.startY = model.currentY = y;
        model.velocityX = model.velocityY = 0;
    }

    ModelView model;
    int moves = 0;
};

TEST_F(ModelViewTest, MovementIsAnnouncedOnceTheFingerLeavesTheTapRange) {
    model.scaleTo = 0.5;  // the range while moving is not scaled
    touchDown(100, 100);
    model.setNewXY(109, 109);
    model.setNewXY(91, 91);
    EXPECT_EQ(moves, 0);
    model.setNewXY(110, 95);
    EXPECT_EQ(moves, 1);
    EXPECT_DOUBLE_EQ(model.velocityX, 19);
    EXPECT_DOUBLE_EQ(model.velocityY, 4);
    EXPECT_DOUBLE_EQ(model.diffX, 10);
    EXPECT_DOUBLE_EQ(model.diffY, -5);
    model.setNewXY(100, 90);
    EXPECT_EQ(moves, 2);
}

TEST_F(ModelViewTest, CoastingSlowsFasterOnTablets) {
    struct Case {
        int width;
        int height;
        double ppi;
        double after3;
    };
    for (const Case& c : {Case{640, 960, 326, 72.9}, Case{1536, 2048, 264, 53.1441}}) {
        const ModelDevice device(rt::ScreenInfo{c.width, c.height, c.ppi, ""});
        model.tablet = device.appDevice == "tablet";
        model.velocityX = 100;
        model.velocityY = -100;
        moves = 0;
        for (int i = 0; i < 3; ++i) model.slowsVelocity(0.9);
        EXPECT_NEAR(model.velocityX, c.after3, 1e-9) << device.appDevice;
        EXPECT_NEAR(model.velocityY, -c.after3, 1e-9);
        EXPECT_EQ(moves, 3);
    }
}

TEST_F(ModelViewTest, EveryCoastingStepAnnouncesEvenAtRest) {
    model.slowsVelocity(0.9);
    model.slowsVelocity(0.9);
    EXPECT_EQ(moves, 2);
    EXPECT_DOUBLE_EQ(model.velocityX, 0);
}

TEST_F(ModelViewTest, PopOpenAndCloseSetTheFlagBeforeAnnouncing) {
    std::vector<std::string> seen;
    for (rt::EventKind name :
         {ModelView::POP_UP, ModelView::POP_CLOSE, ModelView::SELECTION1_CHANGE})
        model.addListener(name, this, "seen", [&](rt::Event& e) {
            seen.push_back(rt::eventName(e.type) + std::string(model.popUp ? ":up" : ":down"));
        });
    model.popOpen();
    model.popClose();
    model.setMySelection1(rt::StoreValue("x"));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"popUp:up", "popClose:down", "selection1Change:down"}));
    EXPECT_EQ(model.mySelection1.text(), "x");
    model.loadWait = true;
    model.resetMe();
    EXPECT_FALSE(model.loadWait);
}

}  // namespace
