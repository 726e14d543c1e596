// The desktop's sharing: each channel reaches the opener (a stand-in on PATH) as exactly one
// argument, the address built for it; the result comes at the loop's next turn and says the
// share was handed over, not sent; without an opener every channel is unavailable and a
// call fails with a reason that the log carries without the address.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/backend/sdl/SdlSocialSharing.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "tests/desktop/FakeOpener.h"
#include "tests/support/TestFiles.h"

using rt::SocialSharing;

namespace {

class SdlSocialSharingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Loop::setCurrent(&loop_);
        rt::Log::setEnabled(true);
        rt::Log::clear();
        for (rt::EventKind type :
             {SocialSharing::MAIL_RESULT, SocialSharing::TWEET_RESULT,
              SocialSharing::FACEBOOK_SIGN_IN_RESULT, SocialSharing::SHARE_DIALOG_RESULT,
              SocialSharing::FEED_DIALOG_RESULT}) {
            sharing_.addListener(type, this, "record", [this](rt::Event& e) {
                results_.push_back(std::string(rt::eventName(e.type)) + "|" +
                                   SocialSharing::outcomeName(SocialSharing::outcome(e)) + "|" +
                                   e.text);
            });
        }
    }
    void TearDown() override {
        rt::Log::clear();
        rt::Log::setEnabled(false);
        rt::Loop::setCurrent(nullptr);
    }

    rt::Loop loop_;
    rt::SdlSocialSharing sharing_;
    std::vector<std::string> results_;
};

TEST_F(SdlSocialSharingTest, EachChannelHandsItsAddressToTheOpenerAsOneArgument) {
    FakeOpener opener("pt-share");
    EXPECT_TRUE(sharing_.isSupported());
    EXPECT_TRUE(sharing_.isMailAvailable());
    EXPECT_TRUE(sharing_.isTweetSheetAvailable());
    EXPECT_TRUE(sharing_.isFacebookSupported());
    EXPECT_TRUE(sharing_.isFacebookShareDialogAvailable());
    EXPECT_TRUE(sharing_.isFacebookSignedIn());

    SocialSharing::FacebookPost post{
        "Name", "Caption", "", "Description", "https://example.org/P?x=e", ""};
    struct Case {
        std::function<void()> share;
        const char* address;
        const char* result;
    };
    const Case cases[] = {
        {[&] {
             sharing_.showMailComposer(
                 {"", "Free app; try $(id)",
                  "<p>Hi &amp; welcome</p><p><a href=\"https://example.org/P?x=e\">"
                  "https://example.org/P?x=e</a></p>",
                  true, std::make_shared<rt::BitmapData>(4, 4)});
         },
         "mailto:?subject=Free%20app%3B%20try%20%24%28id%29"
         "&body=Hi%20%26%20welcome%0D%0A%0D%0Ahttps%3A%2F%2Fexample.org%2FP%3Fx%3De",
         "mailResult|handed_over|"},
        {[&] {
             sharing_.showTweetSheet(
                 {"Try it \xE2\x80\x99s `id` https://example.org/P?x=e", "", nullptr});
         },
         "https://twitter.com/intent/"
         "tweet?text=Try%20it%20%E2%80%99s%20%60id%60%20https%3A%2F%2Fexample.org%2FP%3Fx%3De",
         "tweetResult|handed_over|"},
        {[&] { sharing_.showFacebookShareDialog(post); },
         "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2FP%3Fx%3De",
         "shareDialogResult|handed_over|"},
        {[&] { sharing_.showFacebookFeedDialog(post); },
         "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2FP%3Fx%3De",
         "feedDialogResult|handed_over|"},
    };
    for (const Case& c : cases) {
        opener.clear();
        results_.clear();
        c.share();
        EXPECT_TRUE(results_.empty()) << c.address;  // never inside the call
        EXPECT_EQ(opener.recorded(), std::string("1\n") + c.address + "\n");
        loop_.runTimers();
        EXPECT_EQ(results_, std::vector<std::string>{c.result});
    }
    sharing_.signInToFacebook({"public_profile"});
    loop_.runTimers();
    EXPECT_EQ(results_.back(), "facebookSignInResult|sent|");
    EXPECT_TRUE(rt::Log::lines().empty());
}

TEST_F(SdlSocialSharingTest, WithoutAnOpenerNothingIsAvailableAndCallsFailWithAReason) {
    auto empty = testfiles::makeTempFolder("pt-no-opener");
    const char* path = std::getenv("PATH");
    std::string oldPath = path ? path : "";
    setenv("PATH", empty.c_str(), 1);
    EXPECT_FALSE(sharing_.isSupported());
    EXPECT_FALSE(sharing_.isMailAvailable());
    EXPECT_FALSE(sharing_.isTweetSheetAvailable());
    EXPECT_FALSE(sharing_.isFacebookSupported());
    EXPECT_FALSE(sharing_.isFacebookShareDialogAvailable());
    sharing_.showMailComposer({"someone@example.org", "secret-subject", "body", false, nullptr});
    sharing_.showTweetSheet({"secret-tweet", "", nullptr});
    loop_.runTimers();
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(empty);

    EXPECT_EQ(results_,
              (std::vector<std::string>{"mailResult|failed|cannot start xdg-open (error 2)",
                                        "tweetResult|failed|cannot start xdg-open (error 2)"}));
    ASSERT_EQ(rt::Log::lines().size(), 2u);
    for (const std::string& line : rt::Log::lines()) {
        EXPECT_EQ(line, "share: cannot start xdg-open (error 2)");
        EXPECT_EQ(line.find("secret"), std::string::npos);
    }
}

TEST_F(SdlSocialSharingTest, AResultForAGoneExtensionIsDropped) {
    FakeOpener opener("pt-share-gone");
    int heard = 0;
    {
        rt::SdlSocialSharing gone;
        gone.addListener(SocialSharing::TWEET_RESULT, this, "count",
                         [&heard](rt::Event&) { ++heard; });
        gone.showTweetSheet({"t", "", nullptr});
    }
    loop_.runTimers();  // must not touch the destroyed extension
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(opener.recorded(), "1\nhttps://twitter.com/intent/tweet?text=t\n");
}

}  // namespace
