// The pop-up windows on the table screen, end to end on the headless backend: the real icon
// buttons and window controls pressed where the dump says they stand, on the virtual clock.
// What is checked: which windows are open, what reached the settings record, the table and
// the analytics record, and what the screen shows (screenshots of every window).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsEvent.h"
#include "popups/App_About.h"
#include "popups/App_Alert.h"
#include "popups/App_Instructions.h"
#include "popups/App_Settings.h"
#include "popups/App_Share.h"
#include "popups/ControllerOutsideLinks.h"
#include "popups/ControllerPopUps.h"
#include "runtime/automation/Automation.h"
#include "runtime/backend/headless/ScriptDriver.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/startup/BuildConfig.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TableScreen.h"
#include "tiles/App_BlockLarge.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"

namespace {

using nlohmann::json;
using testtable::TableScreen;

class PopUps : public TableScreen {
  public:
    explicit PopUps(const std::string& preset,
                    const std::function<void(Data_Users&)>& settings = {},
                    const std::vector<std::string>& shareChannels = {})
        : TableScreen(preset, settings, shareChannels, true) {
        backend.platform().analyticsRecord().clear();
        rt::Log::setEnabled(true);
        rt::Log::clear();
    }
    ~PopUps() {
        rt::Log::clear();
        rt::Log::setEnabled(false);
    }
    size_t logCount(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : rt::Log::lines()) n += l == line;
        return n;
    }

    ControllerPopUps& popUps() { return *view().controllerPopUps; }
    json state() { return popUps().dumpState(); }
    json windows() { return state()["windows"]; }

    // Presses and releases the control that can be pressed now under that field name.
    void press(const std::string& field, bool slideOff = false) {
        double box[4];
        // A failed assertion here returns from this helper alone; the calling test goes on with
        // its next line, so later failures may only follow from this one.
        ASSERT_TRUE(popUps().controlBox(field, box))
            << field << " cannot be pressed now: " << state().dump();
        // The box holds x, y, width and height. A box at 100, 40 of size 60 by 20 is pressed at
        // 130, 50.
        backend.press(box[0] + box[2] / 2, box[1] + box[3] / 2);
        // Moving to the corner while still pressed makes the release land away from the control,
        // which must then count as no click.
        if (slideOff) backend.move(0, 0);
        backend.release();
    }
    bool pressable(const std::string& field) {
        double box[4];
        return popUps().controlBox(field, box);
    }
    // Opens a window from its icon and lets it settle.
    void open(const std::string& icon) {
        press(icon);
        // Long enough for the pop-in to finish and the window's controls to be armed; pressing
        // them sooner fails in press.
        wait(500);
    }
    // How many times an event went to analytics (counted at the first service).
    int reports(const std::string& event) {
        int n = 0;
        // Service and call are compared first, with defaults for entries that lack them, because
        // args is then read without a check. Entries of other services are passed over, otherwise
        // an event sent to several would count more than once.
        for (const json& e : backend.platform().analyticsRecord().entries())
            n += e.value("service", "") == "flurry" && e.value("call", "") == "logEvent" &&
                 e["args"][0] == event;
        return n;
    }
    // Places count from 1 and the dumped list from 0, so place 1 reads tiles[0].
    std::string tileColor(int place) { return view().dumpState()["tiles"][place - 1]["color"]; }
    void screenshot(const std::string& name) {
        const char* shots = std::getenv("PT_SHOT_DIR");
        // Without PT_SHOT_DIR no picture is written and the test goes on. These pictures are for
        // looking at and are not compared with anything.
        if (!shots) return;
        std::string reason;
        ASSERT_TRUE(backend.screenshot(std::string(shots) + "/" + name + ".png", &reason))
            << reason;
    }
};

// One phone and one tablet, since the settings window and the table differ between them.
const char* const kPresets[] = {"phone-ios-2x", "tablet-ios-2x"};

TEST(ControllerPopUps, pressSlideOffAndReleaseOnAnIconOpensNothing) {
    for (const char* preset : kPresets) {
        SCOPED_TRACE(preset);
        PopUps t(preset);
        for (const char* icon : {"buttonSettings", "buttonInstructions", "buttonAbout"}) {
            SCOPED_TRACE(icon);
            t.press(icon, true);
            t.wait(500);
            EXPECT_EQ(t.windows(), json::array());
            // After the slide-off none of the three icons may keep its pressed look, whichever of
            // them was pressed.
            EXPECT_EQ(t.view().buttonSettings->myStatus == "down" ||
                          t.view().buttonAbout->myStatus == "down" ||
                          t.view().buttonInstructions->myStatus == "down",
                      false);
            // Still armed: a real press opens.
            EXPECT_TRUE(t.pressable(icon));
        }
        // The record is still empty after all three icons, which also shows that a cancelled press
        // sends no report.
        EXPECT_EQ(t.backend.platform().analyticsRecord().entries(), json::array());
    }
}

// Every window opens from its icon with one report, pops in (0 -> 1.05 -> 1), answers only
// once settled, and shrinks away on OK; homeOpened follows the shrink.
TEST(ControllerPopUps, eachWindowOpensSettlesAndClosesWithItsReports) {
    // Ties an icon to the window it opens, by the name the dump uses, and to the event reported
    // for it.
    struct Case {
        const char* icon;
        const char* window;
        const char* report;
    };
    for (const char* preset : kPresets) {
        for (const Case& c :
             {Case{"buttonSettings", "App_Settings", AnalyticsEvent::SETTINGS_OPENED},
              Case{"buttonInstructions", "App_Instructions", AnalyticsEvent::HELP_OPENED},
              Case{"buttonAbout", "App_About", AnalyticsEvent::INFO_OPENED}}) {
            SCOPED_TRACE(std::string(preset) + " " + c.window);
            // A new screen for each case, so the counts of reports start at zero.
            PopUps t(preset);
            t.press(c.icon);
            EXPECT_EQ(t.reports(c.report), 1);
            // No time has passed since the release: the window is listed and current before its
            // animation has run.
            EXPECT_EQ(t.windows(), json::array({c.window}));
            EXPECT_EQ(t.state()["boxUp"], c.window);
            t.wait(100);
            // Growing: the OK button is not armed yet, the icons are disarmed.
            EXPECT_FALSE(t.pressable("buttonOk"));
            EXPECT_FALSE(t.pressable(c.icon));
            // Kept in a local variable because scale and parent are still checked after the close,
            // when boxUp need not name this window.
            const rt::DisplayObjectPtr window = t.popUps().boxUp;
            EXPECT_GT(window->scaleX(), 0.5);
            EXPECT_LT(window->scaleX(), 1.05);
            // Together with the 100 ms above this makes 500 ms, by which time both the overshoot
            // to 1.05 and the fade of the backdrop are over.
            t.wait(400);
            EXPECT_DOUBLE_EQ(window->scaleX(), 1);
            EXPECT_DOUBLE_EQ(t.view().blackBackground->alpha(), 1);
            EXPECT_TRUE(t.state()["backdrop"]);
            t.screenshot(std::string("window_") + c.window + "_" + preset);

            t.press("buttonOk");
            t.wait(120);  // the settings window waits 100 ms before it shrinks
            EXPECT_LT(window->scaleX(), 1);
            // The window is shrinking but not yet gone, so the report must not have been sent. It
            // is expected once the next 300 ms have passed.
            EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 0);
            t.wait(300);
            EXPECT_EQ(t.windows(), json::array());
            EXPECT_FALSE(t.state()["backdrop"]);
            EXPECT_EQ(window->parent(), nullptr);
            EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 1);
            EXPECT_TRUE(t.pressable(c.icon));
        }
    }
}

// A window costs nothing until it first opens; then it is built and kept, so the next opening
// shows the same window (its radios and background as they were left).
TEST(ControllerPopUps, aWindowIsBuiltAtItsFirstOpeningAndKeptForTheNext) {
    PopUps t("tablet-ios-2x");
    View_Open& v = t.view();
    EXPECT_FALSE(v.windowSettings || v.windowInstructions || v.windowAbout || v.windowShare);
    const std::pair<const char*, std::function<rt::DisplayObjectPtr()>> icons[] = {
        {"buttonSettings", [&v] { return v.windowSettings; }},
        {"buttonInstructions", [&v] { return v.windowInstructions; }},
        {"buttonAbout", [&v] { return v.windowAbout; }}};
    for (const auto& [icon, window] : icons) {
        SCOPED_TRACE(icon);
        EXPECT_FALSE(window());
        t.open(icon);
        const rt::DisplayObjectPtr built = window();
        ASSERT_TRUE(built);
        EXPECT_EQ(t.popUps().boxUp, built);
        t.press("buttonOk");
        t.wait(500);
        t.open(icon);
        EXPECT_EQ(t.popUps().boxUp, built);
        t.press("buttonOk");
        t.wait(500);
    }
    EXPECT_FALSE(v.windowShare);
    t.open("buttonAbout");
    t.press("shareHS");
    t.wait(500);
    ASSERT_TRUE(v.windowShare);
    EXPECT_EQ(t.popUps().boxUp, v.windowShare);
}

bool samePixels(const rt::BitmapData& a, const rt::BitmapData& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels(), a.pixels() + size_t(a.width()) * size_t(a.height()), b.pixels());
}

// A closed window keeps its art packed, not decoded (a window of a 2x tablet is 3 to 6 MB as
// pixels), and opened again it shows the very pixels it showed the first time: the art, its
// place and scale, the controls as they were left. The instructions' other background, made
// while the window is closed (the layout changed), is kept packed as well.
TEST(ControllerPopUps, aClosedWindowKeepsItsArtPackedAndShowsItAsBeforeWhenItOpensAgain) {
    struct Case {
        const char* preset;
        const char* icon;
        std::function<std::shared_ptr<UIGraphic>(View_Open&)> art;
    };
    const Case cases[] = {
        {"tablet-ios-2x", "buttonSettings",
         [](View_Open& v) { return v.windowSettings->windowBackground; }},
        {"tablet-ios-2x", "buttonInstructions",
         [](View_Open& v) { return v.windowInstructions->windowBackground; }},
        {"tablet-ios-2x", "buttonAbout",
         [](View_Open& v) { return v.windowAbout->windowBackground; }},
        {"phone-ios-2x", "buttonSettings",
         [](View_Open& v) { return v.windowSettings->windowBackground; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.icon);
        PopUps t(c.preset);
        t.open(c.icon);
        const rt::BitmapDataPtr first = t.backend.frame().clone();
        const std::shared_ptr<UIGraphic> art = c.art(t.view());
        EXPECT_FALSE(art->artPacked());
        t.press("buttonOk");
        t.wait(500);
        EXPECT_TRUE(art->artPacked());
        EXPECT_EQ(art->image->bitmapData(), nullptr);
        t.open(c.icon);
        EXPECT_FALSE(art->artPacked());
        EXPECT_TRUE(samePixels(t.backend.frame(), *first));
    }

    PopUps t("tablet-ios-2x");
    t.open("buttonAbout");
    t.press("shareHS");
    t.wait(1000);
    ASSERT_EQ(t.windows(), json::array({"App_Share"}));
    const rt::BitmapDataPtr share = t.backend.frame().clone();
    t.press("buttonOk");
    t.wait(500);
    EXPECT_TRUE(t.view().windowShare->windowBackground->artPacked());
    EXPECT_TRUE(t.view().windowAbout->windowBackground->artPacked());
    t.open("buttonAbout");
    t.press("shareHS");
    t.wait(1000);
    EXPECT_TRUE(samePixels(t.backend.frame(), *share));
    t.press("buttonOk");
    t.wait(500);

    t.open("buttonInstructions");
    t.press("buttonOk");
    t.wait(500);
    t.open("buttonSettings");
    t.press("buttonRLayoutExpanded");
    t.press("buttonOk");
    t.wait(800);
    App_Instructions& instructions = *t.view().windowInstructions;
    ASSERT_TRUE(instructions.windowBackgroundMini);
    EXPECT_TRUE(instructions.windowBackground->artPacked());
    EXPECT_TRUE(instructions.windowBackgroundMini->artPacked());
    t.open("buttonInstructions");
    EXPECT_TRUE(instructions.showsMini());
    EXPECT_FALSE(instructions.windowBackgroundMini->artPacked());
}

// Share pressed while the About window still grows: the window shrinks from where it stands,
// never growing back meanwhile, and the next opening does not find its OK armed early.
TEST(ControllerPopUps, aWindowClosedWhileItGrowsShrinksAndStaysDisarmed) {
    PopUps t("phone-ios-2x");
    t.press("buttonAbout");
    t.wait(100);
    const rt::DisplayObjectPtr about = t.popUps().boxUp;
    ASSERT_LT(about->scaleX(), 1);
    t.press("shareHS");
    double last = about->scaleX();
    for (int frame = 0; frame < 30 && about->parent(); ++frame) {
        t.backend.step();
        EXPECT_LE(about->scaleX(), last + 1e-9) << "frame " << frame;
        last = about->scaleX();
    }
    EXPECT_EQ(about->parent(), nullptr);
    t.wait(600);
    EXPECT_EQ(t.windows(), json::array({"App_Share"}));
    t.press("buttonOk");
    t.wait(500);
    t.press("buttonAbout");
    t.wait(50);
    EXPECT_FALSE(t.pressable("buttonOk")) << "armed only once the window has grown";
    t.wait(500);
    EXPECT_TRUE(t.pressable("buttonOk"));
}

TEST(ControllerPopUps, settingsClosedWithoutChangesWaitsAndDoesNotRecolour) {
    PopUps t("phone-ios-2x");
    t.open("buttonSettings");
    const std::string before = t.tileColor(1);
    t.press("buttonOk");
    // No setting was changed, so there is nothing to apply to the table and the processing overlay
    // must stay away.
    EXPECT_FALSE(t.state()["processing"]);
    // Controls go at once; the shrink starts 100 ms after the release.
    EXPECT_FALSE(t.pressable("buttonRMelting"));
    // The two waits stand on either side of the 100 ms delay: at 90 ms the scale is still 1, at
    // 120 ms it has begun to drop.
    t.wait(90);
    EXPECT_DOUBLE_EQ(t.popUps().boxUp->scaleX(), 1);
    t.wait(30);
    EXPECT_LT(t.popUps().boxUp->scaleX(), 1);
    t.wait(300);
    EXPECT_EQ(t.tileColor(1), before);
    EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 1);
}

TEST(ControllerPopUps, colouringChangedIsAppliedAtCloseAndChangedBackIsNot) {
    for (const char* preset : kPresets) {
        SCOPED_TRACE(preset);
        PopUps t(preset);
        const std::string classification = t.tileColor(1);
        t.open("buttonSettings");
        // Changed and changed back: nothing to apply.
        t.press("buttonRMelting");
        t.press("buttonRClassification");
        EXPECT_EQ(t.users().text(Data_Users::COLORING), "classification");
        t.press("buttonOk");
        EXPECT_FALSE(t.state()["processing"]);
        t.wait(500);
        EXPECT_EQ(t.tileColor(1), classification);

        t.open("buttonSettings");
        t.press("buttonRMelting");
        // Stored at once, but the table keeps its colours until the window closes.
        EXPECT_EQ(t.users().text(Data_Users::COLORING), "melting");
        EXPECT_EQ(t.tileColor(1), classification);
        json controls = t.state()["controls"];
        for (const json& c : controls) {
            if (c["field"] == "buttonRMelting") {
                EXPECT_EQ(c["look"], "down");
            }
            if (c["field"] == "buttonRClassification") {
                EXPECT_EQ(c["look"], "up");
            }
        }
        // A press on a radio that is down changes nothing.
        t.press("buttonRMelting");
        EXPECT_EQ(t.users().text(Data_Users::COLORING), "melting");
        t.press("buttonOk");
        EXPECT_TRUE(t.state()["processing"]);
        EXPECT_FALSE(t.pressable("buttonOk"));
        // The overlay lies centred across the window's body, so no end of its divider shows.
        {
            const App_Settings& w = *t.view().windowSettings;
            const rt::Rect white = w.processingWhite->bounds();
            EXPECT_NEAR(white.x + white.width / 2, 0, 1);
            EXPECT_GE(white.width, 0.9 * w.windowBackground->width() - 1e-9);
        }
        t.screenshot(std::string("settings_processing_") + preset);
        t.wait(500);
        EXPECT_NE(t.tileColor(1), classification);
        EXPECT_EQ(t.app().savedClassification, "melting");
        EXPECT_EQ(t.view().dumpState()["legend"], "legendMeltingPoint");
        // The overlay went while the window was away: OK is back for the next opening.
        EXPECT_FALSE(t.state()["processing"]);
        t.open("buttonSettings");
        EXPECT_TRUE(t.pressable("buttonOk"));
    }
}

// The settings controls answer a press and a release on the same control, even when the
// finger left it and came back between; one released on another radio, or a release on a
// radio after a press elsewhere, selects nothing; a press shows no look of its own on a
// radio (its down look is its state).
TEST(ControllerPopUps, aRadioSelectsOnAPressAndAReleaseOnIt) {
    PopUps t("tablet-ios-2x");
    t.open("buttonSettings");
    const UIButton& melting = *t.view().windowSettings->buttonRMelting;
    auto centre = [&](const std::string& field) {
        double box[4];
        EXPECT_TRUE(t.popUps().controlBox(field, box)) << field;
        return rt::Point{box[0] + box[2] / 2, box[1] + box[3] / 2};
    };
    const rt::Point m = centre("buttonRMelting"), b = centre("buttonRBoiling");
    auto gesture = [&](rt::Point from, const std::vector<rt::Point>& path) {
        t.backend.press(from.x, from.y);
        t.backend.step();
        for (const rt::Point& p : path) t.backend.move(p.x, p.y);
        t.backend.release();
        t.backend.step();
    };
    gesture(m, {b});  // released on another radio
    EXPECT_EQ(t.users().text(Data_Users::COLORING), "classification");
    EXPECT_NE(melting.myStatus, "down");
    gesture(m, {{0, 0}});  // released off every control
    gesture({0, 0}, {m});  // pressed off every control, released on melting
    EXPECT_EQ(t.users().text(Data_Users::COLORING), "classification");
    t.backend.press(m.x, m.y);
    t.backend.step();
    EXPECT_NE(melting.myStatus, "down") << "pressed, not chosen";
    t.backend.move(0, 0);
    t.backend.move(m.x, m.y);
    t.backend.release();
    t.backend.step();
    EXPECT_EQ(t.users().text(Data_Users::COLORING), "melting") << "left and came back";
    EXPECT_EQ(melting.myStatus, "down");
}

// A temperature legend labels its bands in the chosen unit, as the large tile does, and
// follows a change of unit at once; a new colouring's legend comes with the recolouring.
TEST(ControllerPopUps, theTemperatureLegendsShowTheChosenUnit) {
    for (const char* preset : kPresets) {
        SCOPED_TRACE(preset);
        PopUps t(preset);
        auto legend = [&t] { return t.view().dumpState()["legendArt"].get<std::string>(); };
        t.open("buttonSettings");
        t.press("buttonRMelting");
        t.press("buttonOk");
        t.wait(600);
        EXPECT_EQ(legend(), "legendMeltingPoint");
        t.open("buttonSettings");
        for (auto [button, art] :
             {std::pair{"buttonRTempKelvin", "legendMeltingPoint_kelvin"},
              std::pair{"buttonRTempFarenheit", "legendMeltingPoint_farenheit"},
              std::pair{"buttonRTempCelsius", "legendMeltingPoint"},
              std::pair{"buttonRTempKelvin", "legendMeltingPoint_kelvin"}}) {
            t.press(button);
            EXPECT_EQ(legend(), art);
            EXPECT_EQ(t.view().legendClassify->parent(), &t.view());
            EXPECT_GT(t.view().legendClassify->width(), 0) << "the picture is in the pack";
        }
        t.press("buttonRBoiling");
        EXPECT_EQ(legend(), "legendMeltingPoint_kelvin") << "the tiles are not recoloured yet";
        t.press("buttonOk");
        t.wait(600);
        EXPECT_EQ(legend(), "legendBoilingPoint_kelvin");
        t.open("buttonSettings");
        t.press("buttonRClassification");
        t.press("buttonOk");
        t.wait(600);
        EXPECT_EQ(legend(), "legendClassify");
    }
}

TEST(ControllerPopUps, temperatureRedrawsTheLargeTileAtOnceAndSoundToggles) {
    PopUps t("tablet-ios-2x");
    t.open("buttonSettings");
    const std::string celsius =
        t.view().appBlockLarge->describe()["properties"]["melting"]["caption"]["text"];
    t.press("buttonRTempKelvin");
    EXPECT_EQ(t.users().text(Data_Users::TEMPERATURE), "kelvin");
    const std::string kelvin =
        t.view().appBlockLarge->describe()["properties"]["melting"]["caption"]["text"];
    EXPECT_NE(kelvin, celsius);
    EXPECT_NE(kelvin.find('K'), std::string::npos) << kelvin;

    // The check box starts down (sound on) and toggles the stored flag both ways.
    EXPECT_EQ(t.users().number(Data_Users::SOUND_OFF), 0);
    t.press("buttonMuteCheck");
    EXPECT_EQ(t.users().number(Data_Users::SOUND_OFF), 1);
    EXPECT_EQ(t.popUps().myMuteToggle->myStatus, "up");
    t.press("buttonMuteCheck");
    EXPECT_EQ(t.users().number(Data_Users::SOUND_OFF), 0);

    const std::string tiles = t.view().dumpState()["tiles"].dump();
    t.press("buttonOk");
    EXPECT_FALSE(t.state()["processing"]);
    t.wait(500);
    EXPECT_EQ(t.view().dumpState()["tiles"].dump(), tiles);
}

TEST(ControllerPopUps, layoutChangedOnATabletSwapsTheInstructionsAndRebuildsTheTable) {
    PopUps t("tablet-ios-2x", [](Data_Users& users) { users.setEntry(Data_Users::LAYOUT, 1); });
    t.app().savedLayout = 1;
    View_Open& v = t.view();
    EXPECT_TRUE(v.instructionsWindow()->showsMini());
    auto shows = [&v](const rt::BitmapPtr& picture) {
        return picture && picture->parent() == v.entireTable.get();
    };
    EXPECT_TRUE(shows(v.entireTableMini));
    t.open("buttonSettings");
    t.press("buttonRLayoutTraditional");
    EXPECT_EQ(t.users().number(Data_Users::LAYOUT), 0);
    EXPECT_TRUE(shows(v.entireTableMini));  // applied at close
    t.press("buttonOk");
    EXPECT_TRUE(t.state()["processing"]);
    t.wait(500);
    EXPECT_FALSE(shows(v.entireTableMini));
    EXPECT_TRUE(shows(v.entireTableSnapshot));
    EXPECT_FALSE(v.windowInstructions->showsMini());
    EXPECT_EQ(t.app().savedLayout, 0);
}

// A layout's table picture is drawn when the layout is first shown, and the other layout's
// let go: each switch must show the screen a start in that layout shows.
TEST(ControllerPopUps, eachLayoutChosenInTheSettingsLooksAsItsStartDoes) {
    PopUps t("tablet-ios-2x");
    const struct {
        const char* button;
        const char* golden;
    } switches[] = {{"buttonRLayoutExpanded", "table_tablet-ios-2x_expanded.png"},
                    {"buttonRLayoutTraditional", "table_tablet-ios-2x.png"},
                    {"buttonRLayoutExpanded", "table_tablet-ios-2x_expanded.png"}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.button);
        t.open("buttonSettings");
        t.press(s.button);
        t.press("buttonOk");
        t.wait(600);
        EXPECT_TRUE(testgolden::matchesGolden(t.backend.frame(), s.golden));
    }
}

TEST(ControllerPopUps, phoneSettingsHaveNoLayoutAndStartFromTheStoredRecord) {
    PopUps phone("phone-ios-2x", [](Data_Users& users) {
        users.setEntry(Data_Users::SOUND_OFF, 1);
        users.setEntry(Data_Users::TEMPERATURE, std::string("farenheit"));
    });
    // The record is read when the window is built, so rebuild it for this record.
    App_Settings settings(phone.models.state(), phone.models.scaleTo());
    EXPECT_EQ(settings.buttonArrayColors.size(), 8u);
    EXPECT_EQ(settings.buttonArrayTemp.size(), 3u);
    EXPECT_TRUE(settings.buttonArrayLayout.empty());
    EXPECT_NE(settings.buttonMuteCheck->myStatus, "down");
    EXPECT_EQ(settings.buttonRTempFarenheit->myStatus, "down");
    EXPECT_EQ(settings.buttonRClassification->myStatus, "down");
    EXPECT_NE(settings.buttonRTempCelsius->myStatus, "down");
    settings.processingDone();  // nothing shown: nothing changes
    EXPECT_TRUE(settings.contains(settings.buttonOk.get()));
}

// An alert over the settings window: no second fade, the settings window shielded (its
// controls answer nothing), closing the alert reports nothing and leaves settings current.
TEST(ControllerPopUps, anAlertOverSettingsShieldsItAndReturnsToIt) {
    for (const char* preset : kPresets) {
        SCOPED_TRACE(preset);
        PopUps t(preset);
        t.open("buttonSettings");
        const int homes = t.reports(AnalyticsEvent::HOME_OPENED);
        t.models.state().popUps->showAlert("Title", "A message");
        EXPECT_EQ(t.windows(), json::array({"App_Settings", "App_Alert"}));
        EXPECT_DOUBLE_EQ(t.view().blackBackground->alpha(), 1);
        t.wait(500);
        t.screenshot(std::string("alert_over_settings_") + preset);
        // Only the alert's OK can be pressed; the settings controls are shielded.
        json controls = t.state()["controls"];
        ASSERT_EQ(controls.size(), 1u) << controls.dump();
        EXPECT_EQ(controls[0]["field"], "buttonOk");
        // A press where a settings radio stands (not under the alert) does nothing.
        const rt::Rect radio =
            t.view().windowSettings->buttonRIonization->boundsIn(&t.backend.stage());
        t.tap({radio.x + radio.width / 2, radio.y + radio.height / 2});
        EXPECT_EQ(t.users().text(Data_Users::COLORING), "classification");

        t.press("buttonOk");
        t.wait(500);
        EXPECT_EQ(t.windows(), json::array({"App_Settings"}));
        EXPECT_EQ(t.state()["boxUp"], "App_Settings");
        EXPECT_TRUE(t.state()["backdrop"]);
        EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), homes);
        EXPECT_TRUE(t.pressable("buttonRIonization"));
        EXPECT_FALSE(t.pressable("buttonSettings"));
        // Its OK still closes it as usual.
        t.press("buttonOk");
        t.wait(500);
        EXPECT_EQ(t.windows(), json::array());
        EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), homes + 1);
    }
}

TEST(ControllerPopUps, anAlertOnItsOwnBehavesAsAWindow) {
    PopUps t("phone-ios-2x");
    t.models.state().popUps->showAlert("Title", "A message");
    EXPECT_EQ(t.windows(), json::array({"App_Alert"}));
    EXPECT_DOUBLE_EQ(t.view().blackBackground->alpha(), 0);  // fading in
    t.wait(500);
    EXPECT_FALSE(t.pressable("buttonSettings"));
    t.press("buttonOk");
    t.wait(500);
    EXPECT_EQ(t.windows(), json::array());
    EXPECT_FALSE(t.state()["backdrop"]);
    EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 1);
    EXPECT_TRUE(t.pressable("buttonSettings"));
}

TEST(ControllerPopUps, alertsStackAndCloseTopFirst) {
    PopUps t("tablet-ios-2x");
    t.open("buttonAbout");
    t.models.state().popUps->showAlert("First", "one");
    t.wait(500);
    t.models.state().popUps->showAlert("Second", "two");
    t.wait(500);
    EXPECT_EQ(t.windows(), json::array({"App_About", "App_Alert", "App_Alert"}));
    for (const json& expected :
         {json::array({"App_About", "App_Alert"}), json::array({"App_About"})}) {
        t.press("buttonOk");
        t.wait(500);
        EXPECT_EQ(t.windows(), expected);
    }
    EXPECT_TRUE(t.pressable("shareHS"));
}

TEST(ControllerPopUps, anAlertOverTheFirstRunInstructionsReturnsToThem) {
    for (const char* preset : kPresets) {
        SCOPED_TRACE(preset);
        PopUps t(preset, [](Data_Users& users) { users.setEntry(Data_Users::FIRST_VIEW, 0); });
        EXPECT_EQ(t.windows(), json::array({"App_Instructions"}));
        EXPECT_EQ(t.users().number(Data_Users::FIRST_VIEW), 1);
        EXPECT_FALSE(t.pressable("buttonSettings"));
        t.screenshot(std::string("first_run_") + preset);
        t.models.state().popUps->showAlert("Title", "A message");
        t.wait(500);
        t.press("buttonOk");
        t.wait(500);
        EXPECT_EQ(t.windows(), json::array({"App_Instructions"}));
        EXPECT_TRUE(t.state()["backdrop"]);
        EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 0);
        t.press("buttonOk");
        t.wait(500);
        EXPECT_EQ(t.windows(), json::array());
        EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 1);
        EXPECT_TRUE(t.pressable("buttonSettings"));
    }
}

// Alerts that come while a window is on its way out (a push can come at any moment).
TEST(ControllerPopUps, anAlertDuringTheSettingsWaitDoesNotTakeThePlaceOfTheClosingWindow) {
    PopUps t("phone-ios-2x");
    t.open("buttonSettings");
    t.press("buttonRMelting");
    t.press("buttonOk");
    t.wait(50);
    t.models.state().popUps->showAlert("Title", "During the wait");
    t.wait(600);
    // The settings window closed and applied its colouring; the alert stays, current.
    EXPECT_EQ(t.windows(), json::array({"App_Alert"}));
    EXPECT_EQ(t.state()["boxUp"], "App_Alert");
    EXPECT_EQ(t.view().windowSettings->parent(), nullptr);
    EXPECT_EQ(t.view().dumpState()["legend"], "legendMeltingPoint");
    EXPECT_FALSE(t.state()["processing"]);
    EXPECT_TRUE(t.state()["backdrop"]);
    EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 0);
    t.press("buttonOk");
    t.wait(500);
    EXPECT_EQ(t.windows(), json::array());
    EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 1);
    t.open("buttonSettings");
    EXPECT_TRUE(t.pressable("buttonOk"));
}

TEST(ControllerPopUps, anAlertDuringTheFadeOutKeepsTheBackdropWhole) {
    PopUps t("tablet-ios-2x");
    t.open("buttonInstructions");
    t.press("buttonOk");
    t.wait(100);
    t.models.state().popUps->showAlert("Title", "During the fade");
    t.wait(600);
    EXPECT_EQ(t.windows(), json::array({"App_Alert"}));
    EXPECT_TRUE(t.state()["backdrop"]);
    EXPECT_DOUBLE_EQ(t.view().blackBackground->alpha(), 1);
    EXPECT_EQ(t.view().windowInstructions->parent(), nullptr);
    EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 0);
}

TEST(ControllerPopUps, aShareAskedForBeforeAnAlertFollowsTheAlert) {
    PopUps t("phone-ios-2x");
    t.open("buttonAbout");
    t.press("shareHS");
    t.wait(50);
    t.models.state().popUps->showAlert("Title", "During the shrink");
    t.wait(600);
    EXPECT_EQ(t.windows(), json::array({"App_Alert"}));
    t.press("buttonOk");
    t.wait(600);
    EXPECT_EQ(t.windows(), json::array({"App_Share"}));
    EXPECT_EQ(t.popUps().openShareTarget, nullptr);
    // Later closes of the About window do not open the share window again.
    t.press("buttonOk");
    t.wait(500);
    t.open("buttonAbout");
    t.press("buttonOk");
    t.wait(500);
    EXPECT_EQ(t.windows(), json::array());
}

TEST(ControllerPopUps, shareFromAboutClosesAboutThenPopsInTheShareWindowWithAFreshFade) {
    for (const char* preset : kPresets) {
        SCOPED_TRACE(preset);
        PopUps t(preset);
        t.open("buttonAbout");
        t.press("shareHS");
        EXPECT_EQ(t.state()["boxUp"], "App_About");
        // The two waits bracket the end of the close: at 150 ms nothing is reported yet, at 250 ms
        // the report is there and the share window has taken over.
        t.wait(150);
        EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 0);
        t.wait(100);  // the About window has shrunk away, the backdrop faded out
        EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 1);
        EXPECT_EQ(t.windows(), json::array({"App_Share"}));
        // A low alpha shows that the backdrop faded out with About and started again, in contrast
        // to an alert, which keeps the full backdrop beneath it.
        EXPECT_LT(t.view().blackBackground->alpha(), 0.5);  // fading in anew
        t.wait(500);
        EXPECT_EQ(t.view().windowAbout->parent(), nullptr);
        EXPECT_EQ(t.view().windowAbout->shareHS->myStatus, "up");
        t.screenshot(std::string("share_") + preset);
        // No report for the share window itself; its OK closes it.
        EXPECT_EQ(t.reports(AnalyticsEvent::INFO_OPENED), 1);
        t.press("buttonOk");
        t.wait(500);
        EXPECT_EQ(t.windows(), json::array());
        // One for the close of About and one for the close of the share window.
        EXPECT_EQ(t.reports(AnalyticsEvent::HOME_OPENED), 2);
    }
}

TEST(ControllerPopUps, shareChannelsThatAreMissingAnswerWithAnAlert) {
    struct Case {
        const char* field;
        const char* shareType;
        const char* title;
    };
    // No share channels are passed to the screen, so each button must lead to an alert with its
    // own title.
    for (const Case& c : {Case{"buttonEmail", "Email", "eMail Missing"},
                          Case{"buttonTwitter", "Twitter", "Twitter Missing"},
                          Case{"buttonFacebook", "Facebook", "Facebook Missing"}}) {
        SCOPED_TRACE(c.field);
        PopUps t("phone-ios-2x");  // the headless run offers no channel
        t.open("buttonAbout");
        t.press("shareHS");
        // Covers two animations in a row, the shrinking of About and the pop-in of the share
        // window, before its buttons can be pressed.
        t.wait(800);
        t.press(c.field, true);  // slid off: nothing
        EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_SHARE), 0);
        EXPECT_EQ(t.windows(), json::array({"App_Share"}));
        t.press(c.field);
        // The report is sent for the press, whether or not the channel exists.
        EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_SHARE), 1);
        EXPECT_EQ(t.windows(), json::array({"App_Share", "App_Alert"}));
        // The cast gives null if another kind of window is current, which the assertion turns into
        // a failure before the title is read.
        auto* alert = dynamic_cast<App_Alert*>(t.popUps().boxUp.get());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->labelTitle->labelMain().htmlText(), c.title);
        t.wait(500);
        // Making a string compares the characters; two plain character pointers would compare
        // addresses.
        if (c.field == std::string("buttonEmail")) t.screenshot("alert_email_missing_phone-ios-2x");
        t.press("buttonOk");
        t.wait(500);
        EXPECT_EQ(t.windows(), json::array({"App_Share"}));
        EXPECT_TRUE(t.pressable(c.field));
    }
}

// Channels that are set up: each share goes to the extension with the prepared message, and
// its outcome only to the log.
TEST(ControllerPopUps, shareChannelsHandTheirMessageToTheExtension) {
    PopUps t("phone-ios-2x", {}, {"email", "twitter", "facebook"});
    rt::BuildConfig config;
    config.makerSiteHost = "maker.example";
    config.appDownloadHost = "apps.example";
    t.backend.platform().setBuildConfig(config);
    t.open("buttonAbout");
    t.press("shareHS");
    t.wait(800);
    // Pressed one after another with no wait between, so handing over a message must not disarm
    // the other buttons.
    for (const char* channel : {"buttonEmail", "buttonTwitter", "buttonFacebook"}) t.press(channel);
    t.wait(100);
    EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_SHARE), 3);
    EXPECT_EQ(t.windows(), json::array({"App_Share"}));  // no alert: every channel is there

    const json calls = t.backend.platform().socialSharing().dump()["calls"];
    const std::string link = "https://apps.example/Periodic-Table?x=e";
    // Three presses make four calls, because the Facebook button asks for a sign-in and then for
    // the dialog. The order checked below is the order of the presses.
    ASSERT_EQ(calls.size(), 4u) << calls.dump();  // mail, tweet, sign-in, feed dialog
    EXPECT_EQ(calls[0]["call"], "mail");
    EXPECT_EQ(calls[0]["subject"], "Free app to try - Mivo Periodic Table of the Elements");
    EXPECT_EQ(calls[0]["to"], "");
    EXPECT_TRUE(calls[0]["html"]);
    EXPECT_TRUE(calls[0]["picture"]);
    const std::string body = calls[0]["body"];
    // The link must appear twice, as the target and as the visible text, so it can still be read
    // where the mail does not make it clickable.
    EXPECT_NE(body.find("<a href=\"" + link + "\">" + link + "</a>"), std::string::npos) << body;
    EXPECT_NE(
        body.find(
            "https://maker.example/"
            "?lead_source=MobileApp&utm_source=MobileApp&utm_medium=Periodic-Table"
            "&utm_campaign=Sharing&utm_content=Share-App-Button&target_audience=Prospect-Parent"
            "&target_grade=K-8&geo_distro=Worldwide"),
        std::string::npos);
    EXPECT_EQ(calls[1]["call"], "tweet");
    EXPECT_EQ(calls[1]["tweet_text"],
              "Try the Mivo Periodic Table of the Elements app It\u2019s an amazing reference for "
              "science homework " +
                  link);
    // Not signed in: the sign-in starts and, without waiting, the feed dialog (no share dialog
    // on offer) is asked for, with no message.
    EXPECT_EQ(calls[2]["call"], "facebook_sign_in");
    EXPECT_EQ(calls[2]["permissions"], json::array({"public_profile"}));
    EXPECT_EQ(calls[3]["call"], "facebook_feed_dialog");
    EXPECT_EQ(t.logCount("showFacebookFeedDialog"), 1u);
    for (const char* line : {"Mail sent!", "Twitter dialog finished.", "isFacebookAuthenticated"})
        EXPECT_EQ(t.logCount(line), 1u) << line;
}

// Without the hosts the share texts leave out the sentences whose links are missing instead
// of sending an empty link.
TEST(ControllerPopUps, shareTextsLeaveOutMissingLinks) {
    PopUps t("phone-ios-2x", {}, {"email", "twitter"});
    t.open("buttonAbout");
    t.press("shareHS");
    t.wait(800);
    for (const char* channel : {"buttonEmail", "buttonTwitter"}) t.press(channel);
    const json calls = t.backend.platform().socialSharing().dump()["calls"];
    ASSERT_EQ(calls.size(), 2u) << calls.dump();
    const std::string body = calls[0]["body"];
    EXPECT_EQ(body.find("href"), std::string::npos) << body;
    EXPECT_EQ(body.find("Learn more at"), std::string::npos) << body;
    EXPECT_NE(body.find("Try this free app!</p><p><b>"), std::string::npos) << body;
    EXPECT_NE(body.find("science curriculum.</p>"), std::string::npos) << body;
    EXPECT_EQ(calls[1]["tweet_text"],
              "Try the Mivo Periodic Table of the Elements app It\u2019s an amazing reference for "
              "science homework");
}

TEST(ControllerPopUps, theScriptPressesTheRealControls) {
    PopUps t("tablet-ios-2x");
    rt::Automation::reset();
    ControllerPopUps::registerAutomation(t.models.state());
    std::string error;
    auto lines = rt::ScriptDriver::parse(
        "press-control buttonSettings\nwait 500\npress-control buttonRMelting\n"
        "press-control buttonOk off\nwait 50\n",
        error);
    ASSERT_TRUE(lines) << error;
    ASSERT_TRUE(rt::ScriptDriver::run(t.backend, *lines, error)) << error;
    EXPECT_EQ(t.users().text(Data_Users::COLORING), "melting");
    EXPECT_EQ(t.windows(), json::array({"App_Settings"}));  // OK slid off: still open
    EXPECT_FALSE(rt::ScriptDriver::parse("press-control buttonOk sideways\n", error));
    lines = rt::ScriptDriver::parse("press-control buttonAbout\n", error);
    ASSERT_TRUE(lines);
    EXPECT_FALSE(rt::ScriptDriver::run(t.backend, *lines, error));
    EXPECT_NE(error.find("no control buttonAbout can be pressed now"), std::string::npos) << error;
    rt::Automation::reset();
}

TEST(ControllerPopUps, linksOpenTheirPagesWithTheQueryOfTheMoment) {
    PopUps t("tablet-ios-2x");
    rt::BuildConfig config;
    config.makerSiteHost = "maker.example";
    config.landingPageHost = "lp.example";
    t.backend.platform().setBuildConfig(config);
    // The hosts are set after the screen was built, so the view is switched off and on again for
    // its links to be armed with them.
    t.view().deactivateMe();
    t.view().activateMe();
    t.open("buttonAbout");

    t.press("aboutHS", true);  // slid off: nothing
    EXPECT_TRUE(t.backend.platform().openedAddresses().empty());
    EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_ABOUTMIVO), 0);
    t.press("aboutHS");
    t.press("buttonPrivacy");
    t.press("buttonTermOfUse");
    t.press("buttonCopyright");
    t.press("moreHS");
    const std::string form = "https://lp.example/lp1/apps/mivo/mobile/mobile_form_with_tfn.html?";
    const std::string more =
        "https://maker.example/mobile-apps?" + std::string(ControllerOutsideLinks::kMoreAppsQuery);
    // Same order as the presses above. The list is compared as a whole, so an extra page or one
    // opened by the slid-off press would fail too.
    std::vector<std::string> expected = {
        form + ControllerOutsideLinks::kLearnQuery, "https://maker.example/privacy-policy",
        "https://maker.example/terms-of-use", "https://maker.example/copyright_policy", more};
    EXPECT_EQ(t.backend.platform().openedAddresses(), expected);
    // The query holds utm_medium twice with different values, and both must survive. Building it
    // from a map with unique keys would drop one.
    EXPECT_NE(expected[0].find("utm_medium=Periodic-Table&"), std::string::npos);
    EXPECT_NE(expected[0].find("&utm_medium=Learn-About-Mivo-Link"), std::string::npos);
    EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_ABOUTMIVO), 1);
    EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_MIVOAPPS), 1);
    EXPECT_EQ(t.backend.platform().analyticsRecord().entries().size() > 0, true);

    // After a window has closed the form carries the more-apps query.
    t.press("buttonOk");
    t.wait(500);
    t.open("buttonAbout");
    t.press("aboutHS");
    // The same link gives another query than before, because the query depends on what has
    // happened on the screen and not on the link alone.
    EXPECT_EQ(t.backend.platform().openedAddresses().back(),
              form + ControllerOutsideLinks::kMoreAppsQuery);
}

TEST(ControllerPopUps, linksWithoutAConfiguredHostShowDimmedAndAnswerNoPress) {
    PopUps t("phone-ios-2x");  // no hosts configured
    t.open("buttonAbout");
    App_About& about = *t.view().windowAbout;
    for (auto [field, button] :
         {std::pair{"aboutHS", about.aboutHS}, std::pair{"moreHS", about.moreHS},
          std::pair{"buttonPrivacy", about.buttonPrivacy},
          std::pair{"buttonTermOfUse", about.buttonTermOfUse},
          std::pair{"buttonCopyright", about.buttonCopyright}}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(t.pressable(field));
        EXPECT_LT(button->alpha(), 1);
        const rt::Rect r = button->boundsIn(button->stage());
        t.backend.press(r.x + r.width / 2, r.y + r.height / 2);
        t.backend.release();
    }
    EXPECT_TRUE(t.backend.platform().openedAddresses().empty());
    EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_MIVOAPPS), 0);
    EXPECT_EQ(t.reports(AnalyticsEvent::INFO_LINK_ABOUTMIVO), 0);
    EXPECT_TRUE(t.pressable("shareHS"));  // not a link: always there
    EXPECT_EQ(about.shareHS->alpha(), 1);

    // Once configured, the links show as drawn and open their pages.
    rt::BuildConfig config;
    config.makerSiteHost = "maker.example";
    t.backend.platform().setBuildConfig(config);
    t.press("buttonOk");
    t.wait(500);
    t.open("buttonAbout");
    EXPECT_EQ(about.buttonPrivacy->alpha(), 1);
    EXPECT_FALSE(t.pressable("aboutHS"));  // its own host is still missing
    t.press("buttonPrivacy");
    EXPECT_EQ(t.backend.platform().openedAddresses(),
              std::vector<std::string>{"https://maker.example/privacy-policy"});

    // Only web pages open, whatever address a link is armed with.
    ControllerOutsideLinks& links = *t.view().controllerOutsideLinks;
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "HTTPS://maker.example/ok"}) {
        links.addPrivacyPolicy(t.view().windowAbout->buttonPrivacy, address);
        t.press("buttonPrivacy");
    }
    EXPECT_EQ(t.backend.platform().openedAddresses(),
              (std::vector<std::string>{"https://maker.example/privacy-policy",
                                        "HTTPS://maker.example/ok"}));
}

// Golden screenshots of the settings window (phone and tablet) and of an alert; PT_UPDATE_GOLDEN
// rewrites them.
TEST(ControllerPopUps, goldenScreenshots) {
    struct Shot {
        const char* preset;
        const char* name;
        bool alert;
    };
    for (const Shot& s : {Shot{"phone-ios-2x", "settings_phone-ios-2x.png", false},
                          Shot{"tablet-ios-2x", "settings_tablet-ios-2x.png", false},
                          Shot{"phone-ios-2x", "alert_phone-ios-2x.png", true}}) {
        SCOPED_TRACE(s.name);
        PopUps t(s.preset);
        if (s.alert)
            t.models.state().popUps->showAlert("Message", "Your <B>table</B> &amp; you");
        else
            t.press("buttonSettings");
        t.wait(600);
        EXPECT_TRUE(testgolden::matchesGolden(t.backend.frame(), s.name));
    }
}

}  // namespace
