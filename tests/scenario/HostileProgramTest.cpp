// The program run as an attacker would run it: hostile scripts, options, stores and paths.
// Every case ends at once with its exit status and at most one line on standard error;
// nothing aborts, hangs or reports a failure as success.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/HeadlessProgram.h"

namespace {

using testprogram::HeadlessProgram;
using testprogram::Outcome;
namespace fs = std::filesystem;

struct Case {
    const char* what;
    std::string script;
    std::string args;  // {dir} stands for the test's folder
    std::function<void(const fs::path& folder)> prepare;
    int status;
    std::string err;  // the one line on standard error (without the newline), or "" for none
};

std::string replaced(std::string text, const std::string& folder) {
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, folder);
    return text;
}

std::string deepJson(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

void writeStore(const fs::path& folder, const std::string& bytes) {
    fs::create_directories(folder / "data");
    testfiles::writeBytes(folder / "data" / "dataTable.json", bytes);
}

class HostileProgram : public HeadlessProgram {};

TEST_F(HostileProgram, EveryCaseEndsWithItsStatusAndOneLine) {
    const std::string p = "periodic-table: ";
    const std::string see = " (see periodic-table --help)";
    const Case cases[] = {
        {"a push token that is not UTF-8, then a dump",
         "wait 1000\npush-token ab\xFF"
         "cd\ndump {dir}/d.json\n",
         "", nullptr, 0, ""},
        {"a share message with a Latin-1 byte, then a dump",
         "share-outcome email failed Caf\xE9\ndump {dir}/d.json\n", "", nullptr, 0, ""},
        {"a push payload nested 70,000 deep", "push-foreground " + deepJson(70000) + "\n", "",
         nullptr, 2,
         p + "{dir}/script.txt: line 1: the notification payload is nested deeper than 64"},
        {"a configuration that is a folder", "wait 10\n", "--config {dir}", nullptr, 2,
         p + "cannot read the build configuration {dir} (not a regular file)"},
        {"an empty data folder", "wait 10\n", "--data-dir ''", nullptr, 2,
         p + "--data-dir needs a folder, not an empty name" + see},
        {"a settings store that is a FIFO", "dump {dir}/d.json\n", "--keep-settings",
         [](const fs::path& folder) {
             fs::create_directories(folder / "data");
             ASSERT_EQ(::mkfifo((folder / "data" / "dataTable.json").c_str(), 0600), 0);
         },
         0, ""},
        {"a settings store linked to /dev/zero", "dump {dir}/d.json\n", "--keep-settings",
         [](const fs::path& folder) {
             fs::create_directories(folder / "data");
             fs::create_symlink("/dev/zero", folder / "data" / "dataTable.json");
         },
         0, ""},
        {"a stored place of 1e26", "dump {dir}/d.json\n", "--keep-settings",
         [](const fs::path& folder) {
             writeStore(folder, R"({"dataTable": [1e26, "classification"]})");
         },
         0, ""},
        {"terminal escapes in a stored colouring reach --log escaped", "wait 10\n",
         "--keep-settings --log",
         [](const fs::path& folder) {
             writeStore(folder, "{\"dataTable\": [15, \"\\u001b]0;owned\\u0007\\u001b[2J\"]}");
         },
         0, "*"},
        {"a screen density that is not finite", "wait 10\n", "--screen 640x480 --ppi inf", nullptr,
         2, p + "--ppi takes a number from 1 to 10000, not \"inf\"" + see},
        {"a drag that would last for ever", "drag 0 0 10 10 1e308\n", "", nullptr, 2,
         p + "{dir}/script.txt: line 1: drag takes a time from 0 to 600000 ms, not 1e308"},
        {"a wait of days", "wait 1e12\n", "", nullptr, 2,
         p + "{dir}/script.txt: line 1: wait takes a time from 0 to 600000 ms, not 1e12"},
        {"a screenshot onto a full disk", "screenshot /dev/full\n", "", nullptr, 2,
         p + "{dir}/script.txt: line 1: cannot write /dev/full: No space left on device"},
        {"a tile onto a full disk", "render-tile small 1 classification /dev/full\n", "", nullptr,
         2,
         p + "{dir}/script.txt: line 1: render-tile: cannot write /dev/full: No space left on "
             "device"},
        {"a script that starts with a byte-order mark", "\xEF\xBB\xBFwait 10\n", "", nullptr, 0,
         ""},
        {"an unknown option", "wait 10\n", "--frobnicate=1", nullptr, 2,
         p + "unknown option \"--frobnicate\"" + see},
        {"help after every other option", "wait 10\n", "--device toaster --help", nullptr, 0, ""},
        {"a script that is a folder", "", "--script {dir}", nullptr, 2,
         p + "cannot read the script {dir} (not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.prepare) c.prepare(dir);
        auto started = std::chrono::steady_clock::now();
        Outcome got = run(replaced(c.script, dir.string()), replaced(c.args, dir.string()));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
        EXPECT_EQ(got.status, c.status) << got.err;
        if (c.err == "*") {
            EXPECT_EQ(got.err.find('\x1B'), std::string::npos) << "an escape reached the terminal";
            EXPECT_EQ(got.err.find('\x07'), std::string::npos);
        } else {
            EXPECT_EQ(got.err, c.err.empty() ? "" : replaced(c.err, dir.string()) + "\n");
        }
        if (c.script.find("dump") != std::string::npos && c.status == 0) {
            std::string text = testfiles::readBytes(dir / "d.json");
            EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded())
                << "the dump is JSON: " << text.substr(0, 80);
        }
    }
}

}  // namespace
