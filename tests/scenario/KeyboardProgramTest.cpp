// The keyboard in the real program, headless: the arrow keys over the shown layout, the large
// tile by Return and Escape, find by typing, and the focus over a window's controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/store/LocalStore.h"
#include "tests/support/HeadlessProgram.h"
#include "tests/support/TestFiles.h"

using nlohmann::json;
using testprogram::HeadlessProgram;
using testprogram::Outcome;

namespace {

class KeyboardProgram : public HeadlessProgram {
  protected:
    // Iron selected, the instructions seen (no window at start), the layout given.
    void storeRecord(int layout) {
        rt::LocalStore::setDataDirectory((dir / "data").string());
        rt::LocalStore store("dataTable");
        rt::StoreValue::List record(23, rt::StoreValue(0));
        record[0] = 26, record[1] = "classification", record[2] = "celsius", record[3] = layout,
        record[4] = 1, record[5] = 0;
        store.set("dataTable", record);
        ASSERT_TRUE(store.save());
    }
    // Runs the script on a stored record; "dump NAME" lines write NAME.json in the test's
    // folder, read back in order.
    std::vector<json> dumps(const std::string& script, const std::string& device, int layout = 0) {
        storeRecord(layout);
        std::string text;
        std::vector<std::string> names;
        for (size_t at = 0; at < script.size();) {
            size_t end = script.find('\n', at);
            std::string line = script.substr(at, end - at);
            if (line.rfind("dump ", 0) == 0) {
                names.push_back(line.substr(5));
                line = "dump " + (dir / (names.back() + ".json")).string();
            }
            text += line + "\n";
            at = end == std::string::npos ? script.size() : end + 1;
        }
        Outcome r = run(text, "--keep-settings --device " + device);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<json> out;
        out.reserve(names.size());
        for (const std::string& n : names)
            out.push_back(json::parse(testfiles::readBytes(dir / (n + ".json"))));
        return out;
    }
    static std::string selected(const json& d) { return d["modelApp"]["selectedElement"]; }
};

// `type X` then Escape selects X and clears the typed text, so the next step starts clean.
std::string from(const std::string& symbol) {
    return "type " + symbol + "\nkey Escape\nwait 300\n";
}

TEST_F(KeyboardProgram, ArrowsStepToTheNeighbourSkippingEmptyCellsAndTheBlankPlace) {
    struct Case {
        const char* start;
        const char* key;
        const char* phone;  // traditional layout
        const char* expandedTablet;
    };
    const Case cases[] = {
        {"h", "Right", "He", "He"},  // across the empty cells of the first period
        {"he", "Down", "Ne", "Ne"},  {"ne", "Left", "F", "F"},
        {"fe", "Down", "Ru", "Ru"},  {"cn", "Right", "Fl", "Fl"},  // over the blank place
        {"b", "Up", "B", "B"},                                     // nothing above: stays
        {"li", "Left", "Li", "Li"},                                // the row's first: stays
        {"la", "Right", "Ce", "Ce"},
    };
    for (const char* device : {"phone-ios-2x", "tablet-ios-1x"}) {
        const bool phone = std::string(device).rfind("phone", 0) == 0;
        std::string script = "wait 4000\n";
        for (const Case& c : cases)
            script += from(c.start) + "key " + c.key + "\nwait 300\ndump " + c.start + "\n";
        auto results = dumps(script, device, phone ? 0 : 1);
        ASSERT_EQ(results.size(), std::size(cases));
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(selected(results[i]), phone ? cases[i].phone : cases[i].expandedTablet)
                << device << ": " << cases[i].start << " " << cases[i].key;
    }
}

TEST_F(KeyboardProgram, AnArrowSelectsAsATapDoesWithSoundAndStoring) {
    auto d = dumps("wait 4000\nkey Right\nwait 500\ndump after\n", "phone-ios-2x");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(selected(d[0]), "Co");
    EXPECT_EQ(d[0]["settings"][0], 27) << "the place is stored";
    EXPECT_EQ(d[0]["announcements"].back(), "Cobalt, 27") << "and told to the screen reader";
    bool rolled = false;
    for (const json& play : d[0]["sounds"]) rolled = rolled || play["name"] == "UI_RollOver";
    EXPECT_TRUE(rolled);
}

TEST_F(KeyboardProgram, ReturnOpensThePhonesLargeTileAndEscapeClosesIt) {
    auto d = dumps(
        "wait 4000\nkey Return\nwait 1000\ndump open\nkey Escape\nwait 1000\ndump closed\n"
        "key space\nwait 1000\ndump again\n",
        "phone-ios-2x");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["modelView"]["popUp"], true);
    EXPECT_EQ(d[0]["largeTile"]["symbol"]["text"], "<B>Fe</B>") << d[0]["largeTile"].dump();
    EXPECT_EQ(d[1]["modelView"]["popUp"], false);
    EXPECT_EQ(d[2]["modelView"]["popUp"], true);
}

TEST_F(KeyboardProgram, TypingFindsBySymbolNameOrNumberAndClearsAfterAPause) {
    auto d = dumps(
        "wait 4000\ntype iron\ndump name\nkey Escape\ntype 79\ndump number\nkey Escape\n"
        "type NA\ndump symbol\ntype q\ndump nomatch\nkey Backspace\nwait 100\ndump edited\n"
        "wait 2000\ndump cleared\n",
        "tablet-ios-1x");
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(selected(d[0]), "Fe");
    EXPECT_EQ(d[0]["keyboard"]["typed"], "iron");
    EXPECT_EQ(selected(d[1]), "Au");
    EXPECT_EQ(selected(d[2]), "Na");
    EXPECT_EQ(selected(d[3]), "Na") << "no match keeps the selection";
    EXPECT_EQ(d[3]["keyboard"]["typed"], "NAq");
    EXPECT_EQ(d[4]["keyboard"]["typed"], "NA");
    EXPECT_EQ(d[5]["keyboard"]["typed"], "");
    EXPECT_EQ(selected(d[5]), "Na");
}

TEST_F(KeyboardProgram, TabFocusesTheControlsSpacePressesAndEscapeIsOk) {
    auto d = dumps(
        "wait 4000\nkey Tab\ndump icon\nkey shift+Tab\ndump back\nkey Tab\nkey Tab\nkey Tab\n"
        "dump settingsIcon\nkey space\nwait 1000\ndump open\nkey Tab\nkey Tab\nkey space\n"
        "wait 100\ndump chosen\ntype fe\nkey Escape\nwait 1500\ndump closed\n",
        "phone-ios-2x");
    ASSERT_EQ(d.size(), 6u);
    // The icon buttons in the order they are seen: About, Instructions, Settings.
    EXPECT_EQ(d[0]["keyboard"]["focus"], "buttonAbout");
    EXPECT_EQ(d[1]["keyboard"]["focus"], "buttonSettings") << "Shift+Tab goes round backwards";
    EXPECT_EQ(d[2]["keyboard"]["focus"], "buttonSettings");
    EXPECT_EQ(d[3]["popups"]["windows"], json::array({"App_Settings"}));
    EXPECT_EQ(d[3]["announcements"].back(), "Settings") << "the window's title is told";
    EXPECT_EQ(d[3]["keyboard"]["focus"], nullptr) << "the icon's focus went with it";
    EXPECT_EQ(d[4]["keyboard"]["focus"], "buttonRMelting");
    EXPECT_EQ(d[4]["modelApp"]["selectedClassification"], "melting") << "pressed";
    EXPECT_EQ(d[5]["popups"]["windows"], json::array());
    EXPECT_EQ(d[5]["keyboard"]["typed"], "") << "typing goes nowhere while a window is open";
    EXPECT_EQ(selected(d[5]), "Fe");
}

}  // namespace
