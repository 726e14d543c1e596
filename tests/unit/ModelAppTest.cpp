// The application model's view bookkeeping: the breadcrumb, a name-based switch request that
// carries its name and transition when it is announced, and the end of an animation. Its
// writes to the settings record are in Data_UsersTest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/ModelApp.h"

namespace {

TEST(ModelApp, BreadcrumbGrowsOneNameASwitchAndShrinksToEmpty) {
    ModelApp app;
    EXPECT_TRUE(app.viewBreadcrumb.empty());
    app.removeBreadcrumb();
    EXPECT_TRUE(app.viewBreadcrumb.empty()) << "removing from an empty list leaves it empty";
    app.addBreadcrumb("View_Open");
    app.addBreadcrumb("View_Info");
    app.addBreadcrumb("View_Info");
    EXPECT_EQ(app.viewBreadcrumb,
              (std::vector<std::string>{"View_Open", "View_Info", "View_Info"}));
    // The backward navigation removes two before asking for the previous view again.
    app.removeBreadcrumb();
    app.removeBreadcrumb();
    EXPECT_EQ(app.viewBreadcrumb, std::vector<std::string>{"View_Open"});
    app.removeBreadcrumb();
    app.removeBreadcrumb();
    EXPECT_TRUE(app.viewBreadcrumb.empty());
}

TEST(ModelApp, ASwitchRequestIsInPlaceWhenItIsAnnounced) {
    ModelApp app;
    std::vector<std::string> seen;
    app.addListener(ModelApp::VIEW_CHANGE, this, "seen", [&](rt::Event&) {
        seen.push_back(app.nextViewName + " " + app.nextViewMethod.kind + " " +
                       app.nextViewMethod.direction + " " + app.nextViewMethod.easing + " " +
                       std::to_string(app.nextViewMethod.duration));
    });
    app.changeViews("View_Info", {"scrollLeft", "away", "easeInOut", 0.75});
    app.changeViews("View_Open", {"scrollRight", "back", "easeInOut", 0.25});
    EXPECT_EQ(seen, (std::vector<std::string>{"View_Info scrollLeft away easeInOut 0.750000",
                                              "View_Open scrollRight back easeInOut 0.250000"}));
    EXPECT_TRUE(app.viewBreadcrumb.empty()) << "the root adds the name when it switches";
    EXPECT_FALSE(app.animating);
}

TEST(ModelApp, FirstValuesAndTheEndOfAnAnimation) {
    ModelApp app;
    EXPECT_EQ(app.transitionSpeed, 0.5);
    EXPECT_EQ(app.selectedElementPlace, 0);
    EXPECT_EQ(app.maxRadius, 0);
    EXPECT_FALSE(app.animating);
    EXPECT_FALSE(app.currentView || app.nextView);
    int done = 0;
    app.addListener(ModelApp::ANI_DONE, this, "done", [&](rt::Event&) { ++done; });
    app.doneAnimatingViews();
    EXPECT_EQ(done, 1);
}

// Without a settings store (a model used on its own) the selection still changes and is
// announced; nothing is written.
TEST(ModelApp, OperationsWithoutASettingsStoreStillChangeTheModel) {
    ModelApp app;
    app.selectedElementPlace = 15;
    int jumps = 0;
    app.addListener(ModelApp::JUMP_ELEMENT, this, "jump", [&](rt::Event&) { ++jumps; });
    app.jumpElement("Ca", 20);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(app.selectedElementPlaceSaved, 15);
    EXPECT_EQ(app.selectedElementPlace, 20);
    app.changeClassification("melting", 6, "legendMeltingPoint");
    EXPECT_EQ(app.selectedClassificationSlot, 6);
    app.changeLayout("expanded");
    EXPECT_EQ(app.savedLayout, 0);
}

}  // namespace
