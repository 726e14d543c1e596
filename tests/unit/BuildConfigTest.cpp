#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "runtime/startup/BuildConfig.h"
#include "tests/support/TestFiles.h"

using namespace rt;
namespace fs = std::filesystem;

TEST(BuildConfig, ReadsEverySettingByName) {
    std::string json = "{";
    for (const BuildConfig::Setting& s : BuildConfig::settings()) {
        bool host = s.kind == BuildConfig::Kind::host;
        json += std::string(json.size() > 1 ? "," : "") + "\"" + s.name + "\":\"" +
                (host ? std::string("h-") + s.name + ".example:8443" : std::string("v-") + s.name) +
                "\"";
    }
    json += "}";
    std::string error;
    auto config = BuildConfig::parse(json, error);
    ASSERT_TRUE(config) << error;
    for (const BuildConfig::Setting& s : BuildConfig::settings()) {
        std::string want = s.kind == BuildConfig::Kind::host
                               ? std::string("h-") + s.name + ".example:8443"
                               : std::string("v-") + s.name;
        EXPECT_EQ((*config).*(s.field), want) << s.name;
    }
    EXPECT_EQ(config->countSet(), BuildConfig::settings().size());
}

TEST(BuildConfig, SettingsLeftOutAreNotSet) {
    std::string error;
    auto config = BuildConfig::parse(R"({"flurryApiKey": "KEY"})", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->flurryApiKey, "KEY");
    EXPECT_EQ(config->leanplumHost, "");
    EXPECT_EQ(config->countSet(), 1u);
}

TEST(BuildConfig, MalformedFilesAreRefusedWithoutShowingValues) {
    struct Case {
        std::string json, error;
    };
    for (const Case& c : {
             Case{"", "it is not JSON"},
             Case{"{\"flurryApiKey\": \"SECRET\",", "it is not JSON"},
             Case{"[\"SECRET\"]", "it must hold one object of settings"},
             Case{"{\"flurryApiKy\": \"SECRET\"}", "unknown setting \"flurryApiKy\""},
             Case{"{\"a\\nb\": \"SECRET\"}", "unknown setting \"a\\x0Ab\""},
             Case{"{\"facebookAppId\": 123456789012345}",
                  "setting \"facebookAppId\" must be a text"},
             Case{"{\"deviceIdSalt\": null}", "setting \"deviceIdSalt\" must be a text"},
             Case{"{\"leanplumHost\": \"https://SECRET.example\"}",
                  "setting \"leanplumHost\" must be a host name with an optional port, without "
                  "scheme or path"},
         }) {
        std::string error;
        EXPECT_FALSE(BuildConfig::parse(c.json, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
        EXPECT_EQ(error.find("123456789012345"), std::string::npos) << error;
    }
}

TEST(BuildConfig, HostsAreBareNamesWithAnOptionalPort) {
    for (std::string good :
         {"example.com", "api.example.com", "127.0.0.1", "localhost:8080", "a-b.c:1", "h:65535"}) {
        EXPECT_TRUE(BuildConfig::isHost(good)) << good;
    }
    for (std::string bad :
         {"", "http://example.com", "example.com/api", "example.com?x=1", "user@example.com",
          "example.com:", "example.com:0", "example.com:65536", "example.com:80a", ":80",
          "-example.com", "exa mple.com", "example.com#x", ".example.com"}) {
        EXPECT_FALSE(BuildConfig::isHost(bad)) << bad;
    }
}

TEST(BuildConfig, TheSummarySaysWhichAreSetNeverTheirValues) {
    BuildConfig config;
    config.leanplumClientKey = "SECRET-CLIENT-KEY";
    config.measurementHost = "collect.example";
    nlohmann::json summary = config.summary();
    EXPECT_EQ(summary.size(), BuildConfig::settings().size());
    EXPECT_EQ(summary["leanplumClientKey"], true);
    EXPECT_EQ(summary["measurementHost"], true);
    EXPECT_EQ(summary["leanplumAppId"], false);
    EXPECT_EQ(summary.dump().find("SECRET"), std::string::npos);
}

TEST(BuildConfig, LoadNamesTheFileItCannotUse) {
    fs::path dir = testfiles::makeTempFolder("pt-config");
    std::string error;
    EXPECT_FALSE(BuildConfig::load((dir / "absent.json").string(), error));
    EXPECT_EQ(error, "cannot read the build configuration " + (dir / "absent.json").string());
    testfiles::writeBytes(dir / "bad.json", "{\"pushSenderId\": 1}");
    EXPECT_FALSE(BuildConfig::load((dir / "bad.json").string(), error));
    EXPECT_EQ(error, "the build configuration " + (dir / "bad.json").string() +
                         " is malformed: setting \"pushSenderId\" must be a text");
    fs::remove_all(dir);
}

// The file the build puts in the pack: every setting present, every one empty.
TEST(BuildConfig, ThePackedConfigurationNamesEverySettingAndSetsNone) {
    std::string error;
    auto config = BuildConfig::load(std::string(PT_PACK_DIR) + "/config.json", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->countSet(), 0u);
    nlohmann::json file = nlohmann::json::parse(
        testfiles::readBytes(std::string(PT_SOURCE_DIR) + "/assets/config.json"));
    std::set<std::string> names;
    for (auto it = file.begin(); it != file.end(); ++it) names.insert(it.key());
    std::set<std::string> want;
    for (const BuildConfig::Setting& s : BuildConfig::settings()) want.insert(s.name);
    EXPECT_EQ(names, want);
}
