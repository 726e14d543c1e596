// The root's push handling in the whole app on the headless backend: the registration on
// each system, the device token forwarded to the Leanplum client (cleaned on iOS), and
// notifications shown in a "Message" alert over the table screen with the badge cleared,
// whatever the payload holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/LeanPlum.h"
#include "app/DocClass.h"
#include "app/PushPayload.h"
#include "popups/App_Alert.h"
#include "popups/ControllerPopUps.h"
#include "runtime/startup/BuildConfig.h"
#include "state/ModelDevice.h"
#include "table/View_Open.h"
#include "tests/support/HeadlessApp.h"
#include "ui/UILabel.h"

namespace {

using nlohmann::json;

// The app started and settled: the table screen is the current view (its pop-up controller
// is the one alerts open through) and the first-run instructions are open on it.
class PushApp {
  public:
    explicit PushApp(const std::string& preset) : app(preset) {
        rt::BuildConfig config;
        config.pushSenderId = "123456789012";
        app.backend().platform().setBuildConfig(config);
        app.start();
        app.state().analytics.leanPlum.logEnable = true;
        app.backend().runFor(2000);
        screen = app.state().tableScreen;
    }

    rt::HeadlessPushNotifications& push() { return app.backend().platform().pushNotifications(); }
    void deliver(rt::EventKind type, const std::string& text) {
        rt::Event e(type);
        e.text = text;
        push().dispatchEvent(e);
    }
    json windows() { return screen->controllerPopUps->dumpState()["windows"]; }
    App_Alert* alert() { return dynamic_cast<App_Alert*>(screen->controllerPopUps->boxUp.get()); }

    testapp::HeadlessApp app;
    View_Open* screen = nullptr;
};

TEST(DocClassPush, registersOnEachSystemAndForwardsTheToken) {
    struct Case {
        const char* preset;
        const char* registration;
        const char* token;
        const char* forwarded;
        int kind;
    };
    for (const Case& c :
         {Case{"phone-android", "sender", " <ab cd>\n", " <ab cd>\\x0A", 2},  // the log escapes
          Case{"tablet-ios-2x", "styles", "<1a2b 3c4d\r\n 5e6f>", "1a2b3c4d5e6f", 1},
          Case{"phone-ios-2x", "styles", "", "", 1}}) {
        SCOPED_TRACE(c.preset);
        PushApp t(c.preset);
        json registration = t.push().dump();
        EXPECT_EQ(registration["registration"], c.registration);
        if (std::string(c.registration) == "styles") {
            EXPECT_EQ(registration["styles"], json::array({"alert", "badge", "sound"}));
        }
        t.deliver(rt::PushNotifications::TOKEN, c.token);
        const std::string line = std::string("in setdeviceattributes leanplum device token:") +
                                 c.forwarded + "  device type: " + std::to_string(c.kind);
        EXPECT_EQ(t.app.logCount(line), 1u) << line;
        EXPECT_EQ(t.windows(), json::array({"App_Instructions"}));
    }
}

TEST(DocClassPush, aNotificationOpensAMessageAlertOverWhateverIsOpenAndClearsTheBadge) {
    for (rt::EventKind type : {rt::PushNotifications::RECEIVED_IN_FOREGROUND,
                               rt::PushNotifications::RECEIVED_IN_BACKGROUND}) {
        SCOPED_TRACE(rt::eventName(type));
        PushApp t("phone-ios-2x");
        t.push().setBadgeNumber(3);
        t.deliver(type, R"({"aps": {"alert": "New elements named", "badge": 3}, "other": 1})");
        EXPECT_EQ(t.windows(), json::array({"App_Instructions", "App_Alert"}));
        ASSERT_TRUE(t.alert());
        EXPECT_EQ(t.alert()->labelTitle->labelMain().htmlText(), "Message");
        EXPECT_EQ(t.alert()->labelMessage->labelMain().text(), "New elements named");
        EXPECT_EQ(t.push().badgeNumber(), 0);
    }
}

// Text from outside is escaped on its way to the HTML label: its markup shows as written and
// never styles the label nor breaks its line.
TEST(DocClassPush, markupInANotificationIsShownAsText) {
    PushApp t("tablet-ios-2x");
    const std::string text = "<B>bold</B> & <BR>broken &amp; <I>it</I>";
    t.deliver(rt::PushNotifications::RECEIVED_IN_FOREGROUND,
              json({{"aps", {{"alert", text}}}}).dump());
    ASSERT_TRUE(t.alert());
    const rt::TextField& label = t.alert()->labelMessage->labelMain();
    EXPECT_EQ(label.text(), text);
    EXPECT_EQ(label.htmlText(),
              "&lt;B&gt;bold&lt;/B&gt; &amp; &lt;BR&gt;broken &amp;amp; &lt;I&gt;it&lt;/I&gt;");
    EXPECT_EQ(label.text().find('\n'), std::string::npos);
    if (const char* shots = std::getenv("PT_SHOT_DIR")) {
        t.app.backend().runFor(500);
        std::string reason;
        EXPECT_TRUE(t.app.backend().screenshot(
            std::string(shots) + "/push_markup_tablet-ios-2x.png", &reason))
            << reason;
    }
}

TEST(DocClassPush, payloadsWithoutAnAlertTextShowNothingAndStillClearTheBadge) {
    PushApp t("phone-ios-2x");
    for (const char* payload :
         {"", "not json", "[1, 2]", "{}", R"({"aps": "text"})", R"({"aps": {}})",
          R"({"aps": {"alert": ""}})", R"({"aps": {"alert": 7}})",
          R"({"aps": {"alert": {"body": "x"}}})", R"({"alert": "top level"})"}) {
        SCOPED_TRACE(payload);
        t.push().setBadgeNumber(5);
        t.deliver(rt::PushNotifications::RECEIVED_IN_FOREGROUND, payload);
        EXPECT_EQ(t.windows(), json::array({"App_Instructions"}));
        EXPECT_EQ(t.push().badgeNumber(), 0);
    }
}

TEST(DocClassPush, theNotificationThatStartedTheAppIsOnlyLogged) {
    PushApp t("phone-ios-2x");
    t.deliver(rt::PushNotifications::STARTED_THE_APP, R"({"aps": {"alert": "hello"}})");
    EXPECT_EQ(t.windows(), json::array({"App_Instructions"}));
    EXPECT_EQ(t.app.logCount("push: the app was started by a notification"), 1u);
}

TEST(DocClassPush, anAlertBeforeTheTableScreenExistsIsDropped) {
    testapp::HeadlessApp app("phone-ios-2x");
    app.start();
    ASSERT_EQ(app.state().popUps, nullptr);
    rt::Event e(rt::PushNotifications::RECEIVED_IN_FOREGROUND);
    e.text = R"({"aps": {"alert": "nowhere to go"}})";
    app.backend().platform().pushNotifications().dispatchEvent(e);  // no crash, nothing shown
    EXPECT_EQ(app.state().popUps, nullptr);
    EXPECT_EQ(app.backend().platform().pushNotifications().badgeNumber(), 0);
}

TEST(PushPayload, cleansIosTokensAndReadsOnlyAnAlertText) {
    EXPECT_EQ(PushPayload::cleanIosToken("<0a1b 2c3d>"), "0a1b2c3d");
    EXPECT_EQ(PushPayload::cleanIosToken("\t<<  >>\r\n"), "");
    EXPECT_EQ(PushPayload::cleanIosToken("plain"), "plain");
    EXPECT_EQ(PushPayload::alertText(json::parse(R"({"aps": {"alert": "hi"}})")), "hi");
    EXPECT_EQ(PushPayload::alertText(json()), "");
    EXPECT_EQ(PushPayload::alertText(json::parse(R"({"aps": [1]})")), "");
}

}  // namespace
