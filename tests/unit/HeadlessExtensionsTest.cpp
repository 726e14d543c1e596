// The headless push service and sharing extension as the script and the app see them:
// what reaches the app's listeners and when, what the dump shows (never the configured
// ids), scripts with bad arguments refused before anything runs, and the script commands
// gone with the backend.
#include <gtest/gtest.h>

#include "runtime/backend/headless/ScriptDriver.h"
#include "runtime/diagnostics/Log.h"

using namespace rt;

namespace {

class HeadlessExtensions : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(true);
        Log::clear();
    }
    void TearDown() override {
        backend_.reset();
        Log::clear();
        Log::setEnabled(false);
    }

    HeadlessBackend& start(std::vector<std::string> args = {}) {
        std::vector<std::string> all = {"--headless", "--script", "unused"};
        all.insert(all.end(), args.begin(), args.end());
        std::string error;
        auto options = CommandLine::parse(all, error);
        EXPECT_TRUE(options) << error;
        backend_
            .reset();  // one backend at a time: the loop and the script commands are the program's
        backend_ = std::make_unique<HeadlessBackend>(*options);
        return *backend_;
    }
    // "" when the script ran, else its error.
    std::string script(const std::string& text) {
        std::string error;
        auto lines = ScriptDriver::parse(text, error);
        if (lines && ScriptDriver::run(*backend_, *lines, error)) return "";
        return error;
    }
    // Records every event of the given types as "type|text".
    void listen(EventSource& source, const std::vector<rt::EventKind>& types) {
        for (rt::EventKind type : types)
            source.addListener(type, this, "record", [this](Event& e) {
                heard_.push_back(rt::eventName(e.type) + std::string("|") + e.text);
            });
    }

    std::unique_ptr<HeadlessBackend> backend_;
    std::vector<std::string> heard_;
};

TEST_F(HeadlessExtensions, TokensAndNotificationsReachOnlyARegisteredApp) {
    HeadlessBackend& b = start();
    HeadlessPushNotifications& push = b.platform().pushNotifications();
    listen(push, {PushNotifications::TOKEN, PushNotifications::RECEIVED_IN_FOREGROUND,
                  PushNotifications::RECEIVED_IN_BACKGROUND});

    EXPECT_EQ(script("wait 10\npush-token abc\n"),
              "line 2: no token before the app registers for push notifications");
    EXPECT_EQ(script("push-background {}\n"),
              "line 1: no notification reaches an app that has not registered for them");
    EXPECT_TRUE(heard_.empty());

    push.registerWithSender("123456789012");
    EXPECT_EQ(script("push-token <a1b2  c3d4 e5f6>\n"
                     "push-foreground {\"aps\": {\"alert\": \"Hello   there\"}, \"n\": 1}\n"
                     "push-background [1, 2]\n"),
              "");
    ASSERT_EQ(heard_.size(), 3u);
    // The rest of the line as written.
    EXPECT_EQ(heard_[0], "pushToken|<a1b2  c3d4 e5f6>");
    Event e(PushNotifications::RECEIVED_IN_FOREGROUND);
    e.text = heard_[1].substr(heard_[1].find('|') + 1);
    EXPECT_EQ(PushNotifications::payload(e)["aps"]["alert"], "Hello   there");
    EXPECT_EQ(heard_[2], "notificationReceivedInBackground|[1,2]");

    e.text = "{not json";
    EXPECT_TRUE(PushNotifications::payload(e).is_null());
}

TEST_F(HeadlessExtensions, PushDumpShowsRegistrationBadgeAndEventsButNeverTheSenderId) {
    HeadlessBackend& b = start();
    HeadlessPushNotifications& push = b.platform().pushNotifications();
    nlohmann::json before = b.dump()["push"];
    EXPECT_EQ(before["registered"], false);
    EXPECT_EQ(before["sender_id_given"], false);
    EXPECT_TRUE(before["registration"].is_null());

    // Without a configured sender there is no registration, and the log says so.
    push.registerWithSender("");
    EXPECT_EQ(b.dump()["push"]["registered"], false);
    EXPECT_EQ(Log::lines(),
              std::vector<std::string>{"push: no sender id configured; not registered"});

    push.registerWithSender("987654321098");
    listen(push, {PushNotifications::TOKEN});
    push.setBadgeNumber(3);
    ASSERT_EQ(script("push-token t1\npush-foreground {\"aps\": {\"alert\": \"\"}}\n"), "");
    nlohmann::json dump = b.dump();
    nlohmann::json p = dump["push"];
    EXPECT_EQ(p["registered"], true);
    EXPECT_EQ(p["registration"], "sender");
    EXPECT_EQ(p["sender_id_given"], true);
    EXPECT_EQ(p["badge"], 3);
    ASSERT_EQ(p["events"].size(), 2u);
    EXPECT_EQ(p["events"][0],
              (nlohmann::json{{"event", "pushToken"}, {"token", "t1"}, {"listeners", 1}}));
    EXPECT_EQ(p["events"][1]["listeners"], 0);
    EXPECT_EQ(p["events"][1]["payload"]["aps"]["alert"], "");
    EXPECT_EQ(dump.dump().find("987654321098"), std::string::npos);

    push.registerWithStyles({PushNotifications::Style::Alert, PushNotifications::Style::Badge,
                             PushNotifications::Style::Sound});
    EXPECT_EQ(b.dump()["push"]["registration"], "styles");
    EXPECT_EQ(b.dump()["push"]["styles"], (nlohmann::json{"alert", "badge", "sound"}));
}

TEST_F(HeadlessExtensions, TheStartingNotificationIsFetchedOrHeardButNotBoth) {
    HeadlessBackend& b = start();
    HeadlessPushNotifications& push = b.platform().pushNotifications();
    EXPECT_TRUE(push.startingNotification().is_null());
    ASSERT_EQ(script("push-start {\"aps\": {\"alert\": \"Start\"}}\n"), "");
    EXPECT_EQ(push.startingNotification()["aps"]["alert"], "Start");
    EXPECT_EQ(script("push-start {}\n"), "line 1: the app was started by a notification already");
    EXPECT_EQ(script("push-start null\n"), "line 1: the app was started by a notification already");

    // An app already listening when the platform learns of it hears it once.
    start();
    HeadlessPushNotifications& later = backend_->platform().pushNotifications();
    listen(later, {PushNotifications::STARTED_THE_APP});
    EXPECT_EQ(script("push-start null\n"), "line 1: the starting notification's payload is null");
    ASSERT_EQ(script("push-start {\"a\": 1}\n"), "");
    EXPECT_EQ(heard_, std::vector<std::string>{"notificationStartedTheApp|{\"a\":1}"});
}

TEST_F(HeadlessExtensions, BadArgumentsStopTheScriptBeforeAnythingRuns) {
    HeadlessBackend& b = start();
    b.platform().pushNotifications().registerWithStyles({});
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"push-token\n", "line 1: push-token takes the rest of its line, which is empty"},
        {"push-token ok\npush-foreground {\"aps\": \n",
         "line 2: the notification payload is not JSON: {\"aps\":"},
        {"push-token ok\n\npush-background {'a': 1}\n",
         "line 3: the notification payload is not JSON: {'a': 1}"},
        {"push-start aps\n", "line 1: the notification payload is not JSON: aps"},
        {"share-outcome\n", "line 1: share-outcome takes the rest of its line, which is empty"},
        {"share-outcome email\n",
         "line 1: share-outcome takes sent, saved, cancelled or failed, not \"\""},
        {"share-outcome fax sent\n",
         "line 1: share-outcome takes email, twitter or facebook, not \"fax\""},
        {"share-outcome twitter lost\n",
         "line 1: share-outcome takes sent, saved, cancelled or failed, not \"lost\""},
        {"share-outcome twitter handed_over\n",
         "line 1: share-outcome takes sent, saved, cancelled or failed, not \"handed_over\""},
    };
    for (const Case& c : cases) EXPECT_EQ(script(c.script), c.error) << c.script;
    // The good first lines of those scripts never ran.
    EXPECT_EQ(b.dump()["push"]["events"].size(), 0u);
}

TEST_F(HeadlessExtensions, SharingAnswersAfterTheCallWithTheScriptedOutcome) {
    HeadlessBackend& b = start({"--share-available", "email,twitter"});
    HeadlessSocialSharing& share = b.platform().socialSharing();
    EXPECT_TRUE(share.isSupported());
    EXPECT_TRUE(share.isMailAvailable());
    EXPECT_TRUE(share.isTweetSheetAvailable());
    EXPECT_FALSE(share.isFacebookSupported());
    EXPECT_FALSE(share.isFacebookShareDialogAvailable());
    std::vector<std::string> outcomes;
    for (rt::EventKind type : {SocialSharing::MAIL_RESULT, SocialSharing::TWEET_RESULT,
                               SocialSharing::FEED_DIALOG_RESULT}) {
        share.addListener(type, this, "record", [&outcomes](Event& e) {
            outcomes.push_back(std::string(rt::eventName(e.type)) + "|" +
                               SocialSharing::outcomeName(SocialSharing::outcome(e)) + "|" +
                               e.text);
        });
    }

    share.showMailComposer(
        {"", "Subject", "<p>Body</p>", true, std::make_shared<BitmapData>(2, 2)});
    EXPECT_TRUE(outcomes.empty());  // a composer answers later, never inside the call
    ASSERT_EQ(script("wait 0\n"), "");
    EXPECT_EQ(outcomes, std::vector<std::string>{"mailResult|sent|"});

    ASSERT_EQ(
        script(
            "share-outcome email failed  No  account set up \nshare-outcome twitter cancelled\n"),
        "");
    share.showMailComposer({"a@example.org", "S", "B", false, nullptr});
    share.showTweetSheet({"Try it", "", nullptr});
    share.showFacebookFeedDialog({"N", "C", "", "D", "L", ""});
    ASSERT_EQ(script("wait 0\n"), "");
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{"mailResult|sent|", "mailResult|failed|No  account set up",
                                        "tweetResult|cancelled|",
                                        "feedDialogResult|failed|not available on this device"}));

    nlohmann::json calls = b.dump()["share"]["calls"];
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (nlohmann::json{{"call", "mail"},
                                        {"to", ""},
                                        {"subject", "Subject"},
                                        {"body", "<p>Body</p>"},
                                        {"html", true},
                                        {"picture", true},
                                        {"outcome", "sent"},
                                        {"text", ""}}));
    EXPECT_EQ(calls[2]["call"], "tweet");
    EXPECT_EQ(calls[2]["picture"], false);
    EXPECT_EQ(calls[3]["outcome"], "failed");
}

TEST_F(HeadlessExtensions, FacebookSignsInAndPicksItsDialogByWhatIsOffered) {
    HeadlessBackend& b = start({"--share-available", "facebook"});
    HeadlessSocialSharing& share = b.platform().socialSharing();
    share.initFacebook("123456789012345", "");
    EXPECT_TRUE(share.isFacebookSupported());
    EXPECT_FALSE(share.isFacebookSignedIn());
    EXPECT_FALSE(share.isFacebookShareDialogAvailable());
    share.signInToFacebook({"public_profile"});
    EXPECT_TRUE(share.isFacebookSignedIn());
    share.showFacebookShareDialog({"N", "C", "", "D", "L", ""});
    nlohmann::json dump = b.dump();
    nlohmann::json s = dump["share"];
    EXPECT_EQ(s["available"], (nlohmann::json{"facebook"}));
    EXPECT_EQ(s["facebook_app_id_given"], true);
    EXPECT_EQ(s["facebook_signed_in"], true);
    EXPECT_EQ(s["calls"][1], (nlohmann::json{{"call", "facebook_sign_in"},
                                             {"permissions", {"public_profile"}},
                                             {"outcome", "sent"},
                                             {"text", ""}}));
    EXPECT_EQ(s["calls"][2]["call"], "facebook_share_dialog");
    EXPECT_EQ(s["calls"][2]["outcome"], "failed");
    EXPECT_EQ(dump.dump().find("123456789012345"), std::string::npos);

    start({"--share-available", "facebook-share-dialog,facebook"});
    EXPECT_TRUE(backend_->platform().socialSharing().isFacebookShareDialogAvailable());
    // The native dialog alone, without Facebook itself, offers nothing.
    start({"--share-available", "facebook-share-dialog"});
    EXPECT_FALSE(backend_->platform().socialSharing().isFacebookShareDialogAvailable());
    backend_->platform().socialSharing().signInToFacebook({"public_profile"});
    EXPECT_FALSE(backend_->platform().socialSharing().isFacebookSignedIn());
}

TEST_F(HeadlessExtensions, ScriptCommandsAndDumpSectionsGoWithTheBackend) {
    start();
    for (const char* name :
         {"push-token", "push-foreground", "push-background", "push-start", "share-outcome"})
        EXPECT_NE(Automation::findCommand(name), nullptr) << name;
    EXPECT_TRUE(Automation::dump().contains("push"));
    EXPECT_TRUE(Automation::dump().contains("share"));
    backend_.reset();
    for (const char* name :
         {"push-token", "push-foreground", "push-background", "push-start", "share-outcome"})
        EXPECT_EQ(Automation::findCommand(name), nullptr) << name;
    EXPECT_FALSE(Automation::dump().contains("push"));
    EXPECT_FALSE(Automation::dump().contains("share"));
}

}  // namespace
