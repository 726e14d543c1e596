// The Leanplum REST client against a real local server: the parameters of every request,
// the "MyApp" record of acknowledged attributes, failures that change nothing, and the keys
// kept out of the log and the dump.
#include <functional>

#include "analytics/LPVariable.h"
#include "tests/support/AnalyticsFixture.h"

using testnet::ParamSet;

namespace {

class LeanPlumTest : public AnalyticsFixture {
  protected:
    ParamSet withCommon(ParamSet params) {
        params.insert({{"appId", "app_SECRET"},
                       {"clientKey", "prod_SECRET"},
                       {"apiVersion", "1.0.6"},
                       {"versionName", "0.1.0"}});
        return params;
    }
    // The stored "MyApp" as a new process would read it from its file.
    std::map<std::string, rt::StoreValue> storedMyApp() {
        return rt::LocalStore(LeanPlum::kStoreName).values();
    }
};

}  // namespace

TEST_F(LeanPlumTest, EachOperationSendsItsParametersWithTheCommonOnes) {
    useLocalLeanplum();
    std::string device = deviceIdArrived();
    ASSERT_FALSE(device.empty());
    analytics().leanPlum.userId = "user-7";
    struct Case {
        std::string what;
        std::function<void()> send;
        ParamSet want;
    };
    std::vector<Case> cases = {
        {"iOS token",
         [this] { analytics().leanPlum.setDeviceAttribute("tok", 1); },
         {{"action", "setDeviceAttributes"}, {"deviceId", device}, {"iosPushToken", "tok"}}},
        {"Android token",
         [this] { analytics().leanPlum.setDeviceAttribute("tok", 2); },
         {{"action", "setDeviceAttributes"}, {"deviceId", device}, {"gcmRegistrationId", "tok"}}},
        {"unknown device type",
         [this] { analytics().leanPlum.setDeviceAttribute("tok", 3); },
         {{"action", "setDeviceAttributes"}, {"deviceId", device}}},
        {"session end",
         [this] { analytics().leanPlum.sessionEnd(); },
         {{"action", "stop"}, {"userId", "user-7"}}},
        {"user attribute",
         [this] { analytics().leanPlum.setUserAttribute("Duration", 13); },
         {{"action", "setUserAttributes"},
          {"userId", "user-7"},
          {"userAttributes", "{\"Duration\":13}"}}},
        {"bare event",
         [this] { analytics().leanPlum.trackEvent("Opened"); },
         {{"action", "track"}, {"userId", "user-7"}, {"event", "Opened"}}},
        {"value 0, empty currency",
         [this] { analytics().leanPlum.trackEvent("Bought", 0, ""); },
         {{"action", "track"}, {"userId", "user-7"}, {"event", "Bought"}}},
        {"negative value",
         [this] { analytics().leanPlum.trackEvent("Bought", -2); },
         {{"action", "track"}, {"userId", "user-7"}, {"event", "Bought"}}},
        {"everything given",
         [this] {
             analytics().leanPlum.trackEvent("Bought", 2.5, "EUR", "a note",
                                             nlohmann::json{{"n", 1}, {"s", "a&b"}}, "m-1", true);
         },
         {{"action", "track"},
          {"userId", "user-7"},
          {"event", "Bought"},
          {"value", "2.5"},
          {"currencyCode", "EUR"},
          {"info", "a note"},
          {"params", "{\"n\":1,\"s\":\"a&b\"}"},
          {"messageId", "m-1"},
          {"allowOffline", "true"}}},
        {"empty info and message id are given",
         [this] { analytics().leanPlum.trackEvent("E", 1, "", "", std::nullopt, ""); },
         {{"action", "track"},
          {"userId", "user-7"},
          {"event", "E"},
          {"value", "1"},
          {"info", ""},
          {"messageId", ""}}},
    };
    for (const Case& c : cases) {
        size_t before = server.count();
        c.send();
        ASSERT_TRUE(settle(before + 1)) << c.what;
        ASSERT_EQ(server.count(), before + 1) << c.what;
        testnet::Received got = server.received().back();
        EXPECT_EQ(got.method, "GET") << c.what;
        EXPECT_EQ(got.path, "/api") << c.what;
        EXPECT_EQ(got.params, withCommon(c.want)) << c.what;
    }
}

TEST_F(LeanPlumTest, RequestsBeforeAnySessionStartCarryAnEmptyUserId) {
    useLocalLeanplum();
    analytics().leanPlum.sessionEnd();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server.received()[0].params, withCommon({{"action", "stop"}, {"userId", ""}}));
}

TEST_F(LeanPlumTest, AFirstSessionStartSendsStartThenAllFourAttributesAtZeroAndRecordsThem) {
    for (std::string device : {"tablet-ios-2x", "phone-android"}) {
        startPlatform(device);
        std::filesystem::remove(dir / "MyApp.json");
        size_t before = server.count();
        useLocalLeanplum();
        std::string id = deviceIdArrived();
        analytics().leanPlum.sessionStart();
        ASSERT_TRUE(settle(before + 5)) << device;
        std::vector<testnet::Received> got = server.received();
        ASSERT_EQ(got.size(), before + 5) << device;
        std::string os = device == "phone-android" ? "android" : "ios";
        std::vector<std::string> keys = {"Duration", "Popup_Notification_DontShow",
                                         "Push_Notification_DontSend", "Review_Popup_DontAsk"};
        // They arrive in any order (they are in flight together), so the server's view is a set...
        std::multiset<ParamSet> want = {withCommon({{"systemName", os},
                                                    {"country", "(detect)"},
                                                    {"region", "(detect)"},
                                                    {"city", "(detect)"},
                                                    {"location", "(detect)"},
                                                    {"action", "start"},
                                                    {"userId", id}})};
        for (const std::string& k : keys) {
            want.insert(withCommon({{"action", "setUserAttributes"},
                                    {"userId", id},
                                    {"userAttributes", "{\"" + k + "\":0}"}}));
        }
        std::multiset<ParamSet> seen;
        for (size_t i = before; i < got.size(); ++i) seen.insert(got[i].params);
        EXPECT_EQ(seen, want) << device;
        // ...and the order they left in is the record's.
        std::vector<std::string> sent;
        for (const nlohmann::json& entry : record()) sent.push_back(entry["url"]);
        ASSERT_EQ(sent.size(), 5u);
        EXPECT_NE(sent[0].find("action=start"), std::string::npos) << sent[0];
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string attribute = rt::HttpClient::percentEncode("{\"" + keys[i] + "\":0}");
            EXPECT_NE(sent[1 + i].find("userAttributes=" + attribute), std::string::npos)
                << sent[1 + i];
        }
        std::map<std::string, rt::StoreValue> stored;
        for (const std::string& k : keys) stored[k] = 0;
        EXPECT_EQ(storedMyApp(), stored) << device;
    }
}

TEST_F(LeanPlumTest, AGivenUserIdIsRememberedForLaterRequests) {
    useLocalLeanplum();
    deviceIdArrived();
    analytics().leanPlum.sessionStart("given-user");
    analytics().leanPlum.trackEvent("E");
    ASSERT_TRUE(settle(6));
    for (const testnet::Received& r : server.received()) {
        EXPECT_EQ(r.params.count({"userId", "given-user"}), 1u);
    }
}

TEST_F(LeanPlumTest, ALaterSessionStartSendsOnlyTheRunningDuration) {
    auto myApp = rt::LocalStore::open(LeanPlum::kStoreName);
    for (const char* key : LPVariable::ALL) myApp->set(key, 0);
    myApp->set(LPVariable::DURATION, 4);
    ASSERT_TRUE(myApp->save());
    auto attributes = rt::LocalStore::open("UserAttributes");
    attributes->set("Duration", 10);
    ASSERT_TRUE(attributes->save());
    double t = 1.0e12;
    analytics().clock = [&t] { return t; };
    analytics().startDate = t;
    t += 150000;  // two and a half minutes into the stretch

    useLocalLeanplum();
    std::string id = deviceIdArrived();
    analytics().leanPlum.sessionStart();
    ASSERT_TRUE(settle(2));
    std::vector<testnet::Received> got = server.received();
    ASSERT_EQ(got.size(), 2u);
    std::multiset<ParamSet> seen = {got[0].params, got[1].params};
    std::multiset<ParamSet> want = {withCommon({{"systemName", "ios"},
                                                {"country", "(detect)"},
                                                {"region", "(detect)"},
                                                {"city", "(detect)"},
                                                {"location", "(detect)"},
                                                {"action", "start"},
                                                {"userId", id}}),
                                    withCommon({{"action", "setUserAttributes"},
                                                {"userId", id},
                                                {"userAttributes", "{\"Duration\":12}"}})};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(storedMyApp()["Duration"], rt::StoreValue(12));
}

TEST_F(LeanPlumTest, AFailedSetUserAttributesLeavesMyAppAsItWas) {
    testnet::DeadPort dead;
    server.answer("/broken/api", 500, "broken");
    struct Case {
        std::string what, url;
    };
    for (const Case& c :
         {Case{"500 answer", server.url("/broken/api")},
          Case{"refused connection", "http://127.0.0.1:" + std::to_string(dead.port()) + "/api"}}) {
        rt::Log::clear();
        auto myApp = rt::LocalStore::open(LeanPlum::kStoreName);
        myApp->clear();
        myApp->set("Duration", 5);
        ASSERT_TRUE(myApp->save());
        std::string before = testfiles::readBytes(dir / "MyApp.json");
        newAnalytics();
        useLocalLeanplum();
        analytics().leanPlum.LeanPlumURL = c.url;
        analytics().leanPlum.setUserAttribute("Duration", 9);
        analytics().leanPlum.setUserAttribute("Review_Popup_DontAsk", 0);
        ASSERT_TRUE(until([this] { return analytics().leanPlum.inFlight() == 0; })) << c.what;
        EXPECT_EQ(testfiles::readBytes(dir / "MyApp.json"), before) << c.what;
        EXPECT_EQ(storedMyApp(), (std::map<std::string, rt::StoreValue>{{"Duration", 5}}))
            << c.what;
        // Only the log hears of it: the failure without the query, and an answer's body.
        size_t failures = 0;
        for (const std::string& line : rt::Log::lines()) {
            failures += line.rfind("http: GET 127.0.0.1:", 0) == 0 &&
                        line.find("/api failed: ") != std::string::npos;
        }
        EXPECT_EQ(failures, 2u) << c.what;
        EXPECT_EQ(logHas("broken"), c.what == "500 answer");
        EXPECT_EQ(everythingShown().find("SECRET"), std::string::npos) << c.what;
    }
}

TEST_F(LeanPlumTest, OnlyTheFourAttributeKeysAreRecorded) {
    useLocalLeanplum();
    analytics().leanPlum.setUserAttribute("Favourite_Element", 26);
    analytics().leanPlum.setUserAttribute("Push_Notification_DontSend", 1);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(storedMyApp(),
              (std::map<std::string, rt::StoreValue>{{"Push_Notification_DontSend", 1}}));
}

TEST_F(LeanPlumTest, WithoutEndpointOrKeysNothingIsSentAndTheLogSaysSoOnce) {
    struct Case {
        std::string what;
        std::function<void()> unset;
    };
    for (const Case& c :
         {Case{"no endpoint", [this] { analytics().leanPlum.LeanPlumURL.clear(); }},
          Case{"no application id", [this] { analytics().leanPlum.appId.clear(); }},
          Case{"no client key", [this] { analytics().leanPlum.clientKeyProduction.clear(); }}}) {
        newAnalytics();
        rt::Log::clear();
        useLocalLeanplum();
        c.unset();
        analytics().leanPlum.sessionStart("u");
        analytics().leanPlum.setDeviceAttribute("tok", 2);
        analytics().leanPlum.trackEvent("E");
        backend->runFor(100);
        EXPECT_EQ(server.count(), 0u) << c.what;
        std::vector<std::string> said;
        for (const std::string& line : rt::Log::lines()) {
            if (line.rfind("leanplum", 0) == 0) said.push_back(line);
        }
        EXPECT_EQ(said, (std::vector<std::string>{
                            "leanplum: no API endpoint or keys configured; requests are not sent"}))
            << c.what;
        EXPECT_EQ(record(), nlohmann::json::array()) << c.what;
    }
}

TEST_F(LeanPlumTest, KeysNeverReachTheLogOrTheDump) {
    useLocalLeanplum();
    analytics().leanPlum.logEnable = true;
    analytics().leanPlum.sessionStart("u");
    analytics().leanPlum.trackEvent("E", 0, "", std::nullopt, nlohmann::json{{"k", "v"}});
    ASSERT_TRUE(settle(6));
    EXPECT_EQ(everythingShown().find("SECRET"), std::string::npos);
    EXPECT_TRUE(logHas("{\"k\":\"v\"}"));  // the event's parameters, on their own line
    ASSERT_EQ(record().size(), 6u);
    for (const nlohmann::json& entry : record()) {
        EXPECT_EQ(entry["service"], "leanplum-api");
        EXPECT_EQ(entry["method"], "GET");
        std::string url = entry["url"];
        EXPECT_NE(url.find("appId=masked"), std::string::npos) << url;
        EXPECT_NE(url.find("clientKey=masked"), std::string::npos) << url;
    }
    EXPECT_TRUE(
        logHas("leanplum: "
               "{\"action\":\"track\",\"apiVersion\":\"1.0.6\",\"event\":\"E\",\"params\":\"{"
               "\\\"k\\\":\\\"v\\\"}\","
               "\"userId\":\"u\",\"versionName\":\"0.1.0\"}"));
}

TEST_F(LeanPlumTest, TheDebugLinesAppearWhenSwitchedOnAndOnlyThen) {
    for (bool on : {true, false}) {
        newAnalytics();
        std::filesystem::remove(dir / "MyApp.json");
        rt::Log::clear();
        useLocalLeanplum();
        analytics().leanPlum.logEnable = on;
        size_t before = server.count();
        analytics().leanPlum.setDeviceAttribute("<ab cd>", 1);
        analytics().leanPlum.setUserAttribute("Duration", 3);
        ASSERT_TRUE(settle(before + 2));
        std::vector<std::string> optional = {
            "in setdeviceattributes leanplum device token:<ab cd>  device type: 1",
            "set user attribute: {\"Duration\":3}",
            "Duration : 3",
            "in Shared object  Duration:",
        };
        for (const std::string& line : optional) EXPECT_EQ(logHas(line), on) << line;
        EXPECT_TRUE(logHas("{\"success\":true}"));  // the attribute's answer, always
        analytics().leanPlum.sessionStart("u");
        ASSERT_TRUE(settle(before + 2 + 5));  // start, and all four attributes
        for (std::string line :
             {"in setUserDefaults  Duration:3", "in setUserDefaults  Popup_Notification_DontShow:",
              "in setUserDefaults  Push_Notification_DontSend:",
              "in setUserDefaults  Review_Popup_DontAsk:"}) {
            EXPECT_EQ(logHas(line), on) << line;
        }
    }
}
