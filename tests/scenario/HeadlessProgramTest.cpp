// Runs the real program headless, driven by scripts, and checks what it writes: screenshots
// against golden pictures, the state dump, and the errors for scripts it cannot read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/assets/Assets.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

using testprogram::HeadlessProgram;
using testprogram::Outcome;

TEST_F(HeadlessProgram, DemoSceneMatchesGoldenScreenshots) {
    for (std::string device : {"phone-ios-2x", "tablet-ios-2x"}) {
        Outcome r = run("wait 500\nscreenshot " + (dir / "shot.png").string() + "\n",
                        "--demo --device " + device);
        ASSERT_EQ(r.status, 0) << r.err;
        auto shot = rt::Assets::decodePng(testfiles::readBytes(dir / "shot.png"));
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width(), device == "phone-ios-2x" ? 960 : 2048);
        EXPECT_TRUE(testgolden::matchesGolden(dir / "shot.png", "demo_" + device + ".png"));
    }
}

TEST_F(HeadlessProgram, DumpCarriesTimeStageAndLog) {
    Outcome r = run(
        "wait 10000\ntap 100 100\ndrag 10 10 300 200 250\ndump " + (dir / "d.json").string() + "\n",
        "--device phone-ios-1x");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = nlohmann::json::parse(testfiles::readBytes(dir / "d.json"));
    EXPECT_EQ(dump["stage"]["width"], 480);
    EXPECT_EQ(dump["stage"]["height"], 320);
    // Ten seconds of waiting, then a tap (two frames) and a 250 ms drag on the frame grid.
    EXPECT_GE(dump["time_ms"].get<double>(), 10000 + 250);
    EXPECT_LT(dump["time_ms"].get<double>(), 10000 + 250 + 100);
    EXPECT_TRUE(dump["log"].is_array());
    EXPECT_EQ(dump["sounds"], nlohmann::json::array());  // the demo plays none
}

TEST_F(HeadlessProgram, UnreadableScriptStopsWithItsLineNumber) {
    Outcome r = run("wait 10\n# fine\npress 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 3: press takes 2 argument(s), got 1"), std::string::npos) << r.err;

    r = run("screenshot /nonexistent-folder/x.png\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: cannot write /nonexistent-folder/x.png"), std::string::npos)
        << r.err;
}

TEST_F(HeadlessProgram, ThePackageDescriptorComesFromThePack) {
    Outcome r = run("dump " + (dir / "d.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = nlohmann::json::parse(testfiles::readBytes(dir / "d.json"));
    auto source = nlohmann::json::parse(
        testfiles::readBytes(fs::path(PT_SOURCE_DIR) / "assets/package.json"));
    EXPECT_EQ(dump["package"], source);

    // A pack without a readable descriptor stops the program in one line, before anything runs.
    fs::path pack = dir / "pack";
    fs::create_directories(pack);
    struct Case {
        const char* file;  // nullptr: no file at all
        std::string message;
    };
    const Case cases[] = {
        {nullptr, "periodic-table: the pack has no package descriptor " +
                      (pack / "package.json").string() + "\n"},
        {"{\"id\": \"a\", \"name\": \"N\", \"version\": \"one\"}",
         "periodic-table: " + (pack / "package.json").string() +
             ": \"version\" must be dotted numbers such as 1.0.0, not \"one\"\n"},
    };
    for (const Case& c : cases) {
        if (c.file) testfiles::writeBytes(pack / "package.json", c.file);
        r = run("dump " + (dir / "never.json").string() + "\n", "--pack " + pack.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.message);
        EXPECT_FALSE(fs::exists(dir / "never.json"));
    }
}

TEST_F(HeadlessProgram, SharingChannelsAndPushCommandsReachTheRun) {
    Outcome r = run("share-outcome email cancelled\ndump " + (dir / "d.json").string() + "\n",
                    "--share-available twitter,email");
    ASSERT_EQ(r.status, 0) << r.err;
    auto dump = nlohmann::json::parse(testfiles::readBytes(dir / "d.json"));
    EXPECT_EQ(dump["share"]["available"], (nlohmann::json{"email", "twitter"}));
    EXPECT_EQ(dump["push"]["registered"], false);

    // The app registers for push notifications once its sounds have loaded and the first view
    // is on its way in; before that no service would send one.
    r = run("push-foreground {\"aps\": {\"alert\": \"Hi\"}}\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: no notification reaches an app that has not registered for them"),
              std::string::npos)
        << r.err;
    r = run("wait 1000\npush-foreground {\"aps\": {\"alert\": \"Hi\"}}\ndump " +
            (dir / "d.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    dump = nlohmann::json::parse(testfiles::readBytes(dir / "d.json"));
    EXPECT_EQ(dump["push"]["registration"], "styles");
    EXPECT_EQ(dump["push"]["badge"], 0);

    r = run("wait 10\n", "--share-available fax");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown sharing channel \"fax\""), std::string::npos) << r.err;
}

TEST_F(HeadlessProgram, TheBuildConfigurationComesFromThePackOrFromTheConfigOption) {
    std::string dumpLine = "dump " + (dir / "d.json").string() + "\n";
    Outcome packed = run(dumpLine);
    ASSERT_EQ(packed.status, 0) << packed.err;
    auto dump = nlohmann::json::parse(testfiles::readBytes(dir / "d.json"));
    for (auto it = dump["config"].begin(); it != dump["config"].end(); ++it)
        EXPECT_EQ(it.value(), false) << it.key();
    // With nothing configured the analytics extensions still hear the start-up, with no
    // keys, and the app's own clients send nothing.
    ASSERT_FALSE(dump["analytics"].empty());
    for (const auto& entry : dump["analytics"]) EXPECT_TRUE(entry.contains("call")) << entry.dump();
    EXPECT_EQ(
        dump["analytics"][1],
        (nlohmann::json{{"service", "flurry"}, {"call", "setApiKeyIos"}, {"args", {"empty"}}}));
    EXPECT_NE(std::find(dump["log"].begin(), dump["log"].end(), "config: 0 of 13 settings set"),
              dump["log"].end());

    testfiles::writeBytes(dir / "mine.json",
                          R"({"deviceIdSalt": "SECRET-SALT", "measurementHost": "127.0.0.1:9"})");
    Outcome given = run(dumpLine, "--config " + (dir / "mine.json").string());
    ASSERT_EQ(given.status, 0) << given.err;
    std::string text = testfiles::readBytes(dir / "d.json");
    dump = nlohmann::json::parse(text);
    EXPECT_EQ(dump["config"]["deviceIdSalt"], true);
    EXPECT_EQ(dump["config"]["measurementHost"], true);
    EXPECT_EQ(dump["config"]["flurryApiKey"], false);
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
}

TEST_F(HeadlessProgram, AMissingOrMalformedConfigurationStopsWithOneLine) {
    std::string absent = (dir / "absent.json").string();
    Outcome missing = run("wait 10\n", "--config " + absent);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "periodic-table: cannot read the build configuration " + absent + "\n");

    testfiles::writeBytes(dir / "bad.json",
                          R"({"flurryApiKey": "SECRET", "leanplumHost": "https://x.example/api"})");
    Outcome malformed = run("wait 10\n", "--config " + (dir / "bad.json").string());
    EXPECT_EQ(malformed.status, 2);
    EXPECT_EQ(malformed.err,
              "periodic-table: the build configuration " + (dir / "bad.json").string() +
                  " is malformed: setting \"leanplumHost\" must be a host name with an optional "
                  "port, without scheme or path\n");
}
