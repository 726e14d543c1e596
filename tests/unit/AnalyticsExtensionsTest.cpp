// The platform's analytics SDK extensions (recorded, never sent) and its device identifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/identity/Sha256.h"
#include "runtime/store/LocalStore.h"
#include "tests/support/TestFiles.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

class PlatformExtensions : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-extensions");
        LocalStore::setDataDirectory(dir.string());
        Log::setEnabled(true);
        Log::clear();
    }
    void TearDown() override {
        Log::clear();
        Log::setEnabled(false);
        fs::remove_all(dir);
    }
    std::unique_ptr<HeadlessBackend> start() {
        CommandLine options;
        options.device = *DevicePreset::find(DevicePreset::kDefaultName);
        options.dataDir = dir.string();
        return std::make_unique<HeadlessBackend>(options);
    }
    // Asks for both forms and runs frames until both have answered.
    std::pair<std::string, std::string> identifiers(HeadlessBackend& backend,
                                                    const std::string& salt) {
        std::string vendor, salted;
        backend.platform().deviceIdentifier().requestVendorId(
            [&](const std::string& id) { vendor = id; });
        backend.platform().deviceIdentifier().requestSaltedId(
            salt, [&](const std::string& id) { salted = id; });
        backend.runFor(100);
        return {vendor, salted};
    }

    fs::path dir;
};

}  // namespace

TEST_F(PlatformExtensions, SdkCallsAreRecordedInOrderWithKeysOnlyMarked) {
    auto backend = start();
    Platform& platform = backend->platform();
    platform.flurry().setApiKeyIos("FLURRY-SECRET");
    platform.flurry().setApiKeyAndroid("");
    platform.leanplum().setProductionKeys("APP-SECRET", "CLIENT-SECRET");
    platform.flurry().logEvent("Home_Opened",
                               {{"Coloring", "classification"}, {"Temperature", "celsius"}});
    platform.leanplum().setUserAttributes({{"Duration", 13}});
    platform.flurry().setLogEnabled(false);
    platform.leanplum().start("device-1");

    nlohmann::json want = nlohmann::json::parse(R"([
        {"service": "flurry", "call": "setApiKeyIos", "args": ["set"]},
        {"service": "flurry", "call": "setApiKeyAndroid", "args": ["empty"]},
        {"service": "leanplum", "call": "setProductionKeys", "args": ["set", "set"]},
        {"service": "flurry", "call": "logEvent", "args": ["Home_Opened", {"Coloring": "classification", "Temperature": "celsius"}]},
        {"service": "leanplum", "call": "setUserAttributes", "args": [{"Duration": 13}]},
        {"service": "flurry", "call": "setLogEnabled", "args": [false]},
        {"service": "leanplum", "call": "start", "args": ["device-1"]}
    ])");
    EXPECT_EQ(platform.analyticsRecord().entries(), want)
        << platform.analyticsRecord().entries().dump(2);
    EXPECT_EQ(backend->dump()["analytics"], want);
    EXPECT_EQ(Log::lines().size(), want.size());
    EXPECT_EQ(
        Log::lines()[3],
        R"(flurry: logEvent ["Home_Opened",{"Coloring":"classification","Temperature":"celsius"}])");
    std::string everything = backend->dump().dump();
    for (const std::string& line : Log::lines()) everything += line;
    EXPECT_EQ(everything.find("SECRET"), std::string::npos);
}

TEST_F(PlatformExtensions, TheDumpShowsWhichSettingsAreSetNotTheirValues) {
    auto backend = start();
    BuildConfig config;
    config.deviceIdSalt = "SECRET-SALT";
    backend->platform().setBuildConfig(config);
    nlohmann::json dump = backend->dump();
    EXPECT_EQ(dump["config"]["deviceIdSalt"], true);
    EXPECT_EQ(dump["config"]["flurryApiKey"], false);
    EXPECT_EQ(dump.dump().find("SECRET"), std::string::npos);
}

TEST_F(PlatformExtensions, TheIdentifierStaysTheSameFromRunToRunAndDiffersInAFreshFolder) {
    std::pair<std::string, std::string> first, second, fresh;
    first = identifiers(*start(), "salty");
    second = identifiers(*start(), "salty");
    EXPECT_TRUE(InstallationIdentifier::isUuid(first.first)) << first.first;
    EXPECT_EQ(first, second);

    fs::path other = testfiles::makeTempFolder("pt-extensions-fresh");
    LocalStore::setDataDirectory(other.string());
    fresh = identifiers(*start(), "salty");
    fs::remove_all(other);
    EXPECT_NE(fresh.first, first.first);
    EXPECT_NE(fresh.second, first.second);
}

TEST_F(PlatformExtensions, TheSaltedFormHidesTheUuidAndFollowsTheSalt) {
    auto backend = start();
    auto [uuid, salted] = identifiers(*backend, "salty");
    EXPECT_EQ(salted, Sha256::hex("salty" + uuid));
    EXPECT_EQ(salted.find(uuid), std::string::npos);
    EXPECT_NE(identifiers(*backend, "other").second, salted);
    EXPECT_EQ(identifiers(*backend, "").second, Sha256::hex(uuid));
}

TEST_F(PlatformExtensions, AnswersArriveAtTheNextFrameNeverWithinTheRequest) {
    auto backend = start();
    backend->runFor(50);
    std::vector<uint64_t> answeredAt;
    uint64_t askedAt = backend->loop().frameCount();
    backend->platform().deviceIdentifier().requestVendorId(
        [&](const std::string&) { answeredAt.push_back(backend->loop().frameCount()); });
    backend->platform().deviceIdentifier().requestSaltedId(
        "s", [&](const std::string&) { answeredAt.push_back(backend->loop().frameCount()); });
    EXPECT_TRUE(answeredAt.empty());
    backend->loop().runTimers();  // nothing is due before the next frame
    EXPECT_TRUE(answeredAt.empty());
    backend->step();
    EXPECT_EQ(answeredAt, (std::vector<uint64_t>{askedAt + 1, askedAt + 1}));
}

TEST_F(PlatformExtensions, AMalformedStoredIdentifierIsReplacedAndSaid) {
    auto store = LocalStore::open(InstallationIdentifier::kStoreName);
    store->set(InstallationIdentifier::kKey, "not-a-uuid");
    ASSERT_TRUE(store->save());
    auto backend = start();
    std::string id = identifiers(*backend, "s").first;
    EXPECT_TRUE(InstallationIdentifier::isUuid(id)) << id;
    EXPECT_EQ(LocalStore::open(InstallationIdentifier::kStoreName)
                  ->get(InstallationIdentifier::kKey)
                  .text(),
              id);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back(),
              "device id: the stored identifier is malformed; a new one replaces it");
}

TEST(InstallationIdentifierForm, UuidsAreRandomVersionFour) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string id = InstallationIdentifier::makeUuid();
        ASSERT_TRUE(InstallationIdentifier::isUuid(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
    for (std::string bad :
         {"", "3f2a6c1e-9b4d-4e8a-b1c2-d3e4f5a6b7c", "3f2a6c1e-9b4d-3e8a-b1c2-d3e4f5a6b7c8",
          "3f2a6c1e-9b4d-4e8a-71c2-d3e4f5a6b7c8", "3F2A6C1E-9B4D-4E8A-B1C2-D3E4F5A6B7C8",
          "3f2a6c1e9b4d-4e8a-b1c2-d3e4f5a6b7c8-", "3f2a6c1e-9b4d-4e8a-b1c2-d3e4f5a6b7cg"}) {
        EXPECT_FALSE(InstallationIdentifier::isUuid(bad)) << bad;
    }
    EXPECT_TRUE(InstallationIdentifier::isUuid("3f2a6c1e-9b4d-4e8a-b1c2-d3e4f5a6b7c8"));
}
