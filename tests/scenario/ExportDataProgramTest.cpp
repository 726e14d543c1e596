// Runs the real program with --export-data and reads what it wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string err;
};

Outcome exportTo(const fs::path& file, const fs::path& errFile) {
    std::string cmd = std::string(PT_PROGRAM) + " --export-data '" + file.string() + "' 2>'" +
                      errFile.string() + "'";
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, testfiles::readBytes(errFile)};
}

}  // namespace

TEST(ExportDataProgram, WritesTheElementTableAndExitsZero) {
    fs::path dir = testfiles::makeTempFolder("pt-export");
    Outcome out = exportTo(dir / "elements.json", dir / "err.txt");
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
    nlohmann::json rows = nlohmann::json::parse(testfiles::readBytes(dir / "elements.json"));
    ASSERT_EQ(rows.size(), 116u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 19u);
    EXPECT_EQ(rows[14][0], "P");
    EXPECT_EQ(rows[14][12], 1011.8);
    EXPECT_EQ(rows[112][9], -99);
    fs::remove_all(dir);
}

TEST(ExportDataProgram, AnUnwritablePathIsOneLineAndStatusTwo) {
    fs::path dir = testfiles::makeTempFolder("pt-export");
    fs::path target = dir / "missing" / "elements.json";
    Outcome out = exportTo(target, dir / "err.txt");
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.err, "periodic-table: cannot write " + target.string() + "\n");
    fs::remove_all(dir);
}
