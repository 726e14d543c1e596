// The button widget: where label and icon stand, the four looks, and the press-arm-release
// protocol driven through the runtime's pointer dispatch on a stage.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/event/PointerDispatcher.h"
#include "tests/support/SharedModels.h"
#include "ui/UIButton.h"

namespace {

// Which look images are shown, bottom first, by art name.
std::string looks(const UIButton& button) {
    std::string shown;
    for (const auto& child : button.children())
        if (child == button.upBox || child == button.downBox || child == button.selectedBox ||
            child == button.disabledBox)
            shown += (shown.empty() ? "" : ",") + child->name;
    return shown;
}

TEST(UIButton, TheLabelIsCentredOnTheUpImageAndBothLabelsShareThePlace) {
    testmodels::SharedModels models("tablet-ios-1x");
    UIButton ok(models.look(), "ok_up", "ok_down", "OK", "C_mid", "C_large", "", "", 0.5);
    ASSERT_TRUE(ok.myLabel && ok.myLabelDown);
    double upWidth = ok.upBox->width(), upHeight = ok.upBox->height();
    EXPECT_DOUBLE_EQ(upWidth, 110);
    EXPECT_DOUBLE_EQ(ok.myLabel->x(), (upWidth - ok.myLabel->width()) / 2 + 2);
    EXPECT_DOUBLE_EQ(ok.myLabel->y(), (upHeight - ok.myLabel->height()) / 2);
    EXPECT_DOUBLE_EQ(ok.myLabelDown->x(), ok.myLabel->x());
    EXPECT_DOUBLE_EQ(ok.myLabelDown->y(), ok.myLabel->y());
    EXPECT_EQ(ok.myLabelDown->labelMain().htmlText(), "OK");
    EXPECT_EQ(ok.myLabelDown->name, "C_large");
    EXPECT_TRUE(ok.contains(ok.myLabel));
    EXPECT_FALSE(ok.contains(ok.myLabelDown));
    EXPECT_EQ(ok.myStatus, "");
    EXPECT_EQ(looks(ok), "ok_up");

    UIButton plain(models.look(), "radio_up", "radio_selected", "", "", "", "", "", 0.5);
    EXPECT_FALSE(plain.myLabel);
    EXPECT_EQ(plain.numChildren(), 1);
    UIButton noFont(models.look(), "radio_up", "radio_selected", "Kelvin", "", "", "", "", 0.5);
    EXPECT_FALSE(noFont.myLabel);
}

TEST(UIButton, IconPositions) {
    testmodels::SharedModels models("tablet-ios-2x");
    const int margin = models.device().appMargin;  // 49
    UIButton centred(models.look(), "A_FFFFFFshadow", "A_FFFFFFdown", "", "", "", "icon_settings",
                     "center", 1);
    EXPECT_DOUBLE_EQ(centred.myIcon->x(), (124 - 56) / 2.0);
    EXPECT_DOUBLE_EQ(centred.myIcon->y(), (124 - 56) / 2.0);
    EXPECT_EQ(centred.getChildIndex(centred.myIcon), 1);  // above the look

    UIButton right(models.look(), "shareHS_up", "shareHS_down", "Share", "C_small", "C_small",
                   "icon_share", "right", 1);
    double upWidth = right.upBox->width(), upHeight = right.upBox->height();
    EXPECT_DOUBLE_EQ(upWidth - (right.myIcon->x() + right.myIcon->width()), margin);
    EXPECT_DOUBLE_EQ(right.myIcon->y(), (upHeight - right.myIcon->height()) / 2 - 1);
    EXPECT_DOUBLE_EQ(right.myLabel->x(), margin);
    EXPECT_DOUBLE_EQ(right.myLabelDown->x(), margin);

    UIButton unknown(models.look(), "A_FFFFFFshadow", "A_FFFFFFdown", "", "", "", "icon_about",
                     "left", 1);
    EXPECT_DOUBLE_EQ(unknown.myIcon->x(), 0);
    EXPECT_DOUBLE_EQ(unknown.myIcon->y(), 0);
}

TEST(UIButton, Looks) {
    testmodels::SharedModels models("phone-ios-2x");
    UIButton radio(models.look(), "radio_up", "radio_selected", "Kelvin", "C_small", "C_mid",
                   "icon_about", "center", 1, "check_up", "check_down");
    auto labelShown = [&] {
        return radio.contains(radio.myLabel)       ? "up"
               : radio.contains(radio.myLabelDown) ? "down"
                                                   : "none";
    };

    radio.goSelected();
    EXPECT_EQ(looks(radio), "check_down");
    EXPECT_EQ(radio.myStatus, "");
    EXPECT_STREQ(labelShown(), "up");
    radio.goDown();  // hides the selected image
    EXPECT_EQ(looks(radio), "radio_selected");
    EXPECT_EQ(radio.myStatus, "down");
    EXPECT_STREQ(labelShown(), "down");
    EXPECT_EQ(radio.getChildIndex(radio.downBox), 0);
    radio.goDisabled();
    EXPECT_EQ(looks(radio), "check_up");
    EXPECT_EQ(radio.myStatus, "down");
    EXPECT_STREQ(labelShown(), "down");
    radio.goUp();
    EXPECT_EQ(looks(radio), "radio_up");
    EXPECT_EQ(radio.myStatus, "up");
    EXPECT_STREQ(labelShown(), "up");
    radio.goUp();  // idempotent
    radio.goDown();
    radio.goDown();
    EXPECT_EQ(looks(radio), "radio_selected");
    EXPECT_EQ(radio.numChildren(), 3);  // look, icon, label: nothing doubled
    EXPECT_EQ(radio.getChildIndex(radio.myIcon), 1);
    EXPECT_EQ(radio.getChildIndex(radio.myLabelDown), 2);
}

class UIButtonProtocolTest : public testing::Test {
  protected:
    void SetUp() override {
        button = std::make_shared<UIButton>(models.look(), "ok_up", "ok_down", "OK", "C_mid",
                                            "C_mid", "", "", 1);
        button->setPosition(100, 100);  // the tablet's ok_up: 220 x 80
        stage->addChild(button);
        button->onCallback([this] { ++calls; });
    }

    testmodels::SharedModels models{"tablet-ios-2x"};
    rt::StagePtr stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::PointerDispatcher pointer{*stage};
    std::shared_ptr<UIButton> button;
    int calls = 0;
};

TEST_F(UIButtonProtocolTest, PressAndReleaseOnTheButtonActsOnce) {
    pointer.press(150, 130);
    EXPECT_EQ(button->myStatus, "down");
    EXPECT_EQ(looks(*button), "ok_down");
    EXPECT_EQ(calls, 0);
    pointer.move(200, 140);  // moving over the button keeps it armed
    EXPECT_EQ(button->myStatus, "down");
    pointer.release(210, 150);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(button->myStatus, "up");
    EXPECT_EQ(looks(*button), "ok_up");
    pointer.press(150, 130);  // waiting for a press again
    pointer.release(150, 130);
    EXPECT_EQ(calls, 2);
}

TEST_F(UIButtonProtocolTest, LeavingBeforeReleaseDisarms) {
    pointer.press(150, 130);
    pointer.move(600, 600);
    EXPECT_EQ(button->myStatus, "up");
    EXPECT_EQ(looks(*button), "ok_up");
    pointer.move(150, 130);  // back over it, still not armed
    pointer.release(150, 130);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button->myStatus, "up");
    // Released elsewhere without a move in between: the leave comes first.
    pointer.press(150, 130);
    pointer.release(900, 900);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button->myStatus, "up");
}

TEST_F(UIButtonProtocolTest, AReleaseWithoutAPressOnTheButtonDoesNothing) {
    pointer.press(600, 600);
    pointer.move(150, 130);
    pointer.release(150, 130);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(button->myStatus, "");
}

TEST_F(UIButtonProtocolTest, ALaterHandlerReplacesTheFirst) {
    int later = 0;
    pointer.press(150, 130);
    button->onCallback([&] { ++later; });  // while armed: the press in progress still counts
    pointer.release(150, 130);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(later, 1);
    // A handler that replaces itself while it runs.
    button->onCallback([&] {
        ++later;
        button->onCallback([&] { later += 10; });
    });
    pointer.press(150, 130);
    pointer.release(150, 130);
    pointer.press(150, 130);
    pointer.release(150, 130);
    EXPECT_EQ(later, 12);
}

// The click event itself, as the controllers listen for it: what a gesture raises and how
// the button looks after it.
class UIButtonClickTest : public testing::Test {
  protected:
    void SetUp() override {
        stage->removeChildren();
        button =
            std::make_shared<UIButton>(models.look(), "ok_up", "ok_down", "", "", "", "", "", 1);
        button->setPosition(100, 100);  // 220 x 80
        stage->addChild(button);
    }
    // Runs a gesture given as steps: 'p' press on the button, 'r' release on it, 'o' move
    // off it, 'b' move back over it, 'R' release away from it.
    void gesture(const std::string& steps) {
        for (char step : steps) {
            if (step == 'p') pointer.press(150, 130);
            if (step == 'r') pointer.release(150, 130);
            if (step == 'o') pointer.move(900, 900);
            if (step == 'b') pointer.move(160, 140);
            if (step == 'R') pointer.release(900, 900);
        }
    }

    testmodels::SharedModels models{"tablet-ios-2x"};
    rt::StagePtr stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::PointerDispatcher pointer{*stage};
    std::shared_ptr<UIButton> button;
};

TEST_F(UIButtonClickTest, OnlyAReleaseInsideAfterAPressClicks) {
    struct Case {
        const char* steps;
        int clicks;
        const char* lookAfter;  // the press look the protocol leaves
    };
    const Case cases[] = {
        {"pr", 1, "down"},     // the click's listener decides when it goes up
        {"pbr", 1, "down"},    // moving about on it keeps it armed
        {"por", 0, "up"},      // left: disarmed and up
        {"pobr", 0, "up"},     // coming back does not arm it again
        {"pR", 0, "up"},       // released away: the leave comes first
        {"obr", 0, ""},        // a release without a press on it
        {"prpr", 2, "down"},   // armed again after each click
        {"poRpr", 1, "down"},  // and after each leave
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        SetUp();
        int clicks = 0;
        rt::ListenerHandle click = button->on(UIButton::CLICK, [&](rt::Event& e) {
            EXPECT_EQ(e.currentTarget, button.get());
            EXPECT_FALSE(button->armed());
            ++clicks;
        });
        gesture(c.steps);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(button->myStatus, c.lookAfter);
        EXPECT_FALSE(button->armed());
    }
}

TEST_F(UIButtonClickTest, WithoutAClickListenerTheButtonIsInert) {
    gesture("pr");
    EXPECT_EQ(button->myStatus, "") << "no look changes for a button nobody listens to";
    EXPECT_FALSE(button->hasEventListener(rt::PointerEvent::PRESS));

    // The last listener going while the press is in progress disarms without a look change.
    int clicks = 0;
    auto click = std::make_unique<rt::ListenerHandle>(
        button->on(UIButton::CLICK, [&](rt::Event&) { ++clicks; }));
    gesture("p");
    EXPECT_TRUE(button->armed());
    click.reset();
    EXPECT_FALSE(button->armed());
    gesture("r");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->myStatus, "down");
    for (auto kind : {rt::PointerEvent::PRESS, rt::PointerEvent::LEAVE, rt::PointerEvent::RELEASE})
        EXPECT_FALSE(button->hasEventListener(kind)) << rt::eventName(kind);
}

TEST_F(UIButtonClickTest, AButtonThatShowsNoPressKeepsItsLookAndStillClicks) {
    button->showsPress = false;
    button->goSelected();
    int clicks = 0;
    rt::ListenerHandle click = button->on(UIButton::CLICK, [&](rt::Event&) { ++clicks; });
    gesture("pr");
    gesture("por");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->myStatus, "") << "neither the press nor the leave touched the look";
}

TEST_F(UIButtonClickTest, APressLookTakenAwayBeforeTheReleaseTakesTheClick) {
    int clicks = 0;
    rt::ListenerHandle click = button->on(UIButton::CLICK, [&](rt::Event&) { ++clicks; });
    gesture("p");
    button->goUp();  // a window reset it meanwhile
    gesture("r");
    EXPECT_EQ(clicks, 0);
    gesture("pr");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonClickTest, AListenerRemovingItselfOrAnotherDuringTheClick) {
    std::vector<std::string> log;
    rt::ListenerHandle first, second;
    first = button->on(UIButton::CLICK, [&](rt::Event&) {
        log.push_back("first");
        second.remove();
    });
    second = button->on(UIButton::CLICK, [&](rt::Event&) { log.push_back("second"); });
    gesture("pr");
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(button->hasEventListener(rt::PointerEvent::PRESS)) << "one listener is left";
    // The last one removing itself leaves the button inert at once.
    first = button->on(UIButton::CLICK, [&](rt::Event&) {
        log.push_back("last");
        first.remove();
    });
    gesture("prpr");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_FALSE(button->hasEventListener(rt::PointerEvent::PRESS));
}

// The keyboard's focus ring goes round what a person sees as the button. The icon buttons'
// art has a wide clear margin and a soft shadow; rings round the whole boxes of the phone's
// stacked icon buttons reached over their neighbours.
TEST(UIButton, TheFaceLeavesOutTheLooksClearMarginAndShadowButKeepsTheIcon) {
    rt::BitmapData art(6, 5, 0x00000000);
    art.setPixel32(1, 1, 0x10FFFFFF);  // a shadow's faint fringe
    art.setPixel32(2, 3, 0x80FFFFFF);
    art.setPixel32(4, 2, 0xFFFFFFFF);
    EXPECT_EQ(art.opaqueBounds(0x80), (rt::Rect{2, 2, 3, 2}));
    EXPECT_EQ(art.opaqueBounds(0x01), (rt::Rect{1, 1, 4, 3}));
    EXPECT_TRUE(art.opaqueBounds(0xFF).width == 1);
    EXPECT_TRUE(rt::BitmapData(3, 3, 0x7FFFFFFF).opaqueBounds(0x80).empty());

    for (const char* device : {"phone-android", "phone-ios-1x", "tablet-ios-2x"}) {
        SCOPED_TRACE(device);
        testmodels::SharedModels models(device);
        UIButton button(models.look(), "A_FFFFFFshadow", "A_FFFFFFdown", "", "", "",
                        "icon_settings", "center", 1);
        const rt::Rect box = button.boundsIn(&button), face = button.faceBoundsIn(&button);
        const rt::Rect icon = button.myIcon->boundsIn(&button);
        EXPECT_TRUE(face.x > box.x && face.right() < box.right() && face.y > box.y &&
                    face.bottom() < box.bottom());
        EXPECT_TRUE(face.x <= icon.x && face.right() >= icon.right() && face.y <= icon.y &&
                    face.bottom() >= icon.bottom());
        // The art's solid square, drawn at the look's scale.
        const double scale = button.upBox->image->scaleX() * button.upBox->scaleX();
        const rt::Rect solid = button.upBox->image->bitmapData()->opaqueBounds(0x80);
        EXPECT_NEAR(face.width, solid.width * scale, 1e-6);
        button.goDown();
        EXPECT_FALSE(button.faceBoundsIn(&button).empty());
    }
}

}  // namespace
