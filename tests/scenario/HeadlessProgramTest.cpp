// Runs the real program headless, driven by scripts, and checks what it writes: screenshots
// against golden pictures, the state dump, and the errors for scripts it cannot read.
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

struct Outcome {
    int status;
    std::string err;
};

class HeadlessProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-scenario");
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome run(const std::string& script, const std::string& args = "") {
        std::ofstream(dir / "script.txt") << script;
        std::string cmd = std::string(PT_PROGRAM) + " --headless --script " + (dir / "script.txt").string() +
                          " --data-dir " + (dir / "data").string() + " " + args + " 2>" +
                          (dir / "err.txt").string();
        int rc = std::system(cmd.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, testfiles::readBytes(dir / "err.txt")};
    }

    fs::path dir;
};

// Fraction of pixels whose channels differ by more than a few levels.
double differingShare(const rt::BitmapData& a, const rt::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    size_t bad = 0, n = size_t(a.width()) * size_t(a.height());
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = a.pixels()[i], q = b.pixels()[i];
        for (int s = 0; s < 32; s += 8) {
            if (std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF)) > 3) {
                ++bad;
                break;
            }
        }
    }
    return double(bad) / double(n);
}

}  // namespace

TEST_F(HeadlessProgram, DemoSceneMatchesGoldenScreenshots) {
    for (std::string device : {"phone-ios-2x", "tablet-ios-2x"}) {
        Outcome r = run("wait 500\nscreenshot " + (dir / "shot.png").string() + "\n", "--demo --device " + device);
        ASSERT_EQ(r.status, 0) << r.err;
        auto shot = rt::Assets::decodePng(testfiles::readBytes(dir / "shot.png"));
        ASSERT_TRUE(shot);
        fs::path golden = fs::path(PT_SOURCE_DIR) / "tests/golden" / ("demo_" + device + ".png");
        if (std::getenv("PT_UPDATE_GOLDEN")) fs::copy_file(dir / "shot.png", golden, fs::copy_options::overwrite_existing);
        auto want = rt::Assets::decodePng(testfiles::readBytes(golden));
        ASSERT_TRUE(want) << "no golden picture " << golden << " (PT_UPDATE_GOLDEN=1 writes it)";
        EXPECT_EQ(shot->width(), device == "phone-ios-2x" ? 960 : 2048);
        EXPECT_LT(differingShare(*shot, *want), 0.001) << device << ": compare " << (dir / "shot.png")
                                                       << " with " << golden;
    }
}

TEST_F(HeadlessProgram, DumpCarriesTimeStageAndLog) {
    Outcome r = run("wait 10000\ntap 100 100\ndrag 10 10 300 200 250\ndump " + (dir / "d.json").string() + "\n",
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
    EXPECT_NE(r.err.find("line 1: cannot write /nonexistent-folder/x.png"), std::string::npos) << r.err;
}
