// View switches: snapshots drawn in the view's own space, the movement of every kind and
// direction with its easing and duration, the end announced once, and the root's switch
// around them (snapshots in place of the views, a tick before and after the movement).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ControllerApp.h"
#include "app/DocClass.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Loop.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/Utility_AnimatedTransition.h"
#include "state/Utility_BitmapViewConverter.h"
#include "state/ViewRegistry.h"
#include "tests/support/HeadlessApp.h"

namespace {

constexpr uint32_t kRed = 0xFFE04040;
constexpr uint32_t kBlue = 0xFF4060E0;

// A view of one colour over the whole app area.
template <uint32_t Color>
class SolidView : public View_BASE {
  public:
    SolidView(AppState& appState, std::shared_ptr<ControllerView> cv)
        : View_BASE(appState, std::move(cv)) {
        name = Color == kRed ? "View_TestRed" : "View_TestBlue";
        auto fill = std::make_shared<rt::Shape>();
        fill->fillRect({0, 0, double(modelDevice->appWidth), double(modelDevice->appHeight)},
                       Color);
        addChild(fill);
    }
};

uint32_t colorAt(const rt::Bitmap& shot, double x, double y) {
    return shot.bitmapData()->getPixel32(int(x), int(y));
}

// --- Snapshots -------------------------------------------------------------------------

class SnapshotTest : public ::testing::Test {
  protected:
    Utility_BitmapViewConverter converter;

    // A container at (30, 40), stretched twice, holding a 100 x 50 block of `color` at (10, 5).
    static rt::ContainerPtr placedView(uint32_t color) {
        auto view = std::make_shared<rt::Container>();
        auto block = std::make_shared<rt::Shape>();
        block->fillRect({10, 5, 100, 50}, color);
        view->addChild(block);
        view->setPosition(30, 40);
        view->setScale(2);
        return view;
    }
};

TEST_F(SnapshotTest, AViewIsDrawnInItsOwnSpaceOnATransparentPicture) {
    rt::ContainerPtr view = placedView(kRed);
    auto image = converter.convertBitmap(*view, nullptr, false);
    // The view's size on screen (stretched), its content as drawn in its own space.
    EXPECT_EQ(image->width(), 200);
    EXPECT_EQ(image->height(), 100);
    EXPECT_EQ(image->getPixel32(10, 5), kRed);
    EXPECT_EQ(image->getPixel32(109, 54), kRed);
    EXPECT_EQ(image->getPixel32(110, 30) >> 24, 0u) << "beyond the unstretched content";
    EXPECT_EQ(image->getPixel32(5, 2) >> 24, 0u);
    EXPECT_EQ(converter.lastSnapshot, image);
    converter.clearMemory();
    EXPECT_FALSE(converter.lastSnapshot);
}

TEST_F(SnapshotTest, TheStageSizeIsTheAppAreaWithItsTopBar) {
    struct Case {
        rt::ScreenInfo screen;
        int width, height;
    };
    for (const Case& c :
         {Case{{640, 960, 326, "iOS"}, 960, 640}, Case{{768, 1024, 132, "iOS"}, 1024, 768},
          Case{{720, 1280, 320, "Android"}, 1280, 700}}) {
        const ModelDevice device(c.screen);
        rt::ContainerPtr view = placedView(kBlue);
        auto image = converter.convertBitmap(*view, nullptr, true, &device);
        EXPECT_EQ(image->width(), c.width) << c.screen.resolutionX;
        EXPECT_EQ(image->height(), c.height) << c.screen.resolutionX;
        // Placed at y 40 on screen, the view's own top is still the image's top.
        EXPECT_EQ(image->getPixel32(10, 5), kBlue);
        EXPECT_EQ(image->getPixel32(10, 4) >> 24, 0u);
    }
}

TEST_F(SnapshotTest, TwoViewsLieSideBySideWhateverTheFlag) {
    auto first = std::make_shared<rt::Shape>();
    first->fillRect({0, 0, 1024, 700}, kRed);
    auto second = std::make_shared<rt::Shape>();
    second->fillRect({0, 0, 1024, 768}, kBlue);
    for (bool flag : {false, true}) {
        auto image = converter.convertBitmap(*first, second.get(), flag);
        EXPECT_EQ(image->width(), 2048);
        EXPECT_EQ(image->height(), 700) << "as high as the first view";
        EXPECT_EQ(image->getPixel32(1023, 699), kRed);
        EXPECT_EQ(image->getPixel32(1024, 0), kBlue);
        EXPECT_EQ(image->getPixel32(2047, 699), kBlue);
    }
}

// --- The movement --------------------------------------------------------------------

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Loop::setCurrent(&loop);
        loop.setStage(stage.get());
        model->addListener(ModelApp::ANI_DONE, this, "count",
                           [this](rt::Event&) { doneAt.push_back(loop.nowMs()); });
        rt::Log::setEnabled(true);
        rt::Log::clear();
    }
    void TearDown() override {
        transition.reset();
        rt::Loop::setCurrent(nullptr);
        rt::Log::clear();
        rt::Log::setEnabled(false);
    }
    // A 300 x 200 snapshot at (x, 40) on the stage.
    rt::BitmapPtr snapshot(double x) {
        auto shot = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(300, 200, kRed));
        shot->setPosition(x, 40);
        stage->addChild(shot);
        return shot;
    }

    rt::Loop loop;
    rt::StagePtr stage = std::make_shared<rt::Stage>(1024, 768);
    std::shared_ptr<ModelApp> model = std::make_shared<ModelApp>();
    Utility_AnimatedTransition transition;
    std::vector<double> doneAt;
};

TEST(Animation, EachKindMovesTheUpperSnapshotWithItsOwnEasing) {
    enum Prop { X, Y };
    struct Case {
        const char* kind;
        const char* direction;
        double startX;
        Prop prop;
        double from, to;
        rt::Ease ease;
    };
    // A 300 x 200 snapshot at y 40.
    const Case cases[] = {
        {"left", "away", 0, X, 0, -300, rt::Ease::QuadIn},
        {"down", "away", 0, Y, 40, 240, rt::Ease::QuadIn},
        {"fadeLeft", "away", 0, X, 0, -300, rt::Ease::QuadIn},
        {"scrollLeft", "away", 0, X, 0, -150, rt::Ease::QuadInOut},
        {"scrollRight", "back", -150, X, -150, 0, rt::Ease::QuadInOut},
        {"right", "back", -300, X, -300, 0, rt::Ease::QuadInOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        rt::Loop loop;  // from time 0, so a frame's progress is its time over the duration
        rt::Loop::setCurrent(&loop);
        auto model = std::make_shared<ModelApp>();
        Utility_AnimatedTransition transition;
        std::vector<double> doneAt;
        model->addListener(ModelApp::ANI_DONE, &loop, "done",
                           [&](rt::Event&) { doneAt.push_back(loop.nowMs()); });
        auto upper = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(300, 200, kRed));
        upper->setPosition(c.startX, 40);
        auto lower =
            std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(300, 200, kBlue));
        lower->setPosition(0, 40);
        auto value = [&] { return c.prop == X ? upper->x() : upper->y(); };

        // The easing name is carried, not read: a wrong one changes nothing.
        ControllerApp(nullptr, model, transition)
            .transitionViews(upper, lower, {c.kind, c.direction, "linear", 0.5});
        EXPECT_DOUBLE_EQ(value(), c.from);
        for (double probe : {125.0, 250.0, 375.0}) {
            while (loop.nowMs() < probe) loop.step();
            EXPECT_NEAR(value(), c.from + (c.to - c.from) * rt::ease(c.ease, loop.nowMs() / 500),
                        1e-9)
                << probe;
        }
        while (doneAt.empty() && loop.nowMs() < 2000) loop.step();
        ASSERT_EQ(doneAt.size(), 1u);
        EXPECT_GE(doneAt[0], 500);
        EXPECT_LT(doneAt[0], 500 + rt::Loop::kFrameMs);
        EXPECT_DOUBLE_EQ(value(), c.to);
        EXPECT_DOUBLE_EQ(c.prop == X ? upper->y() : upper->x(), c.prop == X ? 40 : 0);
        EXPECT_DOUBLE_EQ(lower->x(), 0);
        EXPECT_DOUBLE_EQ(lower->y(), 40);
        EXPECT_FALSE(transition.tweenX || transition.tweenY || transition.tweenAlpha ||
                     transition.modelApp);
        loop.runFor(500);
        EXPECT_EQ(doneAt.size(), 1u) << "the end is announced once";
        rt::Loop::setCurrent(nullptr);
    }
}

TEST_F(AnimationTest, TheDurationFollowsTheArtScale) {
    for (double scale : {1.0, 0.5, 680.0 / 600}) {
        doneAt.clear();
        double seconds = model->transitionSpeed * scale;
        transition.animate(snapshot(0), snapshot(0), {"left", "away", "easeIn", seconds}, model);
        double start = loop.nowMs();
        loop.runFor(1000);
        ASSERT_EQ(doneAt.size(), 1u) << scale;
        EXPECT_GE(doneAt[0] - start, seconds * 1000) << scale;
        EXPECT_LT(doneAt[0] - start, seconds * 1000 + rt::Loop::kFrameMs) << scale;
    }
}

TEST_F(AnimationTest, AFadeEndsWithItsSlideInTheSameFrame) {
    rt::BitmapPtr upper = snapshot(0);
    uint64_t doneFrame = 0;
    double alphaAtDone = -1;
    model->addListener(ModelApp::ANI_DONE, this, "frame", [&](rt::Event&) {
        doneFrame = loop.frameCount();
        alphaAtDone = upper->alpha();
    });
    transition.animate(upper, nullptr, {"fadeLeft", "away", "easeIn", 0.25}, model);
    while (doneAt.empty()) {
        double before = upper->alpha();
        loop.step();
        EXPECT_GT(doneAt.empty() ? upper->alpha() : before, 0);
    }
    EXPECT_EQ(loop.frameCount(), doneFrame);
    EXPECT_GT(alphaAtDone, 0) << "the slide reports first";
    EXPECT_EQ(upper->alpha(), 0);
    EXPECT_DOUBLE_EQ(upper->x(), -300);
    loop.runFor(100);
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(AnimationTest, AKindAndDirectionWithoutAMovementEndAtOnce) {
    for (const TransitionMethod& method :
         {TransitionMethod{"left", "back", "", 0.5}, TransitionMethod{"right", "away", "", 0.5},
          TransitionMethod{"spin", "away", "", 0.5}, TransitionMethod{}}) {
        doneAt.clear();
        rt::Log::clear();
        rt::BitmapPtr upper = snapshot(-300);
        transition.animate(upper, nullptr, method, model);
        EXPECT_EQ(doneAt.size(), 1u) << method.kind << " " << method.direction;
        EXPECT_EQ(rt::Log::lines().size(), 1u);
        loop.runFor(600);
        EXPECT_DOUBLE_EQ(upper->x(), -300);
        EXPECT_EQ(doneAt.size(), 1u);
    }
}

TEST_F(AnimationTest, ANewTransitionReplacesTheRunningOne) {
    rt::BitmapPtr first = snapshot(0);
    transition.animate(first, nullptr, {"left", "away", "", 0.5}, model);
    loop.runFor(100);
    double stoppedAt = first->x();
    auto other = std::make_shared<ModelApp>();
    int otherDone = 0;
    other->addListener(ModelApp::ANI_DONE, this, "other", [&](rt::Event&) { ++otherDone; });
    transition.animate(snapshot(0), nullptr, {"right", "back", "", 0.2}, other);
    loop.runFor(1000);
    EXPECT_DOUBLE_EQ(first->x(), stoppedAt);
    EXPECT_TRUE(doneAt.empty());
    EXPECT_EQ(otherDone, 1);
}

// --- The root's switch -----------------------------------------------------------------

class SwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.start();
        app.state().views.add<SolidView<kRed>>("View_TestRed");
        app.state().views.add<SolidView<kBlue>>("View_TestBlue");
        app.backend().runFor(1000);  // the launch slide is over
        ASSERT_EQ(app.state().modelApp->currentView->name, "View_Open");
        app.state().modelApp->addListener(ModelApp::ANI_DONE, this, "done", [this](rt::Event&) {
            doneAt.push_back(app.now());
            upperAtDone = {app.root().bitmap1->x(), app.root().bitmap1->y()};
        });
    }
    // Switches to the named test view and runs until it is shown.
    void switchTo(const std::string& name, const TransitionMethod& method) {
        app.state().modelApp->changeViews(name, method);
    }

    testapp::HeadlessApp app{"tablet-ios-1x"};  // app area 1024 x 748 at y 20
    std::vector<double> doneAt;
    rt::Point upperAtDone;
};

TEST_F(SwitchTest, EveryKindShowsSnapshotsMovesThemAndEndsOnTheLiveView) {
    struct Case {
        const char* kind;
        const char* direction;
        bool upperIsNext;  // else the current view
        bool twoImages;    // a lower snapshot beneath
        double startX, endX, endY;
    };
    const double w = 1024, h = 768;  // the stage-sized snapshot: the app area with its top bar
    const Case cases[] = {
        {"left", "away", false, true, 0, -w, 20},
        {"right", "back", true, true, -w, 0, 20},
        // The outgoing view leaves, as it does for "left".
        {"down", "away", false, true, 0, 0, 20 + h},
        {"fadeLeft", "away", false, true, 0, -w, 20},
        // One image of both views (each 1024 wide), moved by one view's width.
        {"scrollLeft", "away", false, false, 0, -w, 20},
        {"scrollRight", "back", true, false, -w, 0, 20},
    };
    bool red = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        doneAt.clear();
        DocClass& root = app.root();
        ViewPtr current = app.state().modelApp->currentView;
        const std::string next = red ? "View_TestRed" : "View_TestBlue";
        const uint32_t nextColor = red ? kRed : kBlue;
        red = !red;
        size_t crumbs = app.state().modelApp->viewBreadcrumb.size();

        switchTo(next, {c.kind, c.direction, "easeInOut", 0.3});
        ASSERT_TRUE(root.bitmap1);
        EXPECT_TRUE(app.state().modelApp->animating);
        EXPECT_EQ(app.state().modelApp->viewBreadcrumb.size(), crumbs + 1);
        EXPECT_EQ(app.state().modelApp->viewBreadcrumb.back(), next);
        EXPECT_EQ(root.getChildIndex(current), -1) << "only the snapshots are on screen";
        EXPECT_EQ(root.getChildIndex(root.bitmap1), root.numChildren() - 1);
        EXPECT_EQ(bool(root.bitmap2), c.twoImages);
        if (root.bitmap2) {
            EXPECT_EQ(root.getChildIndex(root.bitmap2), root.numChildren() - 2);
        }
        EXPECT_DOUBLE_EQ(root.bitmap1->x(), c.startX);
        EXPECT_DOUBLE_EQ(root.bitmap1->y(), 20);
        // The upper picture's left half shows the view named first in the table.
        uint32_t left = colorAt(*root.bitmap1, 10, 10);
        EXPECT_EQ(left == nextColor, c.upperIsNext);
        if (!c.twoImages) {
            EXPECT_EQ(root.bitmap1->width(), 2 * w);
            EXPECT_EQ(colorAt(*root.bitmap1, w + 10, 10) == nextColor, !c.upperIsNext);
        } else {
            EXPECT_EQ(colorAt(*root.bitmap2, 10, 10) == nextColor, !c.upperIsNext);
            EXPECT_DOUBLE_EQ(root.bitmap2->x(), 0);
            EXPECT_DOUBLE_EQ(root.bitmap2->y(), 20);
        }

        // One tick of display with the snapshots standing still, then the movement.
        double asked = app.now();
        app.backend().runFor(9);
        EXPECT_DOUBLE_EQ(root.bitmap1->x(), c.startX);
        EXPECT_DOUBLE_EQ(root.bitmap1->y(), 20);
        app.backend().runFor(400);
        ASSERT_EQ(doneAt.size(), 1u);
        EXPECT_GE(doneAt[0] - asked, 10 + 300);
        EXPECT_LT(doneAt[0] - asked, 10 + 300 + rt::Loop::kFrameMs);
        EXPECT_DOUBLE_EQ(upperAtDone.x, c.endX);
        EXPECT_DOUBLE_EQ(upperAtDone.y, c.endY);

        // Done: the live view in place of the snapshots.
        EXPECT_FALSE(app.state().modelApp->animating);
        ViewPtr shown = app.state().modelApp->currentView;
        EXPECT_EQ(shown->name, next);
        EXPECT_FALSE(app.state().modelApp->nextView);
        EXPECT_EQ(root.numChildren(), 1);
        EXPECT_EQ(root.getChildAt(0), shown);
        EXPECT_DOUBLE_EQ(shown->y(), 20);
        EXPECT_FALSE(root.bitmap1 || root.bitmap2);
        EXPECT_EQ(root.viewNamed, shown);
    }
}

TEST_F(SwitchTest, AViewStaysUntilTheSwitchTicksAfterTheEnd) {
    switchTo("View_TestRed", {"left", "away", "", 0.2});
    ViewPtr before = app.state().modelApp->currentView;
    while (doneAt.empty()) app.backend().step();
    // The movement is over; the live view comes a tick later.
    EXPECT_TRUE(app.state().modelApp->animating);
    EXPECT_EQ(app.state().modelApp->currentView, before);
    app.backend().runFor(9);
    EXPECT_TRUE(app.state().modelApp->animating);
    app.backend().runFor(2);
    EXPECT_FALSE(app.state().modelApp->animating);
    EXPECT_EQ(app.state().modelApp->currentView->name, "View_TestRed");
}

TEST_F(SwitchTest, UnknownNamesAndSwitchesDuringASwitchChangeNothing) {
    auto& crumbs = app.state().modelApp->viewBreadcrumb;
    const std::vector<std::string> before = crumbs;
    app.state().modelApp->changeViews("View_Nowhere", {"left", "away", "", 0.2});
    EXPECT_FALSE(app.state().modelApp->animating);
    EXPECT_EQ(crumbs, before);
    EXPECT_EQ(app.logCount("app: no view class named com.mivo.View_Nowhere"), 1u);

    switchTo("View_TestRed", {"left", "away", "", 0.2});
    switchTo("View_TestBlue", {"left", "away", "", 0.2});
    EXPECT_EQ(app.logCount("app: switch to View_TestBlue refused: another switch is under way"),
              1u);
    app.backend().runFor(1000);
    EXPECT_EQ(app.state().modelApp->currentView->name, "View_TestRed");
    EXPECT_EQ(doneAt.size(), 1u);
    EXPECT_EQ(app.root().numChildren(), 1);
    EXPECT_EQ(crumbs.back(), "View_TestRed");
}

TEST_F(SwitchTest, AMovementlessSwitchStillEnds) {
    switchTo("View_TestBlue", {"left", "back", "", 0.2});
    app.backend().runFor(100);
    EXPECT_FALSE(app.state().modelApp->animating);
    EXPECT_EQ(app.state().modelApp->currentView->name, "View_TestBlue");
    EXPECT_EQ(app.root().numChildren(), 1);
}

}  // namespace
