// The app state is the only shared state of the system: two apps built in one process keep
// their own models, table screens and pop-up controllers, analytics, stores and view
// classes, a change in one leaves the other as it was, and the first outlives the second.
// The state's script commands and dump sections go with it.
#include <gtest/gtest.h>

#include "app/DocClass.h"
#include "app/View_Default.h"
#include "data/Data_Users.h"
#include "popups/ControllerPopUps.h"
#include "runtime/automation/Automation.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "table/View_Open.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TestFiles.h"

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

// How often the app's Flurry extension heard an event, by the event's name.
int flurryEvents(testapp::HeadlessApp& app, const std::string& event) {
    int n = 0;
    for (const nlohmann::json& e : app.backend().platform().analyticsRecord().entries())
        n += e["service"] == "flurry" && e["call"] == "logEvent" && e["args"][0] == event;
    return n;
}

TEST(AppState, TwoAppsShareNoAnalyticsStoresOrViewClasses) {
    testapp::HeadlessApp phone("phone-ios-2x");
    phone.start();
    phone.backend().runFor(1000);
    AppState& a = phone.state();
    const nlohmann::json phoneRecord = phone.backend().platform().analyticsRecord().entries();
    const std::string phoneSettings = testfiles::readBytes(phone.dataDir() / "dataTable.json");
    ASSERT_FALSE(phoneSettings.empty());
    EXPECT_EQ(flurryEvents(phone, "App_Launched"), 1);

    testapp::HeadlessApp tablet("tablet-android");
    tablet.start();
    tablet.backend().runFor(1000);
    AppState& b = tablet.state();
    // The second app launches its own analytics session, as the device it runs on.
    EXPECT_EQ(flurryEvents(tablet, "App_Launched"), 1);
    EXPECT_NE(&a.analytics, &b.analytics);
    EXPECT_EQ(a.analytics.appInfo().os, "ios");
    EXPECT_EQ(b.analytics.appInfo().os, "android");

    // The second app's element, unit and view classes are its own: the first app's
    // settings, settings file and analytics record stay as they were.
    b.modelApp->changeTemperature("kelvin");
    b.modelApp->jumpElement("Fe", 26);
    tablet.backend().runFor(1000);
    b.views.add<View_Default>("View_Extra");
    EXPECT_TRUE(b.views.has("com.mivo.View_Extra"));
    EXPECT_FALSE(a.views.has("com.mivo.View_Extra"));
    EXPECT_TRUE(a.views.has("com.mivo.View_Open"));
    EXPECT_EQ(flurryEvents(tablet, "Element_Opened"), 2);  // the new unit's tile, the flip
    EXPECT_EQ(b.dataUsers->text(Data_Users::TEMPERATURE), "kelvin");
    EXPECT_EQ(a.dataUsers->text(Data_Users::TEMPERATURE), "celsius");
    EXPECT_NE(testfiles::readBytes(tablet.dataDir() / "dataTable.json"), phoneSettings);
    EXPECT_EQ(testfiles::readBytes(phone.dataDir() / "dataTable.json"), phoneSettings);
    EXPECT_EQ(phone.backend().platform().analyticsRecord().entries(), phoneRecord);
    // Each dump tells its own screen's large tile.
    ASSERT_NE(a.tableScreen, nullptr);
    ASSERT_NE(b.tableScreen, nullptr);
    EXPECT_EQ(a.lastLargeTile.lock(), a.tableScreen->appBlockLarge);
    EXPECT_EQ(b.lastLargeTile.lock(), b.tableScreen->appBlockLarge);

    // A store the first app opened keeps its folder while the second app's is the current.
    a.dataUsers->changeTemperature("farenheit");
    EXPECT_NE(testfiles::readBytes(phone.dataDir() / "dataTable.json"), phoneSettings);
    EXPECT_EQ(b.dataUsers->text(Data_Users::TEMPERATURE), "kelvin");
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
