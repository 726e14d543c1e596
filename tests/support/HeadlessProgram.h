// The real program run headless from a test: a fresh temp folder per test holding the
// script, the data folder and what the run writes; the exit status and standard error of
// each run; and a comparison of two pictures.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/display/BitmapData.h"
#include "tests/support/TestFiles.h"

namespace testprogram {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string err;
};

class HeadlessProgram : public ::testing::Test {
  protected:
    void SetUp() override { dir = testfiles::makeTempFolder("pt-scenario"); }
    void TearDown() override { fs::remove_all(dir); }

    Outcome run(const std::string& script, const std::string& args = "") {
        std::ofstream(dir / "script.txt") << script;
        std::string cmd = std::string(PT_PROGRAM) + " --headless --script " +
                          (dir / "script.txt").string() + " --data-dir " + (dir / "data").string() +
                          " " + args + " 2>" + (dir / "err.txt").string();
        int rc = std::system(cmd.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, testfiles::readBytes(dir / "err.txt")};
    }

    fs::path dir;
};

// Fraction of pixels whose channels differ by more than a few levels.
inline double differingShare(const rt::BitmapData& a, const rt::BitmapData& b) {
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

}  // namespace testprogram
