// The generic view controller's behaviours, driven through the runtime's pointer dispatch
// on a stage and the virtual clock: navigation requests with the breadcrumbs, selection,
// user selection in a list, the action sheet's slides, the record-keeping buttons, and
// that each remove takes its behaviour away.
#include <gtest/gtest.h>

#include "app/ControllerView.h"
#include "app/View_Default.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Loop.h"
#include "runtime/event/PointerDispatcher.h"
#include "state/ViewRegistry.h"
#include "tests/support/SharedModels.h"
#include "ui/UIActionSheet.h"
#include "ui/UIScrollList.h"
#include "ui/UISegmented.h"

namespace {

class ControllerViewTest : public testing::Test {
  protected:
    void SetUp() override {
        rt::Loop::setCurrent(&loop);
        loop.setStage(stage.get());
        stage->addChild(view);
        view->setY(models.device().appMarginY);
        modelApp().addListener(ModelApp::VIEW_CHANGE, this, "count",
                               [this](rt::Event&) { ++viewChanges; });
        modelView().addListener(ModelView::SELECTION1_CHANGE, this, "count",
                                [this](rt::Event&) { ++selections; });
        // The view the navigation tests go back to.
        models.state().views.add<View_Default>("View_A");
    }
    void TearDown() override {
        stage->removeChildren();
        rt::Loop::setCurrent(nullptr);
    }

    ModelApp& modelApp() { return *models.state().modelApp; }
    ModelView& modelView() { return *models.state().modelView; }

    std::shared_ptr<UIButton> button(const std::string& up, double x, double y) {
        auto b = std::make_shared<UIButton>(models.look(), up + "_up", up + "_down", "", "", "", "",
                                            "", models.scaleTo());
        b->setPosition(x, y);
        view->addChild(b);
        return b;
    }
    rt::Point centre(const rt::DisplayObject& o) {
        rt::Rect r = o.boundsIn(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void press(const rt::DisplayObject& o) {
        rt::Point p = centre(o);
        pointer.press(p.x, p.y);
    }
    void release(const rt::DisplayObject& o) {
        rt::Point p = centre(o);
        pointer.release(p.x, p.y);
    }
    void tap(const rt::DisplayObject& o) {
        press(o);
        release(o);
    }
    // Press on the object, slide off it, release far away.
    void slideOff(const rt::DisplayObject& o) {
        press(o);
        pointer.move(1, 1);
        pointer.release(1, 1);
    }

    testmodels::SharedModels models{"tablet-ios-2x"};
    rt::Loop loop;
    rt::StagePtr stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::PointerDispatcher pointer{*stage};
    rt::ContainerPtr view = std::make_shared<rt::Container>();
    ControllerView controller{models.state().views, models.state().modelApp,
                              models.state().modelView, models.state().modelDevice};
    int viewChanges = 0;
    int selections = 0;
};

TEST_F(ControllerViewTest, ForwardNavigationRequestsTheSwitchOnAReleaseOnTheButton) {
    auto next = button("kitButton", 300, 300);
    next->nextName = "View_KitPage";
    next->nextTransition = {"left", "away", "easeIn", 0.5};
    next->nextForwardLoad = true;
    next->nextStat1 = "first";
    next->nextStat2 = 2;
    controller.addForward(next);

    slideOff(*next);
    EXPECT_EQ(viewChanges, 0);
    EXPECT_EQ(next->myStatus, "up");

    tap(*next);
    EXPECT_EQ(viewChanges, 1);
    EXPECT_EQ(modelApp().nextViewName, "View_KitPage");
    EXPECT_EQ(modelApp().nextViewMethod.kind, "left");
    EXPECT_DOUBLE_EQ(modelApp().nextViewMethod.duration, 0.5);
    EXPECT_TRUE(modelApp().nextMidLoad);
    EXPECT_EQ(modelView().nextStat1, rt::StoreValue("first"));
    EXPECT_EQ(modelView().nextStat2, rt::StoreValue(2));
    EXPECT_EQ(modelView().nextStat3, rt::StoreValue());
    EXPECT_EQ(next->myStatus, "down");  // kept down while the view goes away

    controller.removeForward(next);
    next->goUp();
    tap(*next);
    EXPECT_EQ(viewChanges, 1);
    EXPECT_EQ(next->myStatus, "up");
}

TEST_F(ControllerViewTest, BackwardFromAThirdViewLeavesTheFirstViewForTheSwitchToAddTheTarget) {
    modelApp().viewBreadcrumb = {"View_Open", "View_A", "View_B"};
    auto back = button("kitButton", 300, 300);
    back->nextTransition = {"right", "back", "easeIn", 0.5};
    controller.addBackward(back);
    EXPECT_EQ(back->nextName, "View_A");

    slideOff(*back);
    EXPECT_EQ(viewChanges, 0);
    EXPECT_EQ(modelApp().viewBreadcrumb.size(), 3u);

    tap(*back);
    EXPECT_EQ(viewChanges, 1);
    EXPECT_EQ(modelApp().nextViewName, "View_A");
    EXPECT_EQ(modelApp().nextViewMethod.direction, "back");
    EXPECT_EQ(modelApp().viewBreadcrumb, std::vector<std::string>{"View_Open"});
    modelApp().addBreadcrumb(modelApp().nextViewName);  // as the switch does
    EXPECT_EQ(modelApp().viewBreadcrumb, (std::vector<std::string>{"View_Open", "View_A"}));

    // The behaviour went with the release: another click asks for nothing.
    back->goUp();
    tap(*back);
    EXPECT_EQ(viewChanges, 1);
    EXPECT_EQ(back->myStatus, "up");
}

TEST_F(ControllerViewTest, BackwardWithNoViewToBuildKeepsTheBreadcrumbs) {
    // On the first view there is nothing to go back to; a view no class is registered for
    // could not be built by the switch. Either way the breadcrumbs stay as they are and the
    // button comes up, still armed.
    struct Case {
        std::vector<std::string> crumbs;
        std::string target;
    };
    for (const Case& c : {Case{{"View_Open"}, ""},
                          Case{{"View_Open", "View_Unbuildable", "View_B"}, "View_Unbuildable"}}) {
        SCOPED_TRACE(c.crumbs.size());
        modelApp().viewBreadcrumb = c.crumbs;
        auto back = button("kitButton", 300, 300);
        controller.addBackward(back);
        EXPECT_EQ(back->nextName, c.target);
        tap(*back);
        EXPECT_EQ(viewChanges, 0);
        EXPECT_EQ(modelApp().viewBreadcrumb, c.crumbs);
        EXPECT_EQ(back->myStatus, "up");
        press(*back);
        EXPECT_EQ(back->myStatus, "down");
        pointer.release(1, 1);
        view->removeChild(back);
    }
}

TEST_F(ControllerViewTest, ScrollListButtonsLeadToTheirLinkNames) {
    auto list = std::make_shared<UIScrollList>(
        models.look(), "listRow_up", "listRow_down", std::vector<std::string>{"A", "B"},
        std::vector<std::string>{"View_A", "View_B"}, "C_mid", "C_mid", std::vector<std::string>{},
        "", 10, 1);
    list->reorient(1000);
    view->addChild(list);
    TransitionMethod method{"fadeLeft", "away", "easeOut", 0.3};
    controller.addScrollListViewChange(list, method);
    EXPECT_EQ(list->singleButtonArray[0]->nextName, "View_A");
    EXPECT_EQ(list->singleButtonArray[1]->nextTransition.kind, "fadeLeft");
    tap(*list->singleButtonArray[1]);
    EXPECT_EQ(viewChanges, 1);
    EXPECT_EQ(modelApp().nextViewName, "View_B");
    EXPECT_EQ(modelApp().nextViewMethod.kind, "fadeLeft");
}

TEST_F(ControllerViewTest, SegmentsSelectTheirLinkNames) {
    auto segmented =
        std::make_shared<UISegmented>(models.look(), "segment_up", "segment_down",
                                      std::vector<std::string>{"Solid", "Liquid", "Gas"},
                                      std::vector<std::string>{"solid", "liquid", "gas"}, "C_small",
                                      "C_small", std::vector<std::string>{}, "", 1);
    segmented->setPosition(200, 200);
    view->addChild(segmented);
    controller.addSegmentedListSelection(segmented);
    EXPECT_EQ(segmented->singleButtonArray[2]->selectionStat1, rt::StoreValue("gas"));

    slideOff(*segmented->singleButtonArray[1]);
    EXPECT_EQ(selections, 0);
    tap(*segmented->singleButtonArray[1]);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(modelView().mySelection1, rt::StoreValue("liquid"));
    EXPECT_EQ(segmented->singleButtonArray[1]->myStatus, "up");
    tap(*segmented->singleButtonArray[2]);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(modelView().mySelection1, rt::StoreValue("gas"));
}

TEST_F(ControllerViewTest, UserSelectionShowsOneRowSelected) {
    auto list = std::make_shared<UIScrollList>(
        models.look(), "listRow_up", "listRow_down", std::vector<std::string>{"Ann", "Bo", "Cy"},
        std::vector<std::string>{"ann", "bo", "cy"}, "C_mid", "C_mid", std::vector<std::string>{},
        "", 10, models.scaleTo(), "", "listRow_selected");
    list->reorient(1000);
    list->setPosition(100, 100);
    view->addChild(list);
    controller.addScrollSelectUser(list);
    auto shown = [&] {
        std::string looks;
        for (const auto& row : list->singleButtonArray)
            looks += row->contains(row->selectedBox) ? 'S' : 'u';
        return looks;
    };
    EXPECT_EQ(list->singleButtonArray[2]->selectionStat1, rt::StoreValue(2));

    press(*list->singleButtonArray[1]);
    EXPECT_EQ(list->singleButtonArray[1]->myStatus, "");  // the press does not change the look
    release(*list->singleButtonArray[1]);
    EXPECT_EQ(shown(), "uSu");
    tap(*list->singleButtonArray[0]);
    EXPECT_EQ(shown(), "Suu");
    slideOff(*list->singleButtonArray[2]);
    EXPECT_EQ(shown(), "Suu");

    controller.removeScrollSelecctUser(list);
    tap(*list->singleButtonArray[2]);
    EXPECT_EQ(shown(), "Suu");
}

TEST_F(ControllerViewTest, RecordKeepingButtons) {
    auto save = button("kitButton", 300, 300);
    auto remove = button("kitButton", 800, 300);
    controller.addSaveData(save);
    controller.addRemoveUser(remove);

    tap(*save);  // saving stores nothing; the button comes back up
    EXPECT_EQ(save->myStatus, "up");

    press(*remove);
    EXPECT_EQ(remove->myStatus, "down");
    release(*remove);
    EXPECT_EQ(remove->myStatus, "down");  // the release does nothing
    pointer.move(1, 1);
    EXPECT_EQ(remove->myStatus, "up");

    controller.removeSaveData(save);
    controller.removeRemoveUser(remove);
    press(*save);
    press(*remove);
    EXPECT_EQ(save->myStatus, "up");
    EXPECT_EQ(remove->myStatus, "up");
}

class ActionSheetTest : public ControllerViewTest {
  protected:
    void SetUp() override {
        ControllerViewTest::SetUp();
        opener = button("kitButton", 300, 300);
        sheet = std::make_shared<UIActionSheet>(
            models.look(), "actionSheet",
            std::vector<std::string>{"sheetButton_up", "sheetButton_up"},
            std::vector<std::string>{"sheetButton_down", "sheetButton_down"},
            std::vector<std::string>{"Cancel", "Save"}, std::vector<std::string>{},
            std::vector<std::string>{}, std::vector<std::string>{"C_mid", "C_mid"},
            std::vector<std::string>{"C_mid", "C_mid"}, "Keep this record?", 10, models.scaleTo());
        controller.addActionSheet(opener, sheet);
        below = models.device().appHeight;
    }
    UIButton& cancel() { return *sheet->singleButtonArray.front(); }

    std::shared_ptr<UIButton> opener;
    std::shared_ptr<UIActionSheet> sheet;
    double below = 0;
};

TEST_F(ActionSheetTest, TwoRoundsOfOpeningAndCancelling) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        slideOff(*opener);
        EXPECT_EQ(opener->myStatus, "up");
        EXPECT_FALSE(view->contains(sheet));

        press(*opener);
        EXPECT_EQ(opener->myStatus, "down");
        release(*opener);
        EXPECT_EQ(opener->myStatus, "up");
        ASSERT_EQ(sheet->parent(), view.get());
        EXPECT_EQ(view->getChildIndex(sheet), view->numChildren() - 1);
        EXPECT_DOUBLE_EQ(sheet->y(), below);
        ASSERT_TRUE(controller.actionSlide);
        EXPECT_DOUBLE_EQ(controller.actionSlide->seconds(), 0.25);
        EXPECT_DOUBLE_EQ(controller.actionSlide->to(), below - sheet->height());
        EXPECT_EQ(controller.actionButton, opener);
        loop.runFor(125);
        EXPECT_GT(sheet->y(), below - sheet->height());
        EXPECT_LT(sheet->y(),
                  below - 0.5 * sheet->height());  // easing out: past half way at half time
        loop.runFor(150);
        EXPECT_DOUBLE_EQ(sheet->y(), below - sheet->height());

        // While the sheet is up the opening button does not react.
        press(*opener);
        EXPECT_EQ(opener->myStatus, "up");
        pointer.release(1, 1);

        // The cancel button follows the protocol: sliding off keeps the sheet up.
        slideOff(cancel());
        EXPECT_DOUBLE_EQ(sheet->y(), below - sheet->height());
        EXPECT_EQ(cancel().myStatus, "up");
        tap(cancel());
        EXPECT_EQ(cancel().myStatus, "up");
        EXPECT_DOUBLE_EQ(controller.actionSlide->seconds(), 0.15);
        EXPECT_DOUBLE_EQ(controller.actionSlide->to(), below);
        loop.runFor(75);
        EXPECT_LT(sheet->y(),
                  below - 0.5 * sheet->height());  // easing in: not half way at half time
        loop.runFor(100);
        EXPECT_DOUBLE_EQ(sheet->y(), below);
        EXPECT_EQ(sheet->parent(), view.get());  // it stays, below the screen

        // The cancel button is no longer armed.
        press(cancel());
        EXPECT_EQ(cancel().myStatus, "up");
        pointer.release(1, 1);
        view->removeChild(sheet);  // the next round starts as the first did
    }
}

TEST_F(ActionSheetTest, ACancelOnTheWayUpSlidesBackFromWhereItStands) {
    tap(*opener);
    loop.runFor(100);
    double partWay = sheet->y();
    ASSERT_LT(partWay, below);
    tap(cancel());
    EXPECT_DOUBLE_EQ(controller.actionSlide->from(), partWay);
    loop.runFor(200);
    EXPECT_DOUBLE_EQ(sheet->y(), below);
}

TEST_F(ActionSheetTest, AfterRemovingNeitherButtonReacts) {
    tap(*opener);
    loop.runFor(300);
    controller.removeActionSheet(opener, sheet);
    const double up = sheet->y();
    tap(cancel());
    loop.runFor(300);
    EXPECT_DOUBLE_EQ(sheet->y(), up);
    EXPECT_EQ(cancel().myStatus, "");

    view->removeChild(sheet);
    tap(*opener);
    EXPECT_FALSE(view->contains(sheet));
    EXPECT_EQ(opener->myStatus, "up");
    press(*opener);
    EXPECT_EQ(opener->myStatus, "up");
}

TEST_F(ActionSheetTest, ASheetWithoutButtonsIsNotShown) {
    auto bare = std::make_shared<UIActionSheet>(
        models.look(), "actionSheet", std::vector<std::string>{}, std::vector<std::string>{},
        std::vector<std::string>{}, std::vector<std::string>{}, std::vector<std::string>{},
        std::vector<std::string>{}, std::vector<std::string>{}, "Nothing to choose", 10,
        models.scaleTo());
    auto other = button("kitButton", 800, 300);
    controller.addActionSheet(other, bare);
    tap(*other);
    EXPECT_FALSE(view->contains(bare));
    press(*other);  // and the button still reacts
    EXPECT_EQ(other->myStatus, "down");
}

}  // namespace
