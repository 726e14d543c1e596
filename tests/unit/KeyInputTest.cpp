#include <gtest/gtest.h>

#include "runtime/backend/headless/ScriptDriver.h"
#include "runtime/event/KeyPress.h"

using namespace rt;

TEST(KeyPress, ReadsNamesAndModifiersAsScriptsWriteThem) {
    struct Case {
        const char* text;
        const char* name;  // nullptr: not a key
        int modifiers;
    };
    const Case cases[] = {
        {"Left", "Left", 0},
        {"space", "space", 0},
        {"Backspace", "Backspace", 0},
        {"F", "f", 0},  // letters as the lower-case key
        {"7", "7", 0},
        {"ctrl+q", "q", KeyPress::Ctrl},
        {"Shift+Tab", "Tab", KeyPress::Shift},
        {"ctrl+shift+Escape", "Escape", KeyPress::Ctrl | KeyPress::Shift},
        {"+", nullptr, 0},  // a plus alone is no key we know
        {"ctrl+", nullptr, 0},
        {"super+q", nullptr, 0},
        {"left", nullptr, 0},  // the names are the desktop's, in its case
        {"ab", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        auto key = KeyPress::parse(c.text);
        if (!c.name) {
            EXPECT_FALSE(key) << c.text;
            continue;
        }
        ASSERT_TRUE(key) << c.text;
        EXPECT_EQ(key->name, c.name) << c.text;
        EXPECT_EQ(key->modifiers, c.modifiers) << c.text;
    }
}

TEST(KeyPress, ScriptsCheckKeysWhenRead) {
    std::string error;
    EXPECT_TRUE(ScriptDriver::parse("key Left\nkey ctrl+q\ntype fe\n", error)) << error;
    EXPECT_FALSE(ScriptDriver::parse("wait 1\nkey Lfet\n", error));
    EXPECT_EQ(error.rfind("line 2: \"Lfet\" is not a key", 0), 0u) << error;
    EXPECT_FALSE(ScriptDriver::parse("type\n", error));
    EXPECT_EQ(error, "line 1: type takes 1 argument(s), got 0");
}

TEST(KeyPress, KeysAndTextReachTheStageInTheirOrderAtTheNextFrame) {
    std::string error;
    auto options = CommandLine::parse({}, error);
    ASSERT_TRUE(options) << error;
    HeadlessBackend backend(*options);
    std::vector<std::string> seen;
    int receiver = 0;
    backend.stage().addListener(Stage::KEY_DOWN, &receiver, "k", [&](Event& e) {
        seen.push_back("key " + e.text + "/" + std::to_string(int(e.number)));
    });
    backend.stage().addListener(Stage::TEXT_INPUT, &receiver, "t",
                                [&](Event& e) { seen.push_back("text " + e.text); });
    auto lines = ScriptDriver::parse("key shift+Tab\ntype Fe\nkey Backspace\n", error);
    ASSERT_TRUE(lines) << error;
    ASSERT_TRUE(ScriptDriver::run(backend, *lines, error)) << error;
    EXPECT_EQ(seen, (std::vector<std::string>{"key Tab/1", "text Fe", "key Backspace/0"}));
}
