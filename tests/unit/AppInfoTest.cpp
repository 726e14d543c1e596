// The application's identity for the analytics, on iOS, on Android and elsewhere, and the
// device identifier that arrives a frame after first use.
#include "runtime/identity/InstallationIdentifier.h"
#include "runtime/identity/Sha256.h"
#include "tests/support/AnalyticsFixture.h"

using AppInfoTest = AnalyticsFixture;

TEST_F(AppInfoTest, TheDescriptorAndTheSystemNameTheApp) {
    struct Case {
        std::string device, vender, os;
        bool android, ios;
    };
    for (const Case& c : {Case{"tablet-ios-2x", "com.platform.ios", "ios", false, true},
                          Case{"phone-android", "com.platform.android", "android", true, false}}) {
        startPlatform(c.device);
        backend->platform().setPackage({"com.mivo.test", "Test Table", "2.3.4"});
        AppInfo& info = analytics().appInfo();
        EXPECT_EQ(info.appID, "com.mivo.test") << c.device;
        EXPECT_EQ(info.appName, "Test Table");
        EXPECT_EQ(info.appVersion, "2.3.4");
        EXPECT_EQ(info.appVender, c.vender);
        EXPECT_EQ(info.os, c.os);
        EXPECT_EQ(AppInfo::isAndroid(), c.android);
        EXPECT_EQ(AppInfo::isIOS(), c.ios);
        EXPECT_EQ(&analytics().appInfo(), &info);
    }
}

TEST_F(AppInfoTest, TheDeviceIdentifierArrivesAFrameLaterAndIsLogged) {
    for (std::string device : {"tablet-ios-2x", "phone-android"}) {
        rt::BuildConfig config;
        config.deviceIdSalt = "salty";
        startPlatform(device, config);
        rt::Log::clear();
        AppInfo& info = analytics().appInfo();
        EXPECT_EQ(info.deviceId, "") << device;
        backend->step();
        std::string uuid = rt::LocalStore(rt::InstallationIdentifier::kStoreName)
                               .get(rt::InstallationIdentifier::kKey)
                               .text();
        ASSERT_TRUE(rt::InstallationIdentifier::isUuid(uuid));
        // The vendor identifier on iOS; the salted one on Android, made with the configured salt.
        std::string want = device == "phone-android" ? rt::Sha256::hex("salty" + uuid) : uuid;
        EXPECT_EQ(info.deviceId, want) << device;
        EXPECT_EQ(rt::Log::lines(), (std::vector<std::string>{"Device ID: " + want})) << device;
    }
}

TEST_F(AppInfoTest, ElsewhereNoSystemNamesAndNoIdentifierAreFetched) {
    rt::DevicePreset desktop{"custom", {1024, 768, 96, "Desktop"}};
    backend.reset();
    rt::CommandLine options;
    options.device = desktop;
    options.dataDir = dir.string();
    backend = std::make_unique<rt::HeadlessBackend>(options);
    newAnalytics();
    AppInfo& info = analytics().appInfo();
    backend->runFor(100);
    EXPECT_EQ(info.appVender, "");
    EXPECT_EQ(info.os, "");
    EXPECT_EQ(info.deviceId, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "DeviceIdentity.json"));
}

TEST_F(AppInfoTest, AnAnswerForAForgottenIdentityIsDropped) {
    analytics().appInfo();
    newAnalytics();
    backend->step();  // the first identity's answer arrives with nobody to take it
    EXPECT_TRUE(rt::Log::lines().empty());
    EXPECT_EQ(analytics().appInfo().deviceId, "");
    backend->step();
    EXPECT_FALSE(analytics().appInfo().deviceId.empty());
}
