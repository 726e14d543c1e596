// The settings record on a real store: defaults, the writers, saving at once, clearing,
// restarts with and without a stored record, and records that are short or not lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Data_Users.h"
#include "state/ModelApp.h"
#include "tests/support/TestFiles.h"

namespace {

class Data_UsersTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-users");
        rt::LocalStore::setDataDirectory(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // What a fresh process would read from disk.
    rt::StoreValue::List onDisk() const {
        return rt::LocalStore("dataTable").get("dataTable").list();
    }

    std::filesystem::path dir;
};

TEST_F(Data_UsersTest, FirstStartHasTheDefaultsInMemoryOnly) {
    Data_Users users;
    rt::StoreValue::List expected = {15, "classification", "celsius", 0, 0, 0};
    expected.resize(23, rt::StoreValue(0));
    EXPECT_EQ(users.record(), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "dataTable.json"));
    users.saveData();
    EXPECT_EQ(onDisk(), expected);
}

TEST_F(Data_UsersTest, WritersChangeTheirEntryAndSaveAtOnce) {
    Data_Users users;
    users.changeTemperature("farenheit");
    EXPECT_EQ(onDisk()[2].text(), "farenheit");
    users.setFirstTimeView();
    EXPECT_EQ(onDisk()[4].number(), 1);
    users.toggleSound();
    EXPECT_EQ(onDisk()[5].number(), 1);
    users.toggleSound();
    EXPECT_EQ(onDisk()[5].number(), 0);
    EXPECT_EQ(onDisk().size(), 23u);
}

TEST_F(Data_UsersTest, ModelAppWritesThroughTheRecord) {
    ModelApp app;
    app.dataUsers = std::make_shared<Data_Users>();
    app.selectedElementPlace = 15;
    std::vector<int> placeOnDiskAtEvent;
    app.addListener(ModelApp::JUMP_ELEMENT, this, "jump",
                    [&](rt::Event&) { placeOnDiskAtEvent.push_back(int(onDisk()[0].number())); });
    app.jumpElement("Ca", 20);
    EXPECT_EQ(app.selectedElementPlaceSaved, 15);
    EXPECT_EQ(app.selectedElementPlace, 20);
    EXPECT_EQ(app.selectedElement, "Ca");
    EXPECT_EQ(placeOnDiskAtEvent, std::vector<int>{20});  // saved before the event

    int events = 0;
    app.addListener(ModelApp::CHANGE_COLORING, this, "count", [&](rt::Event&) { ++events; });
    app.savedClassification = "classification";
    app.changeClassification("ionization", 12, "legendIonizationEnergy");
    EXPECT_EQ(onDisk()[1].text(), "ionization");
    EXPECT_EQ(app.selectedClassificationSlot, 12);
    EXPECT_EQ(app.selectedClassificationLegend, "legendIonizationEnergy");
    EXPECT_EQ(app.savedClassification, "classification");
    EXPECT_EQ(events, 0);

    app.changeLayout("expanded");
    EXPECT_EQ(onDisk()[3].number(), 1);
    app.changeLayout("traditional");
    EXPECT_EQ(onDisk()[3].number(), 0);
    EXPECT_EQ(app.savedLayout, 0);
}

// The model is the one writer of the selection and of what the table follows: passing over
// an element selects it without storing or announcing it, the place is stored when asked,
// the colouring and layout take effect (and are announced) only when the settings differ
// from the applied ones, and a new unit is stored and announced.
TEST_F(Data_UsersTest, ModelAppAnnouncesWhatTheTableFollows) {
    ModelApp app;
    app.dataUsers = std::make_shared<Data_Users>();
    app.dataUsers->saveData();
    std::vector<rt::EventKind> heard;
    for (rt::EventKind type :
         {ModelApp::JUMP_ELEMENT, ModelApp::CHANGE_COLORING, ModelApp::CHANGE_TEMP})
        app.addListener(type, this, "heard", [&heard, type](rt::Event&) { heard.push_back(type); });
    app.selectedElementPlace = 15;
    app.savedClassification = app.selectedClassification = "classification";

    app.passOver("Na", 11);
    EXPECT_EQ(app.selectedElement, "Na");
    EXPECT_EQ(app.selectedElementPlace, 11);
    EXPECT_EQ(app.selectedElementPlaceSaved, 0) << "only a jump keeps the place before it";
    EXPECT_EQ(onDisk()[0].number(), 15);
    app.storeSelectedPlace();
    EXPECT_EQ(onDisk()[0].number(), 11);
    EXPECT_TRUE(heard.empty());

    app.applySettings();
    EXPECT_TRUE(heard.empty()) << "nothing changed";
    app.changeClassification("melting", 6, "legendMeltingPoint");
    EXPECT_TRUE(app.settingsChanged());
    EXPECT_TRUE(heard.empty()) << "the table follows at the window's close";
    app.applySettings();
    EXPECT_EQ(heard, std::vector<rt::EventKind>{ModelApp::CHANGE_COLORING});
    EXPECT_EQ(app.savedClassification, "melting");
    EXPECT_FALSE(app.settingsChanged());
    app.changeLayout("expanded");
    app.applySettings();
    EXPECT_EQ(app.savedLayout, 1);
    EXPECT_EQ(heard.size(), 2u);

    app.changeTemperature("kelvin");
    EXPECT_EQ(onDisk()[2].text(), "kelvin");
    EXPECT_EQ(heard.back(), ModelApp::CHANGE_TEMP);
    EXPECT_EQ(app.tempType, "") << "the unit lives in the record";
}

TEST_F(Data_UsersTest, RestartKeepsOrWipesTheRecord) {
    {
        Data_Users users;
        users.setEntry(Data_Users::PLACE, 57);
        users.changeTemperature("kelvin");
    }
    // Kept settings: the stored record is used unchanged.
    Data_Users kept;
    EXPECT_EQ(kept.number(Data_Users::PLACE), 57);
    EXPECT_EQ(kept.text(Data_Users::TEMPERATURE), "kelvin");

    // Wiped at start: clear, then the defaults again, which reach the disk at the next save.
    kept.clearAllUsers();
    EXPECT_TRUE(rt::LocalStore("dataTable").values().empty());
    kept.setupUsersFirstTime();
    EXPECT_EQ(kept.record(), Data_Users::defaultRecord());
}

TEST_F(Data_UsersTest, ShortOrForeignRecordsAreReadSafely) {
    testfiles::writeBytes(dir / "dataTable.json", R"({"dataTable": [3, "melting"]})");
    Data_Users shortRecord;
    EXPECT_EQ(shortRecord.number(Data_Users::PLACE), 3);
    EXPECT_EQ(shortRecord.number(Data_Users::SOUND_OFF), 0);  // missing entries read as 0
    EXPECT_EQ(shortRecord.record().size(), 2u);               // and are not repaired
    shortRecord.toggleSound();                                // a write past the end keeps it
    EXPECT_EQ(onDisk().size(), 6u);
    EXPECT_EQ(onDisk()[5].number(), 1);
    EXPECT_EQ(onDisk()[1].text(), "melting");

    testfiles::writeBytes(dir / "dataTable.json", R"({"dataTable": 7})");
    Data_Users notAList;
    EXPECT_EQ(notAList.record(), Data_Users::defaultRecord());
}

}  // namespace
