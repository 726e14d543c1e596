// Input an attacker controls, at the surfaces where it enters: JSON nested without end,
// text that is not UTF-8, terminal escapes and endless text headed for the log, files that
// are not files. Each case is bounded with a clear outcome, never a crash or a hang.
#include <gtest/gtest.h>

#include <string>

#include "runtime/diagnostics/Log.h"
#include "runtime/json/JsonText.h"
#include "runtime/platform/PushNotifications.h"
#include "runtime/startup/BuildConfig.h"
#include "runtime/startup/PackageFile.h"
#include "runtime/store/RegularFile.h"
#include "tests/support/TestFiles.h"

using namespace rt;

namespace {

std::string nested(size_t depth, const std::string& inner = "1") {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"a\":";
    text += inner;
    for (size_t i = depth; i-- > 0;) text += i % 2 ? "]" : "}";
    return text;
}

}  // namespace

TEST(JsonText, NestingIsBoundedBeforeAnythingIsBuilt) {
    struct Case {
        std::string text;
        bool read;
        std::string error;
    };
    const Case cases[] = {
        {nested(JsonText::kMaxDepth), true, ""},
        {nested(JsonText::kMaxDepth + 1), false, "nested deeper than 64"},
        {nested(70000), false, "nested deeper than 64"},          // overflowed the stack in a copy
        {"{\"a\":\"" + std::string(100, '[') + "\"}", true, ""},  // brackets in a text
        {"{\"a\":\"\\\"[[[[\"}", true, ""},
        {"{\"a\":", false, "not JSON"},
        {"\"\xFF\"", false, "not JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto value = JsonText::parse(c.text, error);
        EXPECT_EQ(value.has_value(), c.read) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
    // Every reader of outside JSON goes through the bound.
    Event push(PushNotifications::RECEIVED_IN_FOREGROUND);
    push.text = "{\"aps\":" + nested(70000) + "}";
    EXPECT_TRUE(PushNotifications::payload(push).is_null());
    std::string error;
    EXPECT_FALSE(BuildConfig::parse(nested(70000), error));
    EXPECT_EQ(error, "it is nested deeper than 64");
    EXPECT_FALSE(PackageFile::parse(nested(70000), error));
    EXPECT_EQ(error, "nested too deeply");
}

TEST(JsonText, WritingReplacesWhatIsNotUtf8) {
    nlohmann::json value = {{"token",
                             "ab\xFF"
                             "cd"},
                            {"message", "Caf\xE9"}};
    EXPECT_EQ(JsonText::write(value),
              "{\"message\":\"Caf\xEF\xBF\xBD\",\"token\":\"ab\xEF\xBF\xBD"
              "cd\"}");
}

TEST(LogLines, AreSafeForATerminalAndCut) {
    struct Case {
        std::string text, kept;
    };
    const Case cases[] = {
        {"store: plain text, caf\xC3\xA9", "store: plain text, caf\xC3\xA9"},
        {"title \x1B]0;owned\x07 clear \x1B[2J", "title \\x1B]0;owned\\x07 clear \\x1B[2J"},
        {"two\nlines\r", "two\\x0Alines\\x0D"},
        {"C1 CSI \xC2\x9B"
         "2J, DEL \x7F",
         "C1 CSI \\xC2\\x9B2J, DEL \\x7F"},
        {"raw CSI \x9B"
         "2J, Latin-1 \xE9",
         "raw CSI \\x9B2J, Latin-1 \\xE9"},
        {"replacement \xEF\xBF\xBD kept", "replacement \xEF\xBF\xBD kept"},
        {std::string(Log::kMaxLineBytes + 500, 'x'),
         std::string(Log::kMaxLineBytes, 'x') + " ... (500 more bytes)"},
    };
    Log::setEnabled(true);
    for (const Case& c : cases) {
        Log::clear();
        Log::line(c.text);
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0], c.kept);
    }
    Log::clear();
    Log::setEnabled(false);
}

TEST(RegularFile, ReadsOnlySmallRegularFiles) {
    auto dir = testfiles::makeTempFolder("pt-regular");
    testfiles::writeBytes(dir / "small", "abc");
    testfiles::writeBytes(dir / "large", std::string(2048, 'x'));
    std::string problem;
    EXPECT_EQ(RegularFile::read((dir / "small").string(), 1024, problem), "abc");
    EXPECT_EQ(problem, "");
    struct Case {
        std::string path, problem;
    };
    for (const Case& c :
         {Case{(dir / "absent").string(), ""}, Case{(dir / "large").string(), "larger than 1 KB"},
          Case{dir.string(), "not a regular file"}, Case{"/dev/zero", "not a regular file"}}) {
        EXPECT_FALSE(RegularFile::read(c.path, 1024, problem)) << c.path;
        EXPECT_EQ(problem, c.problem) << c.path;
    }
    std::filesystem::remove_all(dir);
}
