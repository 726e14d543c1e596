// The real program draws large tiles from a script on a phone and a tablet: the pictures it
// writes and what the dump says the last tile shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/assets/Assets.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

class LargeTileProgram : public ::testing::Test {
  protected:
    void SetUp() override { dir = testfiles::makeTempFolder("pt-large-tile"); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script on a device; the exit status.
    int run(const std::string& script, const std::string& device) {
        std::ofstream(dir / "script.txt") << script;
        std::string cmd = std::string(PT_PROGRAM) + " --headless --script " +
                          (dir / "script.txt").string() + " --data-dir " + (dir / "data").string() +
                          " --device " + device + " 2>" + (dir / "err.txt").string();
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(LargeTileProgram, DrawsTilesOnAPhoneAndATablet) {
    struct Device {
        const char* name;
        int width;  // the large shadow's art size at the device's scale
        int height;
    };
    for (const Device& device :
         {Device{"phone-ios-2x", 456, 492}, Device{"tablet-ios-2x", 648, 668},
          Device{"phone-ios-1x", 228, 246}}) {
        SCOPED_TRACE(device.name);
        std::string script =
            "wait 100\n"
            "render-tile large 1 classification " +
            path("h.png") +
            "\n"
            "dump " +
            path("h.json") +
            "\n"
            "render-tile large 104 ionization " +
            path("rf.png") +
            "\n"
            "render-tile large 115 classification " +
            path("uup.png") +
            "\n"
            "dump " +
            path("uup.json") + "\n";
        ASSERT_EQ(run(script, device.name), 0) << testfiles::readBytes(dir / "err.txt");
        for (const char* png : {"h.png", "rf.png", "uup.png"}) {
            auto picture = rt::Assets::decodePng(testfiles::readBytes(dir / png));
            ASSERT_TRUE(picture) << png;
            EXPECT_EQ(picture->width(), device.width) << png;
            EXPECT_EQ(picture->height(), device.height) << png;
        }

        // The stored settings start as the defaults: temperatures in celsius.
        nlohmann::json h = nlohmann::json::parse(testfiles::readBytes(dir / "h.json"));
        const nlohmann::json& tile = h["largeTile"];
        EXPECT_EQ(tile["face"], "C_F0F0F0");
        EXPECT_EQ(tile["name"]["text"], "<B>Hydrogen</B>");
        EXPECT_EQ(tile["properties"]["melting"]["caption"]["text"], "Melting (\u00B0C):");
        EXPECT_EQ(tile["properties"]["melting"]["value"]["text"], "-259.1");
        EXPECT_EQ(tile["properties"]["boiling"]["value"]["text"], "-252.9");
        EXPECT_EQ(tile["orbital"]["text"], "1<I>s</I>");
        const nlohmann::json& log = h["log"];
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2], "-252.9");
        EXPECT_EQ(log[log.size() - 1], "ELEM Hydrogen");

        nlohmann::json uup =
            nlohmann::json::parse(testfiles::readBytes(dir / "uup.json"))["largeTile"];
        EXPECT_EQ(uup["alert"]["text"], "(Not yet approved by IUPAC)");
        EXPECT_EQ(uup["mass"]["text"], "Average atomic mass (amu): -");
        EXPECT_EQ(uup["mass"]["alpha"], 0.4);
        for (const auto& [row, shown] : uup["properties"].items()) {
            EXPECT_EQ(shown["value"]["text"], "-") << row;
            EXPECT_EQ(shown["value"]["alpha"], 0.4) << row;
            EXPECT_EQ(shown["caption"]["alpha"], 0.4) << row;
        }
    }
}

TEST_F(LargeTileProgram, AWrongLineStopsTheRunWithItsReason) {
    EXPECT_EQ(run("render-tile large 113 classification " + path("x.png") + "\n", "phone-ios-2x"),
              2);
    std::string err = testfiles::readBytes(dir / "err.txt");
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    EXPECT_NE(err.find("place 113 is the blank place"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

}  // namespace
