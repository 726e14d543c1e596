// The script command that draws a large tile into a PNG, and the dump section that tells
// what the last large tile shows: refused arguments, the picture, the section.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/SystemCommands.h"
#include "data/Data_Users.h"
#include "runtime/platform/Automation.h"
#include "tests/support/SharedModels.h"
#include "tests/support/TestFiles.h"
#include "tiles/App_BlockLarge.h"

namespace {

// Script commands here take no input and no time.
class NoInput : public rt::Driver {
public:
    void press(double, double) override {}
    void move(double, double) override {}
    void release() override {}
    void wait(double) override {}
    void drag(double, double, double, double, double) override {}
};

class RenderTileCommand : public testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-render-tile");
        rt::LocalStore::setDataDirectory(dir.string());
        SystemCommands::registerAll();
    }
    void TearDown() override {
        rt::Automation::reset();  // lets the command's tile go
        models.reset();
        std::filesystem::remove_all(dir);
    }
    void useDevice(const std::string& preset) {
        models.emplace(preset);
        DocClass::dataUsers = std::make_shared<Data_Users>();
    }
    std::string run(const std::vector<std::string>& args) {
        const rt::Automation::Entry* command = rt::Automation::findCommand("render-tile");
        EXPECT_NE(command, nullptr);
        EXPECT_EQ(command->minArgs, 4);
        EXPECT_EQ(command->maxArgs, 4);
        NoInput driver;
        return command ? command->run(driver, args) : "missing";
    }
    std::string png(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    std::optional<testmodels::SharedModels> models;
};

TEST_F(RenderTileCommand, RefusesWhatItCannotDraw) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"huge", "1", "classification"}, "render-tile: unknown kind 'huge' (large)"},
        {{"large", "0", "classification"}, "render-tile: the place must be a whole number from 1 to 116, not '0'"},
        {{"large", "117", "classification"}, "render-tile: the place must be a whole number from 1 to 116, not '117'"},
        {{"large", "1.5", "classification"}, "render-tile: the place must be a whole number from 1 to 116, not '1.5'"},
        {{"large", "", "classification"}, "render-tile: the place must be a whole number from 1 to 116, not ''"},
        {{"large", "113", "classification"}, "render-tile: place 113 is the blank place, not an element"},
        {{"large", "1", "colour"}, "render-tile: unknown colouring 'colour'"},
        {{"large", "1", "classification"}, "render-tile: the app's models are not set up yet"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(png("refused.png"));
        EXPECT_EQ(run(args), c.error);
        EXPECT_FALSE(std::filesystem::exists(png("refused.png"))) << c.error;
    }
    useDevice("phone-ios-2x");
    std::string error = run({"large", "1", "classification", (dir / "no/such/folder/x.png").string()});
    EXPECT_EQ(error.rfind("render-tile: ", 0), 0u) << error;
}

TEST_F(RenderTileCommand, DrawsTheTileAndTheDumpTellsWhatItShows) {
    EXPECT_TRUE(rt::Automation::dump()["largeTile"].is_null());
    useDevice("tablet-ios-2x");
    DocClass::dataUsers->changeTemperature("farenheit");
    ASSERT_EQ(run({"large", "1", "melting", png("h.png")}), "");

    auto picture = rt::Assets::decodePng(testfiles::readBytes(png("h.png")));
    ASSERT_TRUE(picture);
    const App_BlockLarge* tile = App_BlockLarge::lastDrawn();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(picture->width(), tile->returnPicture()->bitmapData()->width());
    EXPECT_EQ(picture->height(), tile->returnPicture()->bitmapData()->height());
    EXPECT_EQ(picture->width(), 648);  // the tablet's shadow: face 600 + 2 x 24

    nlohmann::json shown = rt::Automation::dump()["largeTile"];
    EXPECT_EQ(shown["face"], "C_9DC0E1");  // 14.01 K lies in the coldest band
    EXPECT_EQ(shown["symbol"]["text"], "<B>H</B>");
    EXPECT_EQ(shown["symbol"]["style"], "C_symbolRed");
    EXPECT_EQ(shown["properties"]["melting"]["caption"]["text"], "Melting (\u00B0F):");
    EXPECT_EQ(shown["properties"]["melting"]["value"]["text"], "-434.5");
    EXPECT_EQ(shown["properties"]["boiling"]["value"]["text"], "-423.2");
    EXPECT_EQ(shown["properties"]["ionization"]["value"]["text"], "1,312");
    EXPECT_EQ(shown["properties"]["ionRadius"]["value"]["text"], "-");
    EXPECT_EQ(shown["properties"]["ionRadius"]["value"]["alpha"], 0.4);
    EXPECT_EQ(shown["properties"]["ionRadius"]["caption"]["alpha"], 0.4);
    EXPECT_EQ(shown["lewis"]["dots"], nlohmann::json::array({0}));
    EXPECT_EQ(shown["lewis"]["notice"], false);
}

}  // namespace
