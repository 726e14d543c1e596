// The list of buttons: one per link name, stacked a gap apart, clipped to a height or to
// the bottom of its last button, over a white rectangle; what the clip hides takes no
// input.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/event/PointerDispatcher.h"
#include "tests/support/SharedModels.h"
#include "ui/UIScrollList.h"

namespace {

// On the 768 x 1024 tablet the art scale is 0.5: a list row (440 x 80 art pixels) is 220 x 40.
std::shared_ptr<UIScrollList> threeRows(const UILook& look, double gap = 5) {
    return std::make_shared<UIScrollList>(
        look, "listRow_up", "listRow_down", std::vector<std::string>{"One", "Two", "Three"},
        std::vector<std::string>{"View_A", "View_B", "View_C"}, "C_mid", "C_mid",
        std::vector<std::string>{}, "", gap, 0.5, "", "listRow_selected");
}

TEST(UIScrollList, ButtonsFollowTheLinkNamesAndShareTheirLooks) {
    testmodels::SharedModels models("tablet-ios-1x");
    auto list = threeRows(models.look());
    ASSERT_EQ(list->singleButtonArray.size(), 3u);
    EXPECT_EQ(list->savedNames, (std::vector<std::string>{"View_A", "View_B", "View_C"}));
    EXPECT_FALSE(list->dragging);
    const char* labels[] = {"One", "Two", "Three"};
    for (size_t i = 0; i < 3; ++i) {
        const UIButton& button = *list->singleButtonArray[i];
        EXPECT_EQ(button.upBox->name, "listRow_up");
        ASSERT_TRUE(button.selectedBox);
        EXPECT_EQ(button.selectedBox->name, "listRow_selected");
        ASSERT_TRUE(button.myLabel);
        EXPECT_EQ(button.myLabel->labelMain().htmlText(), labels[i]);
        EXPECT_DOUBLE_EQ(button.height(), 40);
    }
    // The white rectangle lies under the buttons, 100 x 100 until the list is laid out.
    EXPECT_EQ(list->getChildIndex(list->clipRectangle), 0);
    ASSERT_EQ(list->clipRectangle->fills().size(), 1u);
    EXPECT_EQ(list->clipRectangle->fills()[0].argb, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(list->clipRectangle->fills()[0].rect.width, 100);
    EXPECT_DOUBLE_EQ(list->clipRectangle->fills()[0].rect.height, 100);

    // Fewer labels or icons than names: the rest have none.
    UIScrollList shortLabels(models.look(), "listRow_up", "listRow_down", {"Only"}, {"a", "b"},
                             "C_mid", "C_mid", {}, "", 5, 0.5);
    ASSERT_EQ(shortLabels.singleButtonArray.size(), 2u);
    EXPECT_TRUE(shortLabels.singleButtonArray[0]->myLabel);
    EXPECT_FALSE(shortLabels.singleButtonArray[1]->myLabel);
    EXPECT_FALSE(shortLabels.singleButtonArray[1]->myIcon);
}

TEST(UIScrollList, ReorientStacksAndClips) {
    testmodels::SharedModels models("tablet-ios-1x");
    struct Case {
        int scrollHeight;
        double gap;
        double clipped;
    };
    // Three rows 40 high, 5 apart, end at 130: a taller height shrinks to them.
    for (Case c : {Case{500, 5, 130}, Case{131, 5, 130}, Case{130, 5, 130}, Case{100, 5, 100},
                   Case{0, 5, 0}, Case{500, 0, 120}}) {
        auto list = threeRows(models.look(), c.gap);
        list->reorient(c.scrollHeight);
        SCOPED_TRACE(testing::Message() << "height " << c.scrollHeight << " gap " << c.gap);
        EXPECT_DOUBLE_EQ(list->singleButtonArray[0]->y(), 0);
        EXPECT_DOUBLE_EQ(list->singleButtonArray[1]->y(), 40 + c.gap);
        EXPECT_DOUBLE_EQ(list->singleButtonArray[2]->y(), 80 + 2 * c.gap);
        ASSERT_TRUE(list->clipRect());
        EXPECT_DOUBLE_EQ(list->clipRect()->height, c.clipped);
        EXPECT_DOUBLE_EQ(list->clipRect()->width, 220);  // the first button's width
        EXPECT_DOUBLE_EQ(list->clipRectangle->fills()[0].rect.height, c.clipped);
        EXPECT_DOUBLE_EQ(list->height(), c.clipped);
    }
}

TEST(UIScrollList, WhatTheClipHidesTakesNoInput) {
    testmodels::SharedModels models("tablet-ios-1x");
    rt::Stage stage(1024, 768);
    auto list = threeRows(models.look());
    list->setPosition(50, 60);
    stage.addChild(list);
    list->reorient(100);  // the third row (90 to 130) shows only its top 10 units
    auto hitsThird = [&](double listY) {
        for (rt::DisplayObject* o = rt::PointerDispatcher::hitTest(stage, {150, 60 + listY}); o;
             o = o->parent())
            if (o == list->singleButtonArray[2].get()) return true;
        return false;
    };
    EXPECT_TRUE(hitsThird(95));
    EXPECT_FALSE(hitsThird(105));
    EXPECT_FALSE(hitsThird(125));
}

TEST(UIScrollList, AnEmptyListClipsToNothing) {
    testmodels::SharedModels models("tablet-ios-1x");
    UIScrollList list(models.look(), "listRow_up", "listRow_down", {}, {}, "C_mid", "C_mid", {}, "",
                      5, 0.5);
    list.reorient(300);
    EXPECT_TRUE(list.singleButtonArray.empty());
    ASSERT_TRUE(list.clipRect());
    EXPECT_TRUE(list.clipRect()->empty());
}

}  // namespace
