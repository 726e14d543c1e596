// The interface kit at work in the whole app on the headless backend: the demo views reached
// through the view registry with the change-view command, then driven by pointer input on
// the stage through the root's view switching: forward and back with the breadcrumbs, the
// action sheet sliding up and down, the joined buttons and the list selecting, the
// record-keeping buttons, and the overlay staying on top when it is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChangeViewCommand.h"
#include "app/ControllerView.h"
#include "app/DocClass.h"
#include "app/Utility_StatWatcher.h"
#include "app/View_KitDemo.h"
#include "app/View_KitPage.h"
#include "data/Data_Users.h"
#include "runtime/event/PointerDispatcher.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "tests/support/HeadlessApp.h"

namespace {

using Crumbs = std::vector<std::string>;

class KitDemo {
  public:
    // `stats`: the frame-rate overlay is shown.
    explicit KitDemo(const std::string& preset = "tablet-ios-2x", bool stats = false)
        : app(preset) {
        app.settings.showStatWatcher = stats;
        app.start();
        first = run("View_KitDemo");
    }

    // Switches by name as a script does; the error line, "" on success.
    std::string run(const std::string& name) {
        return ChangeViewCommand::run(app.state(), app.backend(), name);
    }

    ModelApp& modelApp() { return *app.state().modelApp; }
    template <class View>
    View* current() {
        return dynamic_cast<View*>(modelApp().currentView.get());
    }
    View_KitDemo& demo() {
        auto* view = current<View_KitDemo>();
        if (!view) throw std::runtime_error("the demo is not the current view");
        return *view;
    }

    rt::Point centre(const rt::DisplayObject& o) {
        rt::Rect r = o.boundsIn(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void press(const rt::DisplayObject& o) {
        rt::Point p = centre(o);
        app.backend().press(p.x, p.y);
    }
    void tap(const rt::DisplayObject& o) {
        press(o);
        app.backend().release();
    }
    // Press on the object, slide off to the top-left corner, release there.
    void slideOff(const rt::DisplayObject& o) {
        press(o);
        app.backend().move(1, 1);
        app.backend().release();
    }
    // Runs until no switch is under way (at most 5 s).
    void settle() {
        for (int i = 0; i < 500 && modelApp().animating; ++i) app.backend().runFor(10);
    }
    // The screen's colour at a stage point.
    uint32_t pixel(double x, double y) { return app.backend().frame().getPixel32(int(x), int(y)); }

    testapp::HeadlessApp app;
    std::string first;  // the error line of the switch to the demo
};

TEST(KitDemo, ChangeViewReachesTheRegisteredViewsAndRefusesOthers) {
    KitDemo kit;
    ASSERT_EQ(kit.first, "");
    // The command waited for the start-up's slide, then for its own switch.
    EXPECT_EQ(kit.modelApp().viewBreadcrumb,
              (Crumbs{kit.app.root().viewOpen->name, "View_KitDemo"}));
    EXPECT_FALSE(kit.modelApp().animating);
    ASSERT_NE(kit.current<View_KitDemo>(), nullptr);
    EXPECT_EQ(kit.app.root().getChildIndex(kit.modelApp().currentView),
              kit.app.root().numChildren() - 1);
    EXPECT_EQ(kit.modelApp().nextViewMethod.kind, "left");

    struct Case {
        const char* name;
        const char* error;
    };
    for (Case c :
         {Case{"View_Nowhere", "change-view: no view class is registered as com.mivo.View_Nowhere"},
          Case{"com.mivo.View_KitPage",
               "change-view: no view class is registered as com.mivo.com.mivo.View_KitPage"},
          Case{"", "change-view: no view class is registered as com.mivo."}}) {
        EXPECT_EQ(kit.run(c.name), c.error);
        EXPECT_EQ(kit.modelApp().viewBreadcrumb.size(), 2u)
            << "a refused name leaves the breadcrumbs";
    }
    EXPECT_EQ(kit.run("View_KitPage"), "");
    EXPECT_NE(kit.current<View_KitPage>(), nullptr);
}

TEST(KitDemo, ForwardThroughTheListAndBackThroughTheBackButtons) {
    KitDemo kit;
    ASSERT_EQ(kit.first, "");
    const std::string firstView = kit.modelApp().viewBreadcrumb.front();
    UIButton& row = *kit.demo().pageList->singleButtonArray[0];
    EXPECT_EQ(row.nextName, "View_KitPage");

    // Slid off: no switch, and the row is up again.
    kit.slideOff(row);
    EXPECT_FALSE(kit.modelApp().animating);
    EXPECT_EQ(row.myStatus, "up");
    ASSERT_NE(kit.current<View_KitDemo>(), nullptr);

    kit.tap(row);
    EXPECT_TRUE(kit.modelApp().animating);
    EXPECT_EQ(row.myStatus, "down") << "kept down while its view slides away";
    kit.settle();
    View_KitPage* page = kit.current<View_KitPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(kit.modelApp().nextViewMethod.kind, "left");
    EXPECT_EQ(kit.modelApp().viewBreadcrumb, (Crumbs{firstView, "View_KitDemo", "View_KitPage"}));
    EXPECT_EQ(page->backButton->nextName, "View_KitDemo");

    // Back from the third view: only the first is left when the switch adds the target.
    kit.slideOff(*page->backButton);
    EXPECT_EQ(kit.modelApp().viewBreadcrumb.size(), 3u);
    kit.tap(*page->backButton);
    EXPECT_EQ(kit.modelApp().viewBreadcrumb, (Crumbs{firstView, "View_KitDemo"}));
    EXPECT_EQ(kit.modelApp().nextViewMethod.kind, "right");
    EXPECT_EQ(kit.modelApp().nextViewMethod.direction, "back");
    kit.settle();
    ASSERT_NE(kit.current<View_KitDemo>(), nullptr);
    EXPECT_EQ(kit.demo().backButton->nextName, firstView);

    // And from the demo back to the first view.
    kit.tap(*kit.demo().backButton);
    kit.settle();
    EXPECT_EQ(kit.modelApp().viewBreadcrumb, Crumbs{firstView});
    EXPECT_EQ(kit.modelApp().currentView->name, firstView);
}

TEST(KitDemo, SegmentsAndUserListSelect) {
    KitDemo kit;
    ASSERT_EQ(kit.first, "");
    View_KitDemo& demo = kit.demo();
    const auto& segments = demo.stateSegments->singleButtonArray;
    auto selectionText = [&] { return demo.labelSelection->labelMain().htmlText(); };
    EXPECT_EQ(selectionText(), "Pick a state of matter");

    kit.slideOff(*segments[2]);
    EXPECT_EQ(kit.app.state().modelView->mySelection1, rt::StoreValue());
    kit.tap(*segments[2]);
    EXPECT_EQ(kit.app.state().modelView->mySelection1, rt::StoreValue("gas"));
    EXPECT_EQ(selectionText(), "Selected: gas");
    EXPECT_EQ(segments[2]->myStatus, "up");
    kit.tap(*segments[3]);
    EXPECT_EQ(selectionText(), "Selected: plasma");

    const auto& rows = demo.userList->singleButtonArray;
    auto looks = [&] {
        std::string shown;
        for (const auto& r : rows) shown += r->contains(r->selectedBox) ? 'S' : 'u';
        return shown;
    };
    kit.tap(*rows[1]);
    EXPECT_EQ(looks(), "uSu");
    kit.tap(*rows[2]);
    EXPECT_EQ(looks(), "uuS");
    kit.slideOff(*rows[0]);
    EXPECT_EQ(looks(), "uuS");
    // The selected row is drawn in its own look on the screen.
    EXPECT_NE(kit.pixel(kit.centre(*rows[2]).x - rows[2]->width() / 4, kit.centre(*rows[2]).y),
              kit.pixel(kit.centre(*rows[1]).x - rows[1]->width() / 4, kit.centre(*rows[1]).y));
}

TEST(KitDemo, TheActionSheetSlidesUpAndDownTwiceOnEveryDevice) {
    for (const char* preset : {"tablet-ios-2x", "phone-ios-2x", "phone-android"}) {
        SCOPED_TRACE(preset);
        KitDemo kit(preset);
        ASSERT_EQ(kit.first, "");
        View_KitDemo& demo = kit.demo();
        const ModelDevice& device = *kit.app.state().modelDevice;
        UIActionSheet& sheet = *demo.actionSheet;
        UIButton& cancel = *sheet.singleButtonArray[0];
        const double below = device.appHeight;
        const double screenBottom = device.appMarginY + device.appHeight;
        // A point on the sheet's art, left of its buttons, just above the screen's bottom.
        const double probeX = device.appWidth * 0.1, probeY = screenBottom - 2;
        const uint32_t bare = kit.pixel(probeX, probeY);

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            kit.tap(*demo.actionButton);
            ASSERT_EQ(sheet.parent(), &demo);
            EXPECT_NEAR(sheet.x() + sheet.width() / 2, device.appWidth / 2.0, 1e-9);
            kit.app.backend().runFor(300);
            EXPECT_DOUBLE_EQ(sheet.y(), below - sheet.height());
            EXPECT_NE(kit.pixel(probeX, probeY), bare) << "the sheet is on the screen";
            // Its buttons sit appMargin above its bottom, its warning appMargin below its top.
            const rt::Rect sheetBox = sheet.boundsIn(nullptr);
            const rt::Rect last = sheet.singleButtonArray.back()->boundsIn(nullptr);
            EXPECT_NEAR(sheetBox.y + sheetBox.height - (last.y + last.height), device.appMargin,
                        1e-6);
            EXPECT_DOUBLE_EQ(sheet.actionText->y(), device.appMargin);

            // The opening button waits while the sheet is up.
            kit.press(*demo.actionButton);
            EXPECT_EQ(demo.actionButton->myStatus, "up");
            kit.app.backend().release();

            kit.tap(cancel);
            kit.app.backend().runFor(200);
            EXPECT_DOUBLE_EQ(sheet.y(), below);
            EXPECT_EQ(sheet.parent(), &demo) << "it stays, below the screen";
            EXPECT_EQ(kit.pixel(probeX, probeY), bare) << "and nothing of it shows";
            if (kit.app.backend().stage().stageHeight() > screenBottom) {
                // Android keeps a margin under the app area: the view clips the sheet there too.
                EXPECT_EQ(kit.pixel(probeX, screenBottom + 1), 0xFFFFFFFFu)
                    << std::hex << kit.pixel(probeX, screenBottom + 1);
            }
        }
    }
}

TEST(KitDemo, TheSheetsRecordKeepingButtonsAndLeavingTheView) {
    KitDemo kit;
    ASSERT_EQ(kit.first, "");
    View_KitDemo& demo = kit.demo();
    ControllerView& controller = *kit.app.root().controllerView;
    kit.tap(*demo.actionButton);
    kit.app.backend().runFor(300);
    EXPECT_EQ(controller.actionSheet, demo.actionSheet);

    const rt::StoreValue::List before = kit.app.state().dataUsers->record();
    UIButton& save = *demo.actionSheet->singleButtonArray[1];
    kit.tap(save);
    EXPECT_EQ(save.myStatus, "up");
    EXPECT_EQ(kit.app.state().dataUsers->record(), before)
        << "saving the user's data stores nothing";
    UIButton& remove = *demo.actionSheet->singleButtonArray[2];
    kit.press(remove);
    EXPECT_EQ(remove.myStatus, "down");
    kit.app.backend().release();
    EXPECT_EQ(remove.myStatus, "down") << "its release does nothing";

    // Going forward with the sheet up takes every behaviour of the view away, and the
    // controller lets go of the sheet.
    std::shared_ptr<UIActionSheet> sheet = demo.actionSheet;
    std::shared_ptr<UIButton> opener = demo.actionButton;
    kit.tap(*demo.pageList->singleButtonArray[0]);
    kit.settle();
    ASSERT_NE(kit.current<View_KitPage>(), nullptr);
    EXPECT_EQ(controller.actionSheet, nullptr);
    EXPECT_EQ(controller.actionButton, nullptr);
    EXPECT_FALSE(opener->hasEventListener(rt::PointerEvent::PRESS));
    EXPECT_FALSE(sheet->singleButtonArray[0]->hasEventListener(rt::PointerEvent::PRESS));
}

TEST(KitDemo, TheOverlayStaysOnTopThroughTheSwitches) {
    KitDemo kit("phone-ios-2x", true);
    ASSERT_EQ(kit.first, "");
    DocClass& root = kit.app.root();
    auto* overlay = dynamic_cast<Utility_StatWatcher*>(root.statWatcher.get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(root.getChildIndex(root.statWatcher), root.numChildren() - 1);
    EXPECT_EQ(overlay->labelFPS->labelMain().htmlText(), "60 fps");

    kit.tap(*kit.demo().pageList->singleButtonArray[0]);
    kit.app.backend().runFor(100);  // the snapshots are sliding
    EXPECT_TRUE(kit.modelApp().animating);
    EXPECT_EQ(root.getChildIndex(root.statWatcher), root.numChildren() - 1);
    const size_t samples = overlay->samples.size();
    kit.settle();
    EXPECT_EQ(root.getChildIndex(root.statWatcher), root.numChildren() - 1);
    EXPECT_GT(overlay->samples.size(), samples) << "still refreshing";
}

TEST(KitDemo, NothingOutlivesTheApp) {
    // The views hold the view controller, which holds the application model, which holds
    // the current view: once the app goes, none of them may be left.
    std::weak_ptr<ModelApp> app;
    std::weak_ptr<View_BASE> view;
    std::weak_ptr<UIActionSheet> sheet;
    {
        KitDemo kit("phone-ios-2x");
        ASSERT_EQ(kit.first, "");
        kit.tap(*kit.demo().actionButton);
        kit.app.backend().runFor(300);
        app = kit.app.state().modelApp;
        view = kit.modelApp().currentView;
        sheet = kit.demo().actionSheet;
    }
    EXPECT_TRUE(app.expired());
    EXPECT_TRUE(view.expired());
    EXPECT_TRUE(sheet.expired());
}

}  // namespace
