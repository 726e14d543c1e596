// The measurement client against a real local server: the parameters of each hit, the
// client id once the device identifier has arrived, and the tracking id kept out of sight.
#include "tests/support/AnalyticsFixture.h"

using testnet::ParamSet;

namespace {

class GoogleAnalyticsTest : public AnalyticsFixture {
  protected:
    void useLocalCollector() {
        analytics().googleAnalytics.GA_URL = server.url("/collect");
        analytics().googleAnalytics.trackingId = "UA-12345678-1";
    }
    ParamSet withCommon(ParamSet params, const std::string& cid,
                        const std::string& installer = "com.platform.ios") {
        params.insert({{"v", "1"},
                       {"tid", "UA-12345678-1"},
                       {"cid", cid},
                       {"an", "Periodic Table"},
                       {"av", "0.1.0"},
                       {"aid", "com.mivo.periodictable"},
                       {"aiid", installer}});
        return params;
    }
    // Sends one hit and returns what the server received.
    testnet::Received hit(const std::function<void()>& send) {
        size_t before = server.count();
        send();
        EXPECT_TRUE(settle(before + 1));
        EXPECT_EQ(server.count(), before + 1);
        return server.received().back();
    }
};

}  // namespace

TEST_F(GoogleAnalyticsTest, TheSessionStartHitIsAScreenViewThatStartsASession) {
    useLocalCollector();
    std::string id = deviceIdArrived();
    testnet::Received got = hit([this] { analytics().googleAnalytics.sessionStart(); });
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/collect");
    EXPECT_EQ(got.userAgent, "SmartPhone");
    EXPECT_EQ(got.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got.params,
              withCommon({{"t", "screenview"}, {"cd", "Session Start"}, {"sc", "start"}}, id));

    got = hit([this] { analytics().googleAnalytics.sessionStart("Table"); });
    EXPECT_EQ(got.params, withCommon({{"t", "screenview"}, {"cd", "Table"}, {"sc", "start"}}, id));
    got = hit([this] { analytics().googleAnalytics.sessionEnd(); });
    EXPECT_EQ(got.params,
              withCommon({{"t", "screenview"}, {"cd", "Session End"}, {"sc", "end"}}, id));
}

TEST_F(GoogleAnalyticsTest, EventHitsCarryOnlyWhatIsGiven) {
    useLocalCollector();
    std::string id = deviceIdArrived();
    struct Case {
        std::string what;
        std::function<void()> send;
        ParamSet want;
    };
    std::vector<Case> cases = {
        {"no label",
         [this] { analytics().googleAnalytics.trackEvent("Home_Opened", "Coloring"); },
         {{"t", "event"}, {"ec", "Home_Opened"}, {"ea", "Coloring"}}},
        {"label",
         [this] { analytics().googleAnalytics.trackEvent("Element_Opened", "Element", "Fe"); },
         {{"t", "event"}, {"ec", "Element_Opened"}, {"ea", "Element"}, {"el", "Fe"}}},
        {"empty label is a label",
         [this] { analytics().googleAnalytics.trackEvent("C", "A", ""); },
         {{"t", "event"}, {"ec", "C"}, {"ea", "A"}, {"el", ""}}},
        {"value and screen",
         [this] { analytics().googleAnalytics.trackEvent("C", "A", "L", "42", "Table"); },
         {{"t", "event"}, {"ec", "C"}, {"ea", "A"}, {"el", "L"}, {"ev", "42"}, {"cd", "Table"}}},
        {"text that needs encoding",
         [this] { analytics().googleAnalytics.trackEvent("C & D", "a=b", "\xC3\xBC+1"); },
         {{"t", "event"}, {"ec", "C & D"}, {"ea", "a=b"}, {"el", "\xC3\xBC+1"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(hit(c.send).params, withCommon(c.want, id)) << c.what;
}

TEST_F(GoogleAnalyticsTest, OnAndroidTheInstallerIsAndroids) {
    startPlatform("tablet-android");
    useLocalCollector();
    std::string id = deviceIdArrived();
    EXPECT_EQ(hit([this] { analytics().googleAnalytics.trackEvent("C", "A", "L"); }).params,
              withCommon({{"t", "event"}, {"ec", "C"}, {"ea", "A"}, {"el", "L"}}, id,
                         "com.platform.android"));
}

// The device identifier answers a frame after first use, which is after the first session
// start in the app: the hits take it as soon as it is there, and keep it.
TEST_F(GoogleAnalyticsTest, TheClientIdIsTheDeviceIdentifierOnceItHasArrived) {
    useLocalCollector();
    testnet::Received first = hit([this] { analytics().googleAnalytics.sessionStart(); });
    std::string id = analytics().appInfo().deviceId;
    ASSERT_FALSE(id.empty());  // arrived while the hit was on its way
    EXPECT_EQ(first.params.count({"cid", ""}), 1u);
    EXPECT_EQ(hit([this] {
                  analytics().googleAnalytics.trackEvent("C", "A", "L");
              }).params.count({"cid", id}),
              1u);
    analytics().appInfo().deviceId = "another";
    EXPECT_EQ(hit([this] { analytics().googleAnalytics.sessionEnd(); }).params.count({"cid", id}),
              1u);
    EXPECT_EQ(analytics().googleAnalytics.clientId, id);
}

TEST_F(GoogleAnalyticsTest, TheApplicationValuesAreTakenOnce) {
    useLocalCollector();
    std::string id = deviceIdArrived();
    hit([this] { analytics().googleAnalytics.trackEvent("C", "A"); });
    AppInfo& info = analytics().appInfo();
    info.appID = "com.other";
    info.appName = "Other";
    info.appVersion = "9.9";
    info.appVender = "com.platform.android";
    EXPECT_EQ(hit([this] { analytics().googleAnalytics.sessionStart(); }).params,
              withCommon({{"t", "screenview"}, {"cd", "Session Start"}, {"sc", "start"}}, id));
}

TEST_F(GoogleAnalyticsTest, WithoutEndpointOrTrackingIdNothingIsSentAndTheLogSaysSoOnce) {
    for (bool noEndpoint : {true, false}) {
        newAnalytics();
        rt::Log::clear();
        useLocalCollector();
        (noEndpoint ? analytics().googleAnalytics.GA_URL : analytics().googleAnalytics.trackingId)
            .clear();
        analytics().googleAnalytics.sessionStart();
        analytics().googleAnalytics.trackEvent("C", "A", "L");
        analytics().googleAnalytics.sessionEnd();
        backend->runFor(100);
        EXPECT_EQ(server.count(), 0u);
        std::vector<std::string> said;
        for (const std::string& line : rt::Log::lines()) {
            if (line.rfind("google", 0) == 0) said.push_back(line);
        }
        EXPECT_EQ(said, (std::vector<std::string>{"google analytics: no collection endpoint or "
                                                  "tracking id configured; hits are not sent"}));
        EXPECT_EQ(record(), nlohmann::json::array());
    }
}

TEST_F(GoogleAnalyticsTest, TheTrackingIdIsMaskedInTheRecordAndTheDump) {
    useLocalCollector();
    analytics().googleAnalytics.logEnable = true;
    hit([this] { analytics().googleAnalytics.trackEvent("C", "A", "L"); });
    ASSERT_EQ(record().size(), 1u);
    EXPECT_EQ(record()[0]["service"], "google-analytics");
    EXPECT_EQ(record()[0]["method"], "POST");
    EXPECT_EQ(record()[0]["url"], server.url("/collect"));
    std::string body = record()[0]["body"];
    EXPECT_NE(body.find("tid=masked"), std::string::npos) << body;
    EXPECT_NE(body.find("ec=C"), std::string::npos) << body;
    EXPECT_EQ(everythingShown().find("UA-12345678-1"), std::string::npos);
    EXPECT_TRUE(logHas("{\"success\":true}"));  // the answer, as the log is on
}

TEST_F(GoogleAnalyticsTest, AnswersAreLoggedOnlyWhenSwitchedOn) {
    useLocalCollector();
    server.answer("/collect", 200, "collected");
    hit([this] { analytics().googleAnalytics.trackEvent("C", "A", "L"); });
    EXPECT_FALSE(logHas("collected"));
    analytics().googleAnalytics.logEnable = true;
    hit([this] { analytics().googleAnalytics.trackEvent("C", "A", "L"); });
    EXPECT_TRUE(logHas("collected"));
}
