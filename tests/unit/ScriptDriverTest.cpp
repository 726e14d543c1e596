#include <gtest/gtest.h>

#include "runtime/backend/headless/ScriptDriver.h"
#include "runtime/startup/CommandLine.h"

using namespace rt;

TEST(ScriptDriver, ReadsCommandsAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto lines =
        ScriptDriver::parse("# a comment\n\n  wait 250  # inline\ntap 10 20\nrelease\n", error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[0].number, 3);
    EXPECT_EQ((*lines)[1].command, "tap");
    EXPECT_EQ((*lines)[1].args, (std::vector<std::string>{"10", "20"}));
}

TEST(ScriptDriver, UnreadableLinesNameTheirNumberAndReason) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (Case c :
         {Case{"wait 10\nfly 1 2\n", "line 2: unknown command \"fly\""},
          Case{"tap 10\n", "line 1: tap takes 2 argument(s), got 1"},
          Case{"\n\nmove 1 x\n", "line 3: \"x\" is not a number"},
          Case{"wait -5\n", "line 1: wait takes a time from 0 to 600000 ms, not -5"},
          Case{"wait 1e12\n", "line 1: wait takes a time from 0 to 600000 ms, not 1e12"},
          Case{"drag 0 0 10 10 1e308\n",
               "line 1: drag takes a time from 0 to 600000 ms, not 1e308"},
          Case{"tap 1e300 5\n", "line 1: tap takes a coordinate from -100000 to 100000, not 1e300"},
          Case{"wait inf\n", "line 1: \"inf\" is not a number"},
          Case{"wait nan\n", "line 1: \"nan\" is not a number"},
          Case{"screenshot\n", "line 1: screenshot takes 1 argument(s), got 0"}}) {
        std::string error;
        EXPECT_FALSE(ScriptDriver::parse(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLine, DevicesByNameOrByNumbers) {
    std::string error;
    auto byName = CommandLine::parse({"--device", "phone-ios-2x"}, error);
    ASSERT_TRUE(byName) << error;
    EXPECT_EQ(byName->device.stageWidth(), 960);
    EXPECT_EQ(byName->device.stageHeight(), 640);

    auto byNumbers =
        CommandLine::parse({"--screen", "768x1024", "--ppi", "163", "--maker", "Android X"}, error);
    ASSERT_TRUE(byNumbers) << error;
    EXPECT_EQ(byNumbers->device.screen.resolutionY, 1024);
    EXPECT_EQ(byNumbers->device.screen.ppi, 163);
    EXPECT_EQ(byNumbers->device.screen.maker, "Android X");

    auto byDefault = CommandLine::parse({}, error);
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->device.name, "tablet-ios-2x");
    EXPECT_EQ(byDefault->device.stageWidth(), 2048);
}

TEST(CommandLine, AppOptionsDefaultToTheConfiguredApp) {
    std::string error;
    auto plain = CommandLine::parse({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->demo);
    EXPECT_EQ(plain->buildMode, "device");
    EXPECT_FALSE(plain->keepSettings);
    EXPECT_FALSE(plain->stats);

    auto all = CommandLine::parse(
        {"--demo", "--build-mode", "testing", "--keep-settings", "--stats"}, error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->demo);
    EXPECT_EQ(all->buildMode, "testing");
    EXPECT_TRUE(all->keepSettings);
    EXPECT_TRUE(all->stats);
}

TEST(CommandLine, BadOptionsAreRefusedWithAReason) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--device", "toaster"},
                                          {"--screen", "10x"},
                                          {"--screen", "640x960"},
                                          {"--device", "phone-ios-1x", "--ppi", "100"},
                                          {"--ppi", "-3"},
                                          {"--headless"},
                                          {"--frobnicate"},
                                          {"--data-dir"},
                                          {"--export-data"},
                                          {"--export-data", ""},
                                          {"--build-mode"},
                                          {"--build-mode", "Testing"},
                                          {"--build-mode", "simulator"}}) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLine, ErrorsAreOneLineThatNamesTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--frobnicate=3"}, "unknown option \"--frobnicate\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"--data-dir="}, "--data-dir needs a folder, not an empty name"},
        {{"--config", ""}, "--config needs a file, not an empty name"},
        {{"--log=yes"}, "--log takes no value"},
        {{"--ppi=inf", "--screen=640x480"}, "--ppi takes a number from 1 to 10000, not \"inf\""},
        {{"--screen", "640x480", "--ppi", "1e400"},
         "--ppi takes a number from 1 to 10000, not \"1e400\""},
        {{"--screen", "1e9x480", "--ppi", "100"},
         "--screen takes WIDTHxHEIGHT in whole pixels up to 16384, not \"1e9x480\""},
        {{"--device=toaster"}, "unknown device \"toaster\" for --device"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--\x1B]0;t\x07\n"}, "unknown option \"--\\x1B]0;t\\x07\\x0A\""},
        {{"--frobnicate", "--device", "toaster"}, "unknown option \"--frobnicate\""},  // the first
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}

TEST(CommandLine, HelpAndVersionWinAnywhereAndValuesMayBeJoined) {
    std::string error;
    for (std::vector<std::string> args : {std::vector<std::string>{"--help"},
                                          {"-h"},
                                          {"--device", "toaster", "--help"},
                                          {"--headless", "--help"},
                                          {"--frobnicate", "-h"}}) {
        auto parsed = CommandLine::parse(args, error);
        ASSERT_TRUE(parsed) << args[0];
        EXPECT_TRUE(parsed->showHelp);
    }
    auto version = CommandLine::parse({"--stats", "--version"}, error);
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->showVersion);
    EXPECT_EQ(CommandLine::versionText().rfind("periodic-table ", 0), 0u);

    auto joined = CommandLine::parse(
        {"--screen=768x1024", "--ppi=163", "--maker=Android X", "--data-dir=/tmp/d"}, error);
    ASSERT_TRUE(joined) << error;
    EXPECT_EQ(joined->device.screen.resolutionX, 768);
    EXPECT_EQ(joined->device.screen.maker, "Android X");
    EXPECT_EQ(joined->dataDir, "/tmp/d");

    // Every option is in the help with a description.
    const std::string help = CommandLine::help();
    for (const char* name :
         {"--headless", "--script", "--device", "--screen", "--ppi", "--maker", "--data-dir",
          "--pack", "--config", "--log", "--share-available", "--demo", "--build-mode",
          "--keep-settings", "--stats", "--export-data", "--help", "--version"}) {
        size_t at = help.find(std::string("\n  ") + name);
        ASSERT_NE(at, std::string::npos) << name;
        std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        EXPECT_GT(line.size(), 30u) << line;
    }
}

TEST(CommandLine, SharingChannelsForHeadlessRuns) {
    struct Case {
        std::vector<std::string> extra;
        std::vector<std::string> channels;  // when accepted
        const char* error;                  // when refused
    };
    const Case cases[] = {
        {{}, {}, nullptr},
        {{"--share-available", ""}, {}, nullptr},
        {{"--share-available", "twitter,email,twitter"}, {"twitter", "email"}, nullptr},
        {{"--share-available", "email,twitter,facebook,facebook-share-dialog"},
         {"email", "twitter", "facebook", "facebook-share-dialog"},
         nullptr},
        {{"--share-available", "email,fax"},
         {},
         "unknown sharing channel \"fax\" (channels: email, twitter, facebook, "
         "facebook-share-dialog)"},
        {{"--share-available", "email,"},
         {},
         "unknown sharing channel \"\" (channels: email, twitter, facebook, "
         "facebook-share-dialog)"},
        {{"--share-available", "Email"},
         {},
         "unknown sharing channel \"Email\" (channels: email, twitter, facebook, "
         "facebook-share-dialog)"},
        {{"--share-available"}, {}, "--share-available needs a value"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--script", "s.txt"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::string error;
        auto parsed = CommandLine::parse(args, error);
        if (c.error) {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(parsed) << error;
            EXPECT_EQ(parsed->shareAvailable, c.channels);
        }
    }
    std::string error;
    EXPECT_FALSE(CommandLine::parse({"--share-available", "email"}, error));
    EXPECT_EQ(error, "--share-available is for headless runs");
}

TEST(ScriptDriver, RegisteredCommandsCheckTheirArgumentsWhenTheScriptIsRead) {
    int runs = 0;
    Automation::addCommand(
        "say", 1, Automation::kRestOfLine,
        [&runs](Driver&, const std::vector<std::string>&) {
            ++runs;
            return std::string();
        },
        [](const std::vector<std::string>& args) {
            return args[0] == "bad words" ? std::string("no bad words") : std::string();
        });
    Automation::addCommand("note", 0, Automation::kRestOfLine,
                           [](Driver&, const std::vector<std::string>&) { return std::string(); });
    Automation::addCommand("pair", 2, 3,
                           [](Driver&, const std::vector<std::string>&) { return std::string(); });
    struct Case {
        const char* script;
        const char* error;  // "" when the script reads
    };
    for (Case c :
         {Case{"say good\nsay  bad   words \nsay bad words\n", "line 3: no bad words"},
          Case{"say  \t\n", "line 1: say takes the rest of its line, which is empty"},
          Case{"say # a comment\n", "line 1: say takes the rest of its line, which is empty"},
          Case{"pair 1\n", "line 1: pair takes 2 to 3 argument(s), got 1"}}) {
        std::string error;
        auto lines = ScriptDriver::parse(c.script, error);
        EXPECT_FALSE(lines) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
    std::string error;
    auto lines =
        ScriptDriver::parse("say  {\"a\":  \"b  c\"}  # comment\n\tnote\nnote x  y\n", error);
    ASSERT_TRUE(lines) << error;
    EXPECT_EQ((*lines)[0].args, std::vector<std::string>{"{\"a\":  \"b  c\"}"});
    EXPECT_TRUE((*lines)[1].args.empty());
    EXPECT_EQ((*lines)[2].args, std::vector<std::string>{"x  y"});
    EXPECT_EQ(runs, 0);
    for (const char* name : {"say", "note", "pair"}) Automation::removeCommand(name);
    EXPECT_FALSE(ScriptDriver::parse("say hello\n", error));
    EXPECT_EQ(error, "line 1: unknown command \"say\"");
}
