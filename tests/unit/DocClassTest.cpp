// The start-up of the root: what exists before the sounds have loaded, the launch view
// stretched over the app area on every device, the stored settings wiped or kept, the
// colouring taken from them, the first slide's duration, activation reports and alerts that
// come too early.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ControllerView.h"
#include "app/DocClass.h"
#include "app/View_Default.h"
#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "runtime/device/DevicePreset.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "tests/support/HeadlessApp.h"
#include "tiles/Utility_PickColor.h"
#include "ui/UISoundHolder.h"

namespace {

std::vector<std::string> appLines() {
    std::vector<std::string> out;
    for (const std::string& line : rt::Log::lines())
        if (line.rfind("app: ", 0) == 0 || line.rfind("sound: loading", 0) == 0)
            out.push_back(line);
    return out;
}

// A record as a user might leave it: lanthanum, the ionization colouring, kelvin, the
// expanded layout, instructions seen, sound off.
void storeChangedRecord(const std::filesystem::path& dataDir,
                        const std::string& coloring = "ionization") {
    rt::LocalStore::setDataDirectory(dataDir.string());
    Data_Users users;
    users.setEntry(Data_Users::PLACE, 57);
    users.setEntry(Data_Users::COLORING, coloring);
    users.setEntry(Data_Users::TEMPERATURE, "kelvin");
    users.setEntry(Data_Users::LAYOUT, 1);
    users.setEntry(Data_Users::FIRST_VIEW, 1);
    users.setEntry(Data_Users::SOUND_OFF, 1);
    users.saveData();
}

TEST(DocClass, BeforeTheSoundsLoadTheLaunchViewShowsAndEverythingElseIsReady) {
    testapp::HeadlessApp app("tablet-ios-2x");
    DocClass& root = app.start();

    EXPECT_EQ(app.state().buildWidth, 2048);
    EXPECT_EQ(app.state().buildHeight, 1536);
    EXPECT_EQ(app.state().appVersion, "Version 2.4.1") << "from the package, not the built-in line";
    EXPECT_EQ(app.state().modelDevice->appCode, "iOStablet2");
    EXPECT_DOUBLE_EQ(app.state().modelView->scaleTo, 1);
    ASSERT_TRUE(root.controllerView);
    EXPECT_EQ(root.controllerView->modelApp(), app.state().modelApp);
    EXPECT_EQ(root.controllerView->modelView(), app.state().modelView);

    // Only the launch view, as the current view; nothing waits but the sounds.
    ASSERT_EQ(root.numChildren(), 1);
    EXPECT_EQ(root.getChildAt(0), root.viewDefault);
    EXPECT_EQ(app.state().modelApp->currentView, root.viewDefault);
    EXPECT_FALSE(root.viewOpen);
    EXPECT_FALSE(app.state().modelApp->animating);
    EXPECT_TRUE(app.state().modelApp->viewBreadcrumb.empty());
    ASSERT_TRUE(app.state().soundEffects);
    EXPECT_TRUE(app.state().soundEffects->soundNames.empty()) << "not before the launch frame";
    EXPECT_DOUBLE_EQ(app.state().soundEffects->normalSoundLevel, 1);
    ASSERT_TRUE(app.state().dataTable);
    EXPECT_EQ(app.state().dataTable->ptData.size(), 116u);

    // The defaults, in the models.
    EXPECT_EQ(app.state().dataUsers->record(), Data_Users::defaultRecord());
    const ModelApp& m = *app.state().modelApp;
    EXPECT_EQ(m.selectedElementPlace, 15);
    EXPECT_EQ(m.selectedElement, "P");
    EXPECT_EQ(m.selectedClassification, "classification");
    EXPECT_EQ(m.savedClassification, "classification");
    EXPECT_EQ(m.selectedClassificationSlot, 17);
    EXPECT_EQ(m.selectedClassificationLegend, "legendClassify");
    EXPECT_EQ(m.tempType, "celsius");
    EXPECT_EQ(m.savedLayout, 0);

    EXPECT_EQ(appLines(), (std::vector<std::string>{
                              "app: start-up on a 2048x1536 surface, Version 2.4.1",
                              "app: device iOStablet2, app area 2048x1496 at y 40, scale 1",
                              "app: launch view shown",
                              "app: settings set to their defaults",
                          }));

    // The launch picture's frame comes first; the sounds start loading right after it.
    app.backend().step();
    EXPECT_EQ(root.numChildren(), 1);
    EXPECT_TRUE(app.state().soundEffects->soundNames.empty());
    const rt::BitmapDataPtr launchFrame = app.backend().frame().clone();
    app.backend().step();
    EXPECT_EQ(app.state().soundEffects->soundNames, DocClass::kSounds);
    const std::vector<std::string> lines = appLines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[4], "app: loading the sounds");
    EXPECT_EQ(lines[5], "sound: loading UI_LPChoice");
    EXPECT_EQ(lines[6], "app: building the first view");

    // The table screen is built while the sounds load (before the second starts); until the
    // slide moves, the launch view's snapshot stands in for its picture, so the frame shows
    // the launch picture still.
    ASSERT_TRUE(root.viewOpen);
    EXPECT_FALSE(root.viewDefault->myBackground) << "let go once its snapshot was taken";
    const rt::BitmapData& frame = app.backend().frame();
    ASSERT_EQ(frame.width(), launchFrame->width());
    EXPECT_TRUE(std::equal(frame.pixels(),
                           frame.pixels() + size_t(frame.width()) * size_t(frame.height()),
                           launchFrame->pixels()));
}

TEST(DocClass, TheLaunchViewFillsTheAppAreaAndTheFirstSlideFollowsTheScale) {
    for (const rt::DevicePreset& preset : rt::DevicePreset::all()) {
        SCOPED_TRACE(preset.name);
        testapp::HeadlessApp app(preset.name);
        DocClass& root = app.start();
        const ModelDevice& device = *app.state().modelDevice;
        const double scale = device.artScale();
        EXPECT_DOUBLE_EQ(app.state().modelView->scaleTo, scale);
        const auto& launch = *root.viewDefault;
        const std::weak_ptr<View_BASE> launchView = root.viewDefault;
        EXPECT_DOUBLE_EQ(launch.x(), 0);
        EXPECT_DOUBLE_EQ(launch.y(), device.appMarginY);
        EXPECT_NEAR(launch.width(), device.appWidth, 1e-9);
        EXPECT_NEAR(launch.height(), device.appHeight, 1e-9);

        // The first switch starts as soon as the sounds are in; its movement begins a tick
        // later and lasts half a second at the art scale.
        while (!app.state().modelApp->animating) app.backend().step();
        const double switched = app.now();
        EXPECT_EQ(app.state().modelApp->viewBreadcrumb, std::vector<std::string>{"View_Open"});
        const TransitionMethod& method = app.state().modelApp->nextViewMethod;
        EXPECT_EQ(method.kind, "left");
        EXPECT_EQ(method.direction, "away");
        EXPECT_EQ(method.easing, "easeIn");
        EXPECT_DOUBLE_EQ(method.duration, 0.5 * scale);
        ASSERT_TRUE(root.bitmap1);
        // Beneath the snapshot lies the table screen itself, cut to the box its own snapshot
        // would have had: no second full-stage picture.
        EXPECT_FALSE(root.bitmap2);
        ASSERT_TRUE(root.liveBeneath);
        EXPECT_EQ(root.viewOpen->parent(), root.liveBeneath.get());
        EXPECT_EQ(root.getChildIndex(root.liveBeneath), root.getChildIndex(root.bitmap1) - 1);
        EXPECT_EQ(*root.liveBeneath->clipRect(),
                  (rt::Rect{0, double(device.appMarginY), double(device.appLong),
                            double(device.appShort + device.appMarginY)}));
        // The slide moves the snapshot: the launch picture itself is let go at once.
        EXPECT_FALSE(root.viewDefault->myBackground);
        EXPECT_EQ(root.viewDefault->numChildren(), 0);
        EXPECT_DOUBLE_EQ(root.bitmap1->x(), 0);
        EXPECT_DOUBLE_EQ(root.bitmap1->y(), device.appMarginY);
        // The launch picture's snapshot shows it unstretched, cut to the stage size.
        EXPECT_EQ(root.bitmap1->width(), device.appLong);
        EXPECT_EQ(root.bitmap1->height(), device.appShort + device.appMarginY);

        std::vector<double> doneAt;
        double endX = 1;
        app.state().modelApp->addListener(ModelApp::ANI_DONE, &app, "done", [&](rt::Event&) {
            doneAt.push_back(app.now());
            endX = root.bitmap1->x();
        });
        app.backend().runFor(1500);
        ASSERT_EQ(doneAt.size(), 1u);
        EXPECT_GE(doneAt[0] - switched, 10 + method.duration * 1000);
        EXPECT_LT(doneAt[0] - switched, 10 + method.duration * 1000 + rt::Loop::kFrameMs);
        EXPECT_DOUBLE_EQ(endX, -device.appLong);
        EXPECT_EQ(app.state().modelApp->currentView, root.viewOpen);
        EXPECT_FALSE(app.state().modelApp->animating);
        EXPECT_DOUBLE_EQ(root.viewOpen->y(), device.appMarginY);
        EXPECT_EQ(root.numChildren(), 1);
        EXPECT_FALSE(root.liveBeneath);
        EXPECT_EQ(root.viewOpen->parent(), &root);
        EXPECT_EQ(app.logCount("app: View_Open is the current view"), 1u);
        // Shown once: the launch view and its picture are let go after the slide.
        EXPECT_TRUE(launchView.expired());
    }
}

TEST(DocClass, StoredSettingsAreWipedOrKeptByTheBuildSetting) {
    {
        testapp::HeadlessApp wiped;
        storeChangedRecord(wiped.dataDir());
        wiped.start();
        EXPECT_EQ(wiped.state().dataUsers->record(), Data_Users::defaultRecord());
        EXPECT_EQ(wiped.state().modelApp->selectedElement, "P");
        EXPECT_EQ(wiped.state().modelApp->selectedClassification, "classification");
        EXPECT_EQ(wiped.state().modelApp->tempType, "celsius");
        EXPECT_EQ(wiped.state().modelApp->savedLayout, 0);
        // The wiped store is on disk at once; the defaults reach it with the next save.
        EXPECT_FALSE(rt::LocalStore("dataTable").has("dataTable"));
    }

    testapp::HeadlessApp kept;
    storeChangedRecord(kept.dataDir());
    kept.settings.scDataClear = false;
    kept.start();
    EXPECT_EQ(kept.state().dataUsers->number(Data_Users::FIRST_VIEW), 1);
    EXPECT_EQ(kept.state().dataUsers->number(Data_Users::SOUND_OFF), 1);
    const ModelApp& m = *kept.state().modelApp;
    EXPECT_EQ(m.selectedElementPlace, 57);
    EXPECT_EQ(m.selectedElement, "La");
    EXPECT_EQ(m.selectedClassification, "ionization");
    EXPECT_EQ(m.savedClassification, "ionization");
    EXPECT_EQ(m.selectedClassificationSlot, 12);
    EXPECT_EQ(m.selectedClassificationLegend, "legendIonizationEnergy");
    EXPECT_EQ(m.tempType, "kelvin");
    EXPECT_EQ(m.savedLayout, 1);
}

TEST(DocClass, EveryStoredColouringPicksItsColumnAndLegend) {
    struct Case {
        const char* key;
        int slot;
        const char* legend;
    };
    const Case cases[] = {
        {"classification", 17, "legendClassify"},
        {"melting", 6, "legendMeltingPoint"},
        {"boiling", 7, "legendBoilingPoint"},
        {"orbital", 8, "legendOutermost"},
        {"radius", 9, "legendAtomicRadius"},
        {"ion_radius", 11, "legendIonRadius"},
        {"electronegativity", 10, "legendElectronegativity"},
        {"ionization", 12, "legendIonizationEnergy"},
        // Not one of the eight (the table screen has no legend for it): the app starts on
        // the classification colouring and says so; the record keeps what it holds.
        {"rainbow", 17, "legendClassify"},
        {"", 17, "legendClassify"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        testapp::HeadlessApp app("phone-ios-2x");
        storeChangedRecord(app.dataDir(), c.key);
        app.settings.scDataClear = false;
        app.start();
        const bool known = Utility_PickColor::findColoring(c.key) != nullptr;
        EXPECT_EQ(app.state().modelApp->selectedClassification, known ? c.key : "classification");
        EXPECT_EQ(app.state().modelApp->savedClassification,
                  app.state().modelApp->selectedClassification);
        EXPECT_EQ(app.state().modelApp->selectedClassificationSlot, c.slot);
        EXPECT_EQ(app.state().modelApp->selectedClassificationLegend, c.legend);
        EXPECT_EQ(app.state().dataUsers->text(Data_Users::COLORING), c.key);
        EXPECT_EQ(app.logCount(std::string("app: the stored colouring \"") + c.key +
                               "\" is none of the eight; starting on the default"),
                  known ? 0u : 1u);
    }
}

// The table screen indexes its tiles by the selected place: a stored place outside the
// table, on the blank place or not a number at all must not reach it.
TEST(DocClass, AStoredPlaceThatIsNoElementsStartsOnTheDefault) {
    struct Case {
        rt::StoreValue stored;
        const char* shown;
    };
    const Case cases[] = {{0, "0"},     {-3, "-3"},         {113, "113"},
                          {117, "117"}, {100000, "100000"}, {"57", "\"57\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        testapp::HeadlessApp app;
        rt::LocalStore::setDataDirectory(app.dataDir().string());
        {
            Data_Users users;
            users.setEntry(Data_Users::PLACE, c.stored);
            users.saveData();
        }
        app.settings.scDataClear = false;
        app.start();
        EXPECT_EQ(app.state().modelApp->selectedElementPlace, 15);
        EXPECT_EQ(app.state().modelApp->selectedElement, "P");
        EXPECT_EQ(app.state().dataUsers->entry(Data_Users::PLACE), c.stored)
            << "the record is kept";
        EXPECT_EQ(app.logCount(std::string("app: the stored place ") + c.shown +
                               " is no element's; starting on the default"),
                  1u);
        if (&c != &cases[0]) continue;
        app.backend().runFor(1000);
        EXPECT_EQ(app.state().modelApp->currentView->name, "View_Open") << "the start-up goes on";
    }
    // The edges of the table are elements' places.
    for (int place : {1, 112, 114, 116}) {
        testapp::HeadlessApp app;
        rt::LocalStore::setDataDirectory(app.dataDir().string());
        {
            Data_Users users;
            users.setEntry(Data_Users::PLACE, place);
            users.saveData();
        }
        app.settings.scDataClear = false;
        app.start();
        EXPECT_EQ(app.state().modelApp->selectedElementPlace, place);
        EXPECT_EQ(app.state().modelApp->selectedElement,
                  Data_Table().row(place)[Data_Table::symbol].text());
    }
}

TEST(DocClass, ActivationReportsTheSessionAndTheCurrentSettings) {
    testapp::HeadlessApp app;
    app.start();
    app.backend().runFor(1000);
    // The analytics extensions log every call they hear.
    auto home = [](const std::string& coloring, const std::string& temperature) {
        return R"(flurry: logEvent ["Home_Opened",{"Coloring":")" + coloring +
               R"(","Temperature":")" + temperature + R"("}])";
    };
    const std::string launched = R"(flurry: logEvent ["App_Launched",{"AppVersion":"2.4.1"}])";
    EXPECT_EQ(app.logCount("flurry: startSession"), 2u)
        << "the launch activation and the first view";
    EXPECT_EQ(app.logCount(home("classification", "celsius")), 2u)
        << "the launch activation and the end of the slide";
    EXPECT_EQ(app.logCount(launched), 1u);
    app.state().modelApp->changeClassification("melting", 6, "legendMeltingPoint");
    app.state().dataUsers->changeTemperature("kelvin");
    app.backend().runFor(150000);  // two and a half minutes of use
    app.backend().platform().deactivate();
    EXPECT_EQ(app.logCount("flurry: stopSession"), 1u);
    EXPECT_EQ(rt::LocalStore("UserAttributes").get("Duration"), rt::StoreValue(2));
    app.backend().platform().activate();
    EXPECT_EQ(app.logCount("flurry: startSession"), 3u);
    EXPECT_EQ(app.logCount(home("melting", "kelvin")), 1u);
    EXPECT_EQ(app.logCount(launched), 1u) << "once per process";
}

TEST(DocClass, AnAlertBeforeTheTableScreenExistsIsDropped) {
    testapp::HeadlessApp app;
    app.start();
    ASSERT_EQ(app.state().popUps, nullptr);
    size_t lines = rt::Log::lines().size();
    app.root().showAlert("Message", "during the start-up");
    EXPECT_EQ(rt::Log::lines().size(), lines);
    EXPECT_EQ(app.root().numChildren(), 1);
}

}  // namespace
