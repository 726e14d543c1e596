// The render-tile script command: it draws the tile the table screen would make on the
// current device, writes its picture as PNG, describes it in the dump, refuses bad input
// with one line, and leaves the app's colouring as it was. The large tile also shows the
// stored temperature unit, and the dump's largeTile section tells its texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/RenderTileCommand.h"
#include "app/SystemCommands.h"
#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "runtime/automation/Automation.h"
#include "runtime/diagnostics/Log.h"
#include "tests/support/SharedModels.h"
#include "tests/support/TestFiles.h"
#include "tiles/App_BlockLarge.h"

namespace {

class RenderTileCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-render-tile");
        rt::LocalStore::setDataDirectory(dir.string());
        models.state().dataUsers = std::make_shared<Data_Users>();
        models.state().dataTable = std::make_shared<Data_Table>();
        models.state().modelApp->selectedClassification = "classification";
        models.state().modelApp->selectedClassificationSlot = 17;
        SystemCommands::registerAll(models.state());
        // The state's own command, so that the test sees what it keeps.
        command = RenderTileCommand::registerCommand(models.state());
    }
    void TearDown() override {
        rt::Automation::reset();
        std::filesystem::remove_all(dir);
    }
    std::string render(const std::string& kind, const std::string& place,
                       const std::string& coloring, const std::string& name = "tile.png") {
        return command->run({kind, place, coloring, (dir / name).string()});
    }
    rt::BitmapDataPtr written(const std::string& name = "tile.png") {
        return rt::Assets::decodePng(testfiles::readBytes(dir / name));
    }

    testmodels::SharedModels models{"phone-ios-2x"};
    std::shared_ptr<RenderTileCommand> command;
    std::filesystem::path dir;
};

TEST_F(RenderTileCommandTest, IsAScriptCommandWithFourArguments) {
    const rt::Automation::Entry* entry = rt::Automation::findCommand("render-tile");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->minArgs, 4);
    EXPECT_EQ(entry->maxArgs, 4);
}

TEST_F(RenderTileCommandTest, WritesThePictureOfEachKind) {
    struct Case {
        const char* kind;
        const char* place;
        const char* coloring;
        const char* firstParts;
        int width;  // the phone's art at scale 1
        uint32_t middleLeft;
    };
    const Case cases[] = {
        {"small", "26", "classification", "A_FFFAB9 A_symbolBlack", 46, 0xFFFFFAB9},
        {"medium", "1", "melting", "B_9DC0E1 B_symbolRed B_number B_mass", 74, 0xFF9DC0E1},
        {"drag", "87", "radius", "B_shadow B_E6E6E6 B_symbolBlack radiusFull B_outline", 94,
         0xFFE6E6E6},
        {"small", "113", "orbital", "A_FFFFFF", 46, 0xFFFFFFFF},
        {"large", "26", "ionization", "C_shadow C_FECB81 C_outline C_mid C_small", 456, 0xFFFECB81},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(render(c.kind, c.place, c.coloring), "") << c.kind << " " << c.place;
        const nlohmann::json& last = command->lastRendered();
        std::string names;
        for (const auto& part : last["parts"])
            names += (names.empty() ? "" : " ") + part["name"].get<std::string>();
        EXPECT_EQ(names.substr(0, std::string(c.firstParts).size()), c.firstParts)
            << c.kind << " " << c.place;
        auto png = written();
        ASSERT_TRUE(png) << c.kind;
        EXPECT_EQ(png->width(), c.width) << c.kind;
        EXPECT_EQ(png->width(), last["width"].get<int>());
        EXPECT_EQ(png->height(), last["height"].get<int>());
        EXPECT_EQ(png->getPixel32(png->width() / 5, png->height() / 2), c.middleLeft)
            << c.kind << " " << c.place;
    }
    EXPECT_EQ(rt::Automation::dump()["renderedTile"]["place"], 26);
}

TEST_F(RenderTileCommandTest, TheCurrentDeviceApplies) {
    struct Case {
        const char* device;
        double symbolScale;  // over scaleTo: the small tile as the table screen makes it
    };
    for (const Case& c : {Case{"phone-ios-2x", 0.99}, Case{"phone-android", 0.9},
                          Case{"tablet-android", 0.77}, Case{"tablet-ios-1x", 0.99}}) {
        models.use(c.device);
        ASSERT_EQ(render("small", "8", "classification"), "") << c.device;
        const nlohmann::json& symbol = command->lastRendered()["parts"][1];
        EXPECT_EQ(symbol["name"], "A_symbolRed");
        EXPECT_NEAR(symbol["scale"].get<double>(), c.symbolScale * models.scaleTo(), 1e-12)
            << c.device;
    }
}

TEST_F(RenderTileCommandTest, TheAppsColouringIsLeftAsItWas) {
    ASSERT_EQ(render("medium", "87", "radius"), "");
    EXPECT_EQ(models.state().modelApp->selectedClassification, "classification");
    EXPECT_EQ(models.state().modelApp->selectedClassificationSlot, 17);
    EXPECT_EQ(models.state().modelApp->maxRadius, 0);  // measured for the drawing only
    // Francium has the largest radius: its disc is 0.9 of the face.
    const nlohmann::json& parts = command->lastRendered()["parts"];
    EXPECT_NEAR(parts[1]["bounds"][2].get<double>() / parts[0]["bounds"][2].get<double>(), 0.9,
                1e-12);
}

TEST_F(RenderTileCommandTest, BadInputIsRefusedWithOneLineAndWritesNothing) {
    struct Case {
        const char* kind;
        const char* place;
        const char* coloring;
        const char* says;
    };
    const Case cases[] = {
        {"small", "0", "classification", "from 1 to 116"},
        {"small", "117", "classification", "from 1 to 116"},
        {"small", "1.5", "classification", "from 1 to 116"},
        {"small", "H", "classification", "from 1 to 116"},
        {"small", "", "classification", "from 1 to 116"},
        {"small", "1", "Classification", "unknown colouring"},
        {"tiny", "1", "melting", "small, medium, drag or large"},
        {"large", "113", "classification", "place 113 is the blank place"},
    };
    for (const Case& c : cases) {
        std::string error = render(c.kind, c.place, c.coloring, "bad.png");
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
    }
    EXPECT_NE(render("small", "1", "melting", "missing/folder/x.png").find("cannot write"),
              std::string::npos);
    models.state().dataTable.reset();
    EXPECT_NE(render("small", "1", "melting").find("has not started"), std::string::npos);
}

TEST_F(RenderTileCommandTest, TheLargeTileShowsTheStoredUnitAndTheDumpTellsItsTexts) {
    EXPECT_TRUE(rt::Automation::dump()["largeTile"].is_null());
    models.use("tablet-ios-2x");
    models.state().dataUsers->changeTemperature("farenheit");
    ASSERT_EQ(render("large", "1", "melting"), "");
    auto png = written();
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 648);  // the tablet's large shadow: face 600 + 2 x 24
    std::shared_ptr<const App_BlockLarge> drawn = models.state().lastLargeTile.lock();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(png->width(), drawn->returnPicture()->bitmapData()->width());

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
    // Drawn for a look, not opened by the user: nothing is reported.
    for (const std::string& line : rt::Log::lines())
        EXPECT_EQ(line.find("trackElement"), std::string::npos) << line;
}

}  // namespace
