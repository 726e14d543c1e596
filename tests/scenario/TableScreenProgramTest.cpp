// The table screen in the real program, headless: the interface sounds of its gestures on a
// phone and a tablet, and silence while the settings record says the sound is off.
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

class TableScreenProgram : public HeadlessProgram {
  protected:
    // Stores a record with iron selected, the instructions seen and the sound flag given.
    void storeRecord(int soundOff) {
        rt::LocalStore::setDataDirectory((dir / "data").string());
        rt::LocalStore store("dataTable");
        rt::StoreValue::List record(23, rt::StoreValue(0));
        record[0] = 26, record[1] = "classification", record[2] = "celsius", record[3] = 0,
        record[4] = 1, record[5] = soundOff;
        store.set("dataTable", record);
        ASSERT_TRUE(store.save());
    }
    // The sounds a script played, by name; `selected` is the element it must end on.
    std::vector<std::string> soundsPlayed(const std::string& script, const std::string& device,
                                          const std::string& selected) {
        Outcome r = run(script + "dump " + (dir / "d.json").string() + "\n",
                        "--keep-settings --device " + device);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> names;
        const json dump = json::parse(testfiles::readBytes(dir / "d.json"));
        EXPECT_EQ(dump["modelApp"]["selectedElement"], selected) << "the script ran";
        for (const json& play : dump["sounds"]) names.push_back(play["name"]);
        return names;
    }
};

TEST_F(TableScreenProgram, GesturesPlayTheirSoundsOnlyWhileTheSoundIsOn) {
    const std::string roll = "UI_RollOver", pop = "UI_LPChoice";
    struct Case {
        const char* device;
        std::string script;
        std::vector<std::string> sounds;
        const char* selected;
    };
    const Case cases[] = {
        // Phone: a tap on another tile rolls; a tap on the drag tile opens (pop), another closes.
        {"phone-ios-2x",
         "wait 1000\ntap-element Au\nwait 500\ntap-element Au\nwait 600\ntap-element Au\nwait "
         "600\n",
         {roll, pop, pop},
         "Au"},
        // Tablet: a tap rolls (and flips, silently); a drag that changes the element rolls at its
        // end.
        {"tablet-ios-2x",
         "wait 1000\ntap-element Au\nwait 700\ndrag-to-element Ag 200\nwait 700\n",
         {roll, roll},
         "Ag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        storeRecord(0);
        EXPECT_EQ(soundsPlayed(c.script, c.device, c.selected), c.sounds);
        storeRecord(1);
        EXPECT_EQ(soundsPlayed(c.script, c.device, c.selected), std::vector<std::string>{})
            << "the sound is off";
    }
}

}  // namespace
