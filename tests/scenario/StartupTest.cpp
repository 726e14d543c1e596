// The app's start-up in the real program, headless: the order of its steps in the log, the
// models and settings in the dump, the first slide on every device preset in its time, and
// the stored settings across restarts with the settings wiped at every start or kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/assets/Assets.h"
#include "runtime/device/DevicePreset.h"
#include "runtime/store/LocalStore.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testprogram::differingShare;
using testprogram::HeadlessProgram;
using testprogram::Outcome;

namespace {

class Startup : public HeadlessProgram {
  protected:
    json dumpAt(const std::string& name) {
        return json::parse(testfiles::readBytes(dir / (name + ".json")));
    }
    std::string dumpLine(const std::string& name) {
        return "dump " + (dir / (name + ".json")).string() + "\n";
    }
    std::string shotLine(const std::string& name) {
        return "screenshot " + (dir / (name + ".png")).string() + "\n";
    }
    rt::BitmapDataPtr shot(const std::string& name) {
        return rt::Assets::decodePng(testfiles::readBytes(dir / (name + ".png")));
    }
    // Stores the record a user might leave: lanthanum, ionization, kelvin, expanded layout,
    // instructions seen, sound off.
    void storeChangedRecord() {
        rt::LocalStore::setDataDirectory((dir / "data").string());
        rt::LocalStore store("dataTable");
        rt::StoreValue::List record(23, rt::StoreValue(0));
        record[0] = 57, record[1] = "ionization", record[2] = "kelvin", record[3] = 1,
        record[4] = 1, record[5] = 1;
        store.set("dataTable", record);
        ASSERT_TRUE(store.save());
    }
    json storedRecord() {
        rt::LocalStore::setDataDirectory((dir / "data").string());
        return rt::LocalStore("dataTable").get("dataTable").toJson();
    }
};

// How many times `line` appears in a dump's log.
size_t count(const json& dump, const std::string& line) {
    return size_t(std::count(dump["log"].begin(), dump["log"].end(), json(line)));
}

// Whether `steps` appear in the log in this order (other lines may come between them).
::testing::AssertionResult inOrder(const json& dump, const std::vector<std::string>& steps) {
    size_t next = 0;
    for (const json& line : dump["log"])
        if (next < steps.size() && line == steps[next]) ++next;
    if (next == steps.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "missing or out of order: \"" << steps[next] << "\" in\n"
           << dump["log"].dump(1);
}

json defaultRecord() {
    json record = json::array({15, "classification", "celsius", 0, 0, 0});
    while (record.size() < 23) record.push_back(0);
    return record;
}

TEST_F(Startup, StepsRunInOrderAndTheLaunchViewSlidesToTheFirstView) {
    Outcome r = run(dumpLine("start") + "wait 300\n" + dumpLine("sliding") + "wait 700\n" +
                    dumpLine("done"));
    ASSERT_EQ(r.status, 0) << r.err;

    // Before the first frame: the launch view, the models, the default settings.
    json start = dumpAt("start");
    EXPECT_EQ(start["currentView"], "View_Default");
    EXPECT_EQ(start["animating"], false);
    EXPECT_EQ(start["breadcrumb"], json::array());
    EXPECT_EQ(start["scaleTo"], 1.0);
    EXPECT_EQ(start["settings"], defaultRecord());
    EXPECT_EQ(start["modelDevice"]["appCode"], "iOStablet2");
    EXPECT_EQ(start["modelDevice"]["appWidth"], 2048);
    EXPECT_EQ(start["modelDevice"]["appHeight"], 1496);
    EXPECT_EQ(start["modelDevice"]["appMarginY"], 40);
    EXPECT_EQ(start["modelDevice"].size(), 20u);
    EXPECT_EQ(start["modelView"]["scaleTo"], 1.0);
    EXPECT_EQ(start["modelView"]["loadWait"], false);
    EXPECT_EQ(start["modelApp"]["selectedElement"], "P");
    EXPECT_EQ(start["modelApp"]["selectedElementPlace"], 15);
    EXPECT_EQ(start["modelApp"]["selectedClassificationSlot"], 17);
    EXPECT_EQ(start["modelApp"]["tempType"], "celsius");
    EXPECT_EQ(start["modelApp"]["transitionSpeed"], 0.5);

    json sliding = dumpAt("sliding");
    EXPECT_EQ(sliding["animating"], true);
    EXPECT_EQ(sliding["currentView"], "View_Default");
    EXPECT_EQ(sliding["modelApp"]["nextView"], "View_Open");
    EXPECT_EQ(sliding["modelApp"]["nextViewMethod"], json::array({"left", "away", "easeIn", 0.5}));
    EXPECT_EQ(sliding["breadcrumb"], json::array({"View_Open"}));

    json done = dumpAt("done");
    EXPECT_EQ(done["animating"], false);
    EXPECT_EQ(done["currentView"], "View_Open");
    EXPECT_EQ(done["modelApp"]["nextView"], nullptr);
    EXPECT_EQ(done["breadcrumb"], json::array({"View_Open"}));
    EXPECT_TRUE(done["sounds"].empty()) << "nothing plays at start-up";
    EXPECT_TRUE(inOrder(done, {
                                  "app: start-up on a 2048x1536 surface, Version 1.0.0",
                                  "app: device iOStablet2, app area 2048x1496 at y 40, scale 1",
                                  "app: launch view shown",
                                  "app: settings set to their defaults",
                                  "app: loading the sounds",
                                  "sound: loading UI_LPChoice",
                                  "app: building the first view",
                                  "app: switch to View_Open: left away 0.5 s",
                                  "flurry: startSession",
                                  "app: View_Open is the current view",
                              }));
    // The first view does not wait for the sounds: they go on loading under the slide.
    EXPECT_TRUE(
        inOrder(done, {"app: switch to View_Open: left away 0.5 s", "sound: loading UI_RollOver",
                       "app: sounds loaded", "app: View_Open is the current view"}));
    // The slide's start is stamped on the platform's clock (the virtual one here), once.
    const std::string slideBegun = "app: launch slide begun at ";
    std::vector<std::string> stamps;
    for (const json& line : done["log"])
        if (line.get<std::string>().rfind(slideBegun, 0) == 0) stamps.push_back(line);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_TRUE(inOrder(done, {"app: switch to View_Open: left away 0.5 s", stamps[0],
                               "app: View_Open is the current view"}));
    // The launch activation reports the session and the home screen; the slide's end (its
    // one "aniDone") the home screen again.
    const std::string home =
        R"(flurry: logEvent ["Home_Opened",{"Coloring":"classification","Temperature":"celsius"}])";
    // The sounds load after the launch picture's frame, so after the launch activation.
    EXPECT_TRUE(inOrder(done, {"flurry: startSession", home, "app: loading the sounds",
                               "app: switch to View_Open: left away 0.5 s", home}));
    EXPECT_EQ(count(done, home), 2u);
    EXPECT_EQ(count(done, "flurry: startSession"), 2u)
        << "the launch activation and the first view";
    EXPECT_EQ(count(done, "app: View_Open is the current view"), 1u);
}

TEST_F(Startup, EveryDeviceStartsAndSlidesInItsTime) {
    struct Case {
        std::string args;
        const char* code;
        double scale;
    };
    std::vector<Case> cases = {
        {"--device phone-ios-1x", "iOSphone1", 0.5},
        {"--device phone-ios-2x", "iOSphone2", 1.0},
        {"--device phone-ios-2x-tall", "iOSphone2", 1.0},
        {"--device tablet-ios-1x", "iOStablet1", 0.5},
        {"--device tablet-ios-2x", "iOStablet2", 1.0},
        {"--device phone-android", "androidphone1", 680.0 / 600},
        {"--device tablet-android", "androidtablet1", 760.0 / 1496},
        // By numbers: an iPad's size at a phone's density measures as an Android phone, whose
        // art is scaled by the long side so that the table fits across the screen.
        {"--screen 768x1024 --ppi 163 --maker Android", "androidphone1", 1024.0 / 960},
        // The desktop's testing mode classifies by the window: a large unlisted one is an
        // Android tablet drawn at 1024 by 748.
        {"--build-mode testing --screen 1200x1920 --ppi 100", "androidtablet1", 1160.0 / 1496},
        {"--build-mode testing --device tablet-ios-1x", "iOStablet1", 0.5},
    };
    ASSERT_EQ(rt::DevicePreset::all().size(), 7u) << "a new preset belongs in this table";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const double ms = 500 * c.scale;
        // The slide begins within a few frames, a tick after the sounds are in, and lasts ms.
        std::string script = shotLine("launch") + "wait " + std::to_string(20 + ms / 2) + "\n" +
                             shotLine("mid") + "wait " + std::to_string(ms / 2 - 15) + "\n" +
                             dumpLine("late") + "wait 100\n" + dumpLine("done") + shotLine("done");
        Outcome r = run(script, c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        json late = dumpAt("late"), done = dumpAt("done");
        EXPECT_EQ(late["modelDevice"]["appCode"], c.code);
        EXPECT_NEAR(late["scaleTo"].get<double>(), c.scale, 1e-12);
        EXPECT_NEAR(late["modelApp"]["nextViewMethod"][3].get<double>(), ms / 1000, 1e-12);
        EXPECT_EQ(late["animating"], true) << "still sliding " << ms + 5 << " ms in";
        EXPECT_EQ(done["animating"], false);
        EXPECT_EQ(done["currentView"], "View_Open");
        EXPECT_EQ(count(done, "app: View_Open is the current view"), 1u);

        // What is seen: the launch picture, then both views while it slides, then the new view.
        auto launch = shot("launch"), mid = shot("mid"), end = shot("done");
        ASSERT_TRUE(launch && mid && end);
        EXPECT_GT(differingShare(*launch, *end), 0.02);
        EXPECT_GT(differingShare(*mid, *launch), 0.02);
        EXPECT_GT(differingShare(*mid, *end), 0.02);
    }
}

// The first view is the table screen, built from the stored record and answering once active.
TEST_F(Startup, TheTableScreenIsBuiltFromTheRecordAndAnswersOnceActive) {
    storeChangedRecord();  // lanthanum, expanded layout, instructions seen
    Outcome r =
        run("wait 600\n" + dumpLine("built") + "tap-element Fe\nwait 700\n" + dumpLine("tapped"),
            "--keep-settings");
    ASSERT_EQ(r.status, 0) << r.err;
    json built = dumpAt("built")["table"];
    EXPECT_EQ(built["layout"], "expanded");
    EXPECT_EQ(built["tiles"].size(), 116u);
    EXPECT_EQ(built["largeTile"]["symbol"], "La");
    json tapped = dumpAt("tapped");
    EXPECT_EQ(tapped["modelApp"]["selectedElement"], "Fe");
    EXPECT_EQ(tapped["table"]["largeTile"]["symbol"], "Fe");
    EXPECT_EQ(tapped["settings"][0], 26);
}

// The program measures the screen given on its command line through the device model: one
// size of every row of both classification tables, each given as a device would report it
// (portrait) or as a desktop window (landscape).
TEST_F(Startup, TheCommandLineScreenIsClassifiedByEveryRow) {
    struct Case {
        const char* args;
        const char* code;
        int appWidth;
        int appHeight;
        int appMarginY;
    };
    const Case cases[] = {
        {"--screen 320x568 --ppi 163", "iOSphone1", 568, 300, 20},
        {"--screen 640x1096 --ppi 326", "iOSphone2", 1096, 600, 40},
        {"--screen 480x800 --ppi 240", "androidphone1", 800, 440, 20},
        {"--screen 768x1004 --ppi 132", "iOStablet1", 1004, 748, 20},
        {"--screen 1536x2008 --ppi 264", "iOStablet2", 2008, 1496, 40},
        {"--screen 1200x1920 --ppi 240", "androidtablet1", 1920, 1160, 20},
        {"--build-mode testing --screen 568x300 --ppi 100", "iOSphone1", 568, 280, 20},
        {"--build-mode testing --screen 1136x600 --ppi 100", "iOSphone2", 1136, 560, 40},
        {"--build-mode testing --screen 1004x768 --ppi 100", "iOStablet1", 1004, 748, 20},
        {"--build-mode testing --screen 2008x1536 --ppi 100", "iOStablet2", 2008, 1496, 40},
        {"--build-mode testing --screen 1280x800 --ppi 100", "androidtablet1", 1024, 708, 20},
        {"--build-mode testing --screen 1136x640 --ppi 100", "androidphone1", 1136, 600, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = run(dumpLine("d"), c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        json device = dumpAt("d")["modelDevice"];
        EXPECT_EQ(device["appCode"], c.code);
        EXPECT_EQ(device["appWidth"], c.appWidth);
        EXPECT_EQ(device["appHeight"], c.appHeight);
        EXPECT_EQ(device["appMarginY"], c.appMarginY);
    }
}

// A pack whose pop sound is damaged and whose roll sound is missing still starts: each sound
// counts as loaded, is logged, and the slide to the first view follows.
TEST_F(Startup, SoundsThatCannotLoadDoNotHoldTheStartUp) {
    const fs::path built = fs::path(PT_PROGRAM).parent_path() / "pack";  // the program's own pack
    const fs::path pack = dir / "pack";
    fs::create_directories(pack / "import_runtime" / "sound");
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "import_runtime")
            fs::create_directory_symlink(entry.path(), pack / entry.path().filename());
    fs::create_directory_symlink(built / "import_runtime" / "image",
                                 pack / "import_runtime" / "image");
    testfiles::writeBytes(pack / "import_runtime" / "sound" / "UI_LPChoice.mp3",
                          "not a sound at all");

    Outcome r = run("wait 700\n" + dumpLine("d"), "--pack " + pack.string());
    ASSERT_EQ(r.status, 0) << r.err;
    json d = dumpAt("d");
    EXPECT_EQ(d["currentView"], "View_Open");
    EXPECT_EQ(d["animating"], false);
    EXPECT_TRUE(inOrder(
        d, {"sound: loading UI_LPChoice", "sound: UI_LPChoice counts as loaded but will not play",
            "sound: loading UI_RollOver", "sound: UI_RollOver counts as loaded but will not play",
            "app: sounds loaded", "app: View_Open is the current view"}));
}

TEST_F(Startup, StoredSettingsAreWipedAtEveryStartUnlessKept) {
    const json changed = [] {
        json record = json::array({57, "ionization", "kelvin", 1, 1, 1});
        while (record.size() < 23) record.push_back(0);
        return record;
    }();
    const std::string script = dumpLine("d") + "wait 600\n";

    // Wiped: the defaults, whatever was stored; the wiped store is on disk, the defaults
    // only reach it with the next save.
    storeChangedRecord();
    ASSERT_EQ(run(script).status, 0);
    json d = dumpAt("d");
    EXPECT_EQ(d["settings"], defaultRecord());
    EXPECT_EQ(d["modelApp"]["selectedElement"], "P");
    EXPECT_EQ(d["modelApp"]["selectedClassification"], "classification");
    EXPECT_EQ(d["modelApp"]["tempType"], "celsius");
    // The defaults reach the disk when the first-run instructions mark themselves seen.
    json seen = defaultRecord();
    seen[4] = 1;
    EXPECT_EQ(storedRecord(), seen);
    EXPECT_EQ(count(d, "app: settings set to their defaults"), 1u);

    // Kept, with nothing stored: the same defaults.
    std::filesystem::remove_all(dir / "data");
    ASSERT_EQ(run(script, "--keep-settings").status, 0);
    EXPECT_EQ(dumpAt("d")["settings"], defaultRecord());
    EXPECT_EQ(count(dumpAt("d"), "app: stored settings kept"), 1u);

    // Kept, with a stored record: its values.
    storeChangedRecord();
    ASSERT_EQ(run(script, "--keep-settings").status, 0);
    d = dumpAt("d");
    EXPECT_EQ(d["settings"], changed);
    EXPECT_EQ(d["modelApp"]["selectedElementPlace"], 57);
    EXPECT_EQ(d["modelApp"]["selectedElement"], "La");
    EXPECT_EQ(d["modelApp"]["selectedClassification"], "ionization");
    EXPECT_EQ(d["modelApp"]["selectedClassificationSlot"], 12);
    EXPECT_EQ(d["modelApp"]["selectedClassificationLegend"], "legendIonizationEnergy");
    EXPECT_EQ(d["modelApp"]["tempType"], "kelvin");
    EXPECT_EQ(d["modelApp"]["savedLayout"], 1);
    EXPECT_EQ(storedRecord(), changed);
}

}  // namespace
