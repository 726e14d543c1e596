// The analytics facade: the order of calls across the three services in a first and a later
// session, the user attributes and their defaults, the minutes of use with an injected
// clock, the event catalogue, and the app's start-up reporting through all three services.
#include <cmath>

#include "tests/support/AnalyticsFixture.h"
#include "tests/support/HeadlessApp.h"

using testnet::ParamSet;

namespace {

class AnalyticsEventTest : public AnalyticsFixture {
  protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        startPlatform("tablet-ios-2x", fullConfig());
    }
    void useClock() {
        analytics().clock = [this] { return nowMs; };
    }
    // The record's entries from `from` on, each shortened to service and call (or method).
    std::vector<std::string> calls(size_t from = 0) {
        std::vector<std::string> out;
        for (size_t i = from; i < record().size(); ++i) {
            const nlohmann::json& e = record()[i];
            out.push_back(e["service"].get<std::string>() + " " +
                          (e.contains("call") ? e["call"] : e["method"]).get<std::string>());
        }
        return out;
    }
    std::map<std::string, rt::StoreValue> storedAttributes() {
        return rt::LocalStore("UserAttributes").values();
    }
    void storeAttribute(const std::string& key, rt::StoreValue value) {
        auto store = rt::LocalStore::open("UserAttributes");
        store->set(key, std::move(value));
        ASSERT_TRUE(store->save());
    }
    // The event hits the server received from `from` on, as sets of their own parameters.
    std::multiset<ParamSet> eventHits(size_t from) {
        std::multiset<ParamSet> out;
        std::vector<testnet::Received> got = server.received();
        for (size_t i = from; i < got.size(); ++i) {
            ParamSet own;
            for (const auto& p : got[i].params) {
                if (p.first == "t" || p.first == "ec" || p.first == "ea" || p.first == "el" ||
                    p.first == "ev")
                    own.insert(p);
            }
            out.insert(own);
        }
        return out;
    }

    double nowMs = 1.7e12;
};

const nlohmann::json kZeroAttributes = {{"Duration", 0},
                                        {"Popup_Notification_DontShow", 0},
                                        {"Push_Notification_DontSend", 0},
                                        {"Review_Popup_DontAsk", 0}};

}  // namespace

TEST_F(AnalyticsEventTest, TheFirstSessionReachesTheThreeServicesInOrder) {
    analytics().startSession();
    ASSERT_TRUE(settle(2));
    nlohmann::json want = nlohmann::json::parse(R"([
        {"service": "flurry", "call": "setLogEnabled", "args": [false]},
        {"service": "flurry", "call": "setApiKeyIos", "args": ["set"]},
        {"service": "flurry", "call": "setApiKeyAndroid", "args": ["set"]},
        {"service": "flurry", "call": "setAppVersion", "args": ["0.1.0"]},
        {"service": "flurry", "call": "setUserId", "args": [""]},
        {"service": "flurry", "call": "startSession", "args": []},
        {"service": "flurry", "call": "enableIosCrashReporting", "args": []},
        {"service": "leanplum", "call": "setUserAttributes", "args": [{"Duration": 0, "Popup_Notification_DontShow": 0,
            "Push_Notification_DontSend": 0, "Review_Popup_DontAsk": 0}]},
        {"service": "flurry", "call": "logEvent", "args": ["App_Launched", {"AppVersion": "0.1.0"}]},
        {"service": "leanplum", "call": "enableVerboseLoggingInDevelopment", "args": []},
        {"service": "leanplum", "call": "setProductionKeys", "args": ["set", "set"]},
        {"service": "leanplum", "call": "start", "args": [""]},
        {"service": "leanplum", "call": "track", "args": ["App_Launched", {"AppVersion": "0.1.0"}]}
    ])");
    ASSERT_EQ(record().size(), want.size() + 2) << record().dump(2);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(record()[i], want[i]) << i;
    for (size_t i = want.size(); i < record().size(); ++i) {
        EXPECT_EQ(record()[i]["service"], "google-analytics");
        EXPECT_EQ(record()[i]["url"], server.url("/collect"));
    }
    // The session start leaves first, then the launch event; both with the configured id and,
    // the device identifier not having arrived yet, an empty client id.
    EXPECT_NE(record()[want.size()]["body"].get<std::string>().find("sc=start"), std::string::npos);
    EXPECT_NE(record()[want.size() + 1]["body"].get<std::string>().find("ec=App_Launched"),
              std::string::npos);
    ParamSet common = {{"v", "1"},
                       {"tid", "UA-12345678-1"},
                       {"cid", ""},
                       {"an", "Periodic Table"},
                       {"av", "0.1.0"},
                       {"aid", "com.mivo.periodictable"},
                       {"aiid", "com.platform.ios"}};
    ParamSet start = common, launched = common;
    start.insert({{"t", "screenview"}, {"cd", "Session Start"}, {"sc", "start"}});
    launched.insert(
        {{"t", "event"}, {"ec", "App_Launched"}, {"ea", "App Version"}, {"el", "0.1.0"}});
    std::vector<testnet::Received> got = server.received();
    EXPECT_EQ((std::multiset<ParamSet>{got[0].params, got[1].params}),
              (std::multiset<ParamSet>{start, launched}));
    EXPECT_TRUE(analytics().isSessionStarted);
}

TEST_F(AnalyticsEventTest, ALaterSessionTakesTheShorterPath) {
    analytics().startSession();
    ASSERT_TRUE(settle(2));
    std::string id = analytics().appInfo().deviceId;
    ASSERT_FALSE(id.empty());
    size_t from = record().size();
    analytics().stopSession();
    analytics().startSession();
    backend->runFor(100);
    EXPECT_EQ(calls(from), (std::vector<std::string>{
                               "flurry stopSession", "flurry setLogEnabled", "flurry setApiKeyIos",
                               "flurry setApiKeyAndroid", "flurry setAppVersion",
                               "flurry setUserId", "flurry startSession",
                               "flurry enableIosCrashReporting", "leanplum setUserAttributes"}));
    EXPECT_EQ(record()[from + 5]["args"],
              nlohmann::json::array({id}));  // the identifier has arrived by now
    EXPECT_EQ(record().back()["args"][0], kZeroAttributes);
    EXPECT_EQ(server.count(), 2u);  // no second launch event, no new measurement session
}

TEST_F(AnalyticsEventTest, TheFirstEverStartStoresTheFourAttributesAtZero) {
    EXPECT_FALSE(std::filesystem::exists(dir / "UserAttributes.json"));
    analytics().startSession();
    std::map<std::string, rt::StoreValue> zero;
    for (auto it = kZeroAttributes.begin(); it != kZeroAttributes.end(); ++it) zero[it.key()] = 0;
    EXPECT_EQ(storedAttributes(), zero);
    EXPECT_EQ(record()[7]["args"][0], kZeroAttributes);
}

TEST_F(AnalyticsEventTest, StoredValuesThatAreNotNumbersAreSetBackToZero) {
    storeAttribute("Duration", "twelve");
    storeAttribute("Review_Popup_DontAsk", rt::StoreValue::List{1});
    storeAttribute("Push_Notification_DontSend", 1);
    analytics().startSession();
    EXPECT_EQ(storedAttributes(),
              (std::map<std::string, rt::StoreValue>{{"Duration", 0},
                                                     {"Popup_Notification_DontShow", 0},
                                                     {"Push_Notification_DontSend", 1},
                                                     {"Review_Popup_DontAsk", 0}}));
    nlohmann::json sent = kZeroAttributes;
    sent["Push_Notification_DontSend"] = 1;
    EXPECT_EQ(record()[7]["args"][0], sent);
}

TEST_F(AnalyticsEventTest, AStretchOfUseAddsItsWholeMinutesBeyondTheFirst) {
    useClock();
    struct Case {
        double stretchMs, stored, want;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{60000, 0, 0}, Case{60999, 0, 0}, Case{61000, 0, 1},
                          Case{119999, 0, 1}, Case{120000, 0, 2}, Case{150000, 0, 2},
                          Case{180000, 10, 13}, Case{3600000, 2, 62}, Case{-120000, 4, 4}}) {
        newAnalytics();
        useClock();
        storeAttribute("Duration", c.stored);
        analytics().startSession();
        nowMs += c.stretchMs;
        EXPECT_EQ(analytics().getDuration(), c.want) << c.stretchMs << " ms after " << c.stored;
        analytics().stopSession();
        EXPECT_EQ(storedAttributes()["Duration"], rt::StoreValue(c.want)) << c.stretchMs;
    }
}

TEST_F(AnalyticsEventTest, EachStretchDropsItsLeftOverSeconds) {
    useClock();
    for (int i = 0; i < 3; ++i) {
        analytics().startSession();
        nowMs += 110000;  // a minute and fifty seconds: one minute counted each time
        analytics().stopSession();
    }
    EXPECT_EQ(storedAttributes()["Duration"], rt::StoreValue(3));
}

TEST_F(AnalyticsEventTest, ADurationThatIsNotANumberCountsAsNothing) {
    useClock();
    analytics().startSession();
    storeAttribute("Duration", "garbled");
    newAnalytics();  // a new app reads the garbled store
    useClock();
    auto before = storedAttributes();
    EXPECT_EQ(analytics().getDuration(), 0);
    EXPECT_EQ(storedAttributes(), before);  // nothing is stored by asking
}

TEST_F(AnalyticsEventTest, NothingIsCountedOutsideASession) {
    useClock();
    storeAttribute("Duration", 7);
    nowMs += 600000;
    EXPECT_EQ(analytics().getDuration(), 7);  // no session has started yet
    analytics().startSession();
    nowMs += 300000;
    analytics().stopSession();
    nowMs += 120000;
    analytics().stopSession();  // a second deactivation must not count the stretch again
    EXPECT_EQ(storedAttributes()["Duration"], rt::StoreValue(12));
    EXPECT_EQ(analytics().getDuration(), 12);
}

TEST_F(AnalyticsEventTest, EveryEventGoesToFlurryLeanplumAndTheMeasurementClient) {
    useClock();
    storeAttribute("Duration", 10);
    analytics().startSession();
    ASSERT_TRUE(settle(2));
    nowMs += 3 * 60000 + 5000;  // three minutes into the first stretch, ten stored
    struct Case {
        std::string what;
        std::function<void()> report;
        std::string event;
        nlohmann::json params;
        std::vector<std::pair<std::string, std::string>> hits;  // (action, label)
    };
    nlohmann::json thirteen = {{"Duration", 13}};
    std::vector<std::pair<std::string, std::string>> durationHit = {{"Duration", "13"}};
    std::vector<Case> cases = {
        {"home",
         [this] { analytics().homeOpened("melting", "kelvin"); },
         "Home_Opened",
         {{"Coloring", "melting"}, {"Temperature", "kelvin"}},
         {{"Coloring", "melting"}, {"Temperature", "kelvin"}}},
        {"info", [this] { analytics().infoOpened(); }, "Info_Opened", thirteen, durationHit},
        {"more apps", [this] { analytics().infoLinkMivoApps(); }, "Info_Link_MivoApps", thirteen,
         durationHit},
        {"about the maker", [this] { analytics().infoLinkAboutMivo(); }, "Info_Link_AboutMivo",
         thirteen, durationHit},
        {"help", [this] { analytics().helpOpened(); }, "Help_Opened", thirteen, durationHit},
        {"settings", [this] { analytics().settingsOpened(); }, "Settings_Opened", thirteen,
         durationHit},
        {"share",
         [this] { analytics().infoLinkShared("Twitter"); },
         "Info_Link_Share",
         {{"ShareType", "Twitter"}},
         {{"Share Type", "Twitter"}}},
        {"element",
         [this] { analytics().trackElement("Fe", "Iron"); },
         "Element_Opened",
         {{"Element", "Fe"}},
         {{"Element", "Fe"}}},
    };
    for (const Case& c : cases) {
        size_t from = record().size(), hitsFrom = server.count();
        c.report();
        ASSERT_TRUE(settle(hitsFrom + c.hits.size())) << c.what;
        std::vector<std::string> want = {"flurry logEvent", "leanplum track"};
        for (size_t i = 0; i < c.hits.size(); ++i) want.push_back("google-analytics POST");
        EXPECT_EQ(calls(from), want) << c.what;
        EXPECT_EQ(record()[from]["args"], nlohmann::json::array({c.event, c.params})) << c.what;
        EXPECT_EQ(record()[from + 1]["args"], nlohmann::json::array({c.event, c.params})) << c.what;
        std::multiset<ParamSet> hits;
        for (const auto& [action, label] : c.hits)
            hits.insert({{"t", "event"}, {"ec", c.event}, {"ea", action}, {"el", label}});
        EXPECT_EQ(eventHits(hitsFrom), hits) << c.what;
    }
    EXPECT_EQ(storedAttributes()["Duration"], rt::StoreValue(10));  // reporting stores nothing
}

TEST_F(AnalyticsEventTest, HomeOpenedSendsTheColoringHitBeforeTheTemperatureHit) {
    analytics().startSession();
    ASSERT_TRUE(settle(2));
    size_t from = record().size();
    analytics().homeOpened("classification", "celsius");
    ASSERT_TRUE(settle(4));
    ASSERT_EQ(record().size(), from + 4);
    EXPECT_NE(record()[from + 2]["body"].get<std::string>().find("ea=Coloring&el=classification"),
              std::string::npos);
    EXPECT_NE(record()[from + 3]["body"].get<std::string>().find("ea=Temperature&el=celsius"),
              std::string::npos);
}

TEST_F(AnalyticsEventTest, WithNothingConfiguredTheExtensionsStillHearAndNothingIsSent) {
    startPlatform("tablet-ios-2x");
    analytics().startSession();
    analytics().infoOpened();
    analytics().homeOpened("classification", "celsius");
    backend->runFor(100);
    EXPECT_EQ(server.count(), 0u);
    EXPECT_EQ(record()[1]["args"], nlohmann::json::array({"empty"}));
    EXPECT_EQ(record()[10]["args"], nlohmann::json::array({"empty", "empty"}));
    int said = 0;
    for (const std::string& line : rt::Log::lines())
        said += line.rfind("google analytics:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(said, 1);
    for (const nlohmann::json& entry : record())
        EXPECT_TRUE(entry.contains("call")) << entry.dump();
}

TEST_F(AnalyticsEventTest, TheDefaultTrackingIdServesOnlyUntilTheFirstSessionStart) {
    analytics().setAnalyticsId();
    EXPECT_EQ(analytics().googleAnalytics.trackingId, "UA-00000000-0");
    EXPECT_EQ(analytics().googleAnalytics.GA_URL, server.url("/collect"));
    EXPECT_EQ(analytics().leanPlum.LeanPlumURL, "https://leanplum.invalid/api");
    EXPECT_EQ(analytics().leanPlum.appId, "app_SECRET");
    EXPECT_EQ(analytics().leanPlum.clientKeyProduction, "prod_SECRET");
    analytics().startSession();
    analytics().stopSession();
    analytics().startSession();
    EXPECT_EQ(analytics().googleAnalytics.trackingId, "UA-12345678-1");
}

TEST_F(AnalyticsEventTest, NoKeyOrIdEverShows) {
    analytics().startSession();
    analytics().trackElement("Fe", "Iron");
    analytics().stopSession();
    ASSERT_TRUE(settle(3));
    std::string shown = everythingShown();
    for (std::string secret : {"SECRET", "UA-12345678-1", "UA-00000000-0", "salty"}) {
        EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
    }
}

// The whole app against the local collector: the launch activation opens the one
// measurement session, the end of the first slide reports the home screen again, a later
// activation only the home screen; and the dump lists every call and hit in order.
TEST(AnalyticsInTheApp, TheStartUpReportsThroughEveryService) {
    testnet::RecordingServer server;
    testapp::HeadlessApp app;
    rt::BuildConfig config;
    config.flurryApiKey = "FLURRYSECRETKEY00000";
    config.leanplumAppId = "app_SECRET";
    config.leanplumClientKey = "prod_SECRET";
    config.googleTrackingId = "UA-12345678-1";
    config.measurementHost = server.host();
    app.backend().platform().setBuildConfig(config);
    auto settle = [&](size_t hits) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server.count() < hits || app.state().analytics.googleAnalytics.inFlight() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            app.backend().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    app.start();
    app.backend().runFor(1000);
    ASSERT_TRUE(settle(6));
    app.backend().platform().deactivate();
    app.backend().platform().activate();
    ASSERT_TRUE(settle(8));
    std::string id = app.state().analytics.appInfo().deviceId;
    ASSERT_FALSE(id.empty());

    // The launch activation's hits leave before the device identifier has arrived; the later
    // ones carry it.
    auto hit = [](const std::string& cid, ParamSet own) {
        own.insert({{"v", "1"},
                    {"tid", "UA-12345678-1"},
                    {"cid", cid},
                    {"an", "Periodic Table"},
                    {"av", "2.4.1"},
                    {"aid", "com.mivo.periodictable"},
                    {"aiid", "com.platform.ios"}});
        return own;
    };
    auto home = [&](const std::string& cid, const std::string& action, const std::string& label) {
        return hit(cid, {{"t", "event"}, {"ec", "Home_Opened"}, {"ea", action}, {"el", label}});
    };
    std::multiset<ParamSet> want = {
        hit("", {{"t", "screenview"}, {"cd", "Session Start"}, {"sc", "start"}}),
        hit("", {{"t", "event"}, {"ec", "App_Launched"}, {"ea", "App Version"}, {"el", "2.4.1"}}),
        home("", "Coloring", "classification"),
        home("", "Temperature", "celsius"),
    };
    for (int i = 0; i < 2; ++i) {  // the end of the slide, and the later activation
        want.insert(home(id, "Coloring", "classification"));
        want.insert(home(id, "Temperature", "celsius"));
    }
    std::multiset<ParamSet> seen;
    for (const testnet::Received& r : server.received()) {
        EXPECT_EQ(r.path, "/collect");
        seen.insert(r.params);
    }
    EXPECT_EQ(seen, want);

    nlohmann::json dump = app.backend().dump();
    std::vector<std::string> steps;
    for (const nlohmann::json& e : dump["analytics"]) {
        std::string step = e["service"].get<std::string>() + " ";
        if (e.contains("method")) {  // a hit: its type, from the form body
            std::string body = e["body"].get<std::string>() + "&";
            size_t type = body.find("&t=") + 3;
            step += body.substr(type, body.find('&', type) - type);
        } else {
            step += e["call"].get<std::string>();
            if (e["call"] == "logEvent" || e["call"] == "track")
                step += " " + e["args"][0].get<std::string>();
        }
        steps.push_back(step);
    }
    const std::vector<std::string> session = {
        "flurry setLogEnabled",           "flurry setApiKeyIos",       "flurry setApiKeyAndroid",
        "flurry setAppVersion",           "flurry setUserId",          "flurry startSession",
        "flurry enableIosCrashReporting", "leanplum setUserAttributes"};
    const std::vector<std::string> homeOpened = {
        "flurry logEvent Home_Opened", "leanplum track Home_Opened", "google-analytics event",
        "google-analytics event"};
    std::vector<std::string> wantSteps = session;
    for (std::string s :
         {"flurry logEvent App_Launched", "leanplum enableVerboseLoggingInDevelopment",
          "leanplum setProductionKeys", "leanplum start", "leanplum track App_Launched",
          "google-analytics screenview", "google-analytics event"})
        wantSteps.push_back(s);
    wantSteps.insert(wantSteps.end(), homeOpened.begin(),
                     homeOpened.end());                                 // the launch activation
    wantSteps.insert(wantSteps.end(), session.begin(), session.end());  // the table screen made
    wantSteps.insert(wantSteps.end(), homeOpened.begin(),
                     homeOpened.end());  // the end of the slide
    wantSteps.push_back("flurry stopSession");
    wantSteps.insert(wantSteps.end(), session.begin(), session.end());
    wantSteps.insert(wantSteps.end(), homeOpened.begin(), homeOpened.end());
    EXPECT_EQ(steps, wantSteps);
    std::string shown = dump.dump();
    for (std::string secret : {"SECRET", "UA-12345678-1"})
        EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
}
