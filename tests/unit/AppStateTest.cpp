// The app state is the only shared state of the system: two apps built in one process keep
// their own models, table screens and pop-up controllers, a change in one leaves the other
// as it was, and the first outlives the second. The state's script commands and dump
// sections go with it.
#include <gtest/gtest.h>

#include "app/DocClass.h"
#include "popups/ControllerPopUps.h"
#include "runtime/automation/Automation.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "table/View_Open.h"
#include "tests/support/HeadlessApp.h"

namespace {

TEST(AppState, TwoAppsLiveSideBySideInOneProcess) {
    testapp::HeadlessApp phone("phone-ios-2x");
    phone.start();
    phone.backend().runFor(1000);
    AppState& a = phone.state();
    {
        testapp::HeadlessApp tablet("tablet-ios-2x");
        tablet.start();
        tablet.backend().runFor(1000);
        AppState& b = tablet.state();

        EXPECT_NE(&a, &b);
        EXPECT_EQ(a.modelDevice->appCode, "iOSphone2");
        EXPECT_EQ(b.modelDevice->appCode, "iOStablet2");
        EXPECT_NE(a.modelApp, b.modelApp);
        EXPECT_NE(a.dataUsers, b.dataUsers);
        EXPECT_DOUBLE_EQ(a.modelView->scaleTo, 1);
        EXPECT_DOUBLE_EQ(b.modelView->scaleTo, 1);
        EXPECT_FALSE(a.modelView->tablet);
        EXPECT_TRUE(b.modelView->tablet);
        ASSERT_NE(a.tableScreen, nullptr);
        ASSERT_NE(b.tableScreen, nullptr);
        EXPECT_NE(a.tableScreen, b.tableScreen);
        EXPECT_EQ(a.popUps, a.tableScreen->controllerPopUps.get());
        EXPECT_EQ(b.popUps, b.tableScreen->controllerPopUps.get());
        EXPECT_EQ(a.modelApp->currentView.get(), a.tableScreen);
        EXPECT_EQ(b.modelApp->currentView.get(), b.tableScreen);

        // A selection in one app is the other's business not at all.
        b.modelApp->jumpElement("Fe", 26);
        tablet.backend().runFor(500);
        EXPECT_EQ(b.modelApp->selectedElementPlace, 26);
        EXPECT_EQ(a.modelApp->selectedElementPlace, 15);
        EXPECT_EQ(a.modelApp->selectedElement, "P");
    }
    // The second app is gone; the first still stands on its own.
    EXPECT_EQ(a.modelDevice->appCode, "iOSphone2");
    ASSERT_NE(a.tableScreen, nullptr);
    EXPECT_EQ(a.modelApp->currentView.get(), a.tableScreen);
}

TEST(AppState, ItsCommandsAndDumpSectionsGoWithIt) {
    {
        AppState state;
        state.addCommand("probe", 0, 0, [](rt::Driver&, const std::vector<std::string>&) {
            return std::string();
        });
        state.addDumpSection("probe", [] { return nlohmann::json(1); });
        ASSERT_NE(rt::Automation::findCommand("probe"), nullptr);
        EXPECT_EQ(rt::Automation::dump()["probe"], 1);
    }
    EXPECT_EQ(rt::Automation::findCommand("probe"), nullptr);
    EXPECT_FALSE(rt::Automation::dump().contains("probe"));
}

}  // namespace
