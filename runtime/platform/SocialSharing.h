// The social-sharing extension: the e-mail composer, the tweet sheet and Facebook (sign-in,
// share dialog, feed dialog), each with an availability check and a result event. Results
// are raised on this object on the event thread, always after the call that asked for them
// has returned (as a system composer answers later): `number` holds the Outcome (read it
// with `outcome`) and `text` the error message or the data a dialog returned. One
// implementation per backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/event/EventSource.h"

namespace rt {

class SocialSharing : public EventSource {
  public:
    static constexpr rt::EventKind MAIL_RESULT = rt::EventKind::MailResult;
    static constexpr rt::EventKind TWEET_RESULT = rt::EventKind::TweetResult;
    static constexpr rt::EventKind FACEBOOK_SIGN_IN_RESULT = rt::EventKind::FacebookSignInResult;
    static constexpr rt::EventKind SHARE_DIALOG_RESULT = rt::EventKind::ShareDialogResult;
    static constexpr rt::EventKind FEED_DIALOG_RESULT = rt::EventKind::FeedDialogResult;

    // Sent: sent, posted or finished. HandedOver: passed to another program (a mail program,
    // a browser) that reports nothing back, so whether it was sent is not known.
    enum class Outcome { Sent, Saved, Cancelled, Failed, HandedOver };

    struct Mail {
        std::string to;  // recipients, comma-separated; may be empty
        std::string subject;
        std::string body;
        bool html = false;      // the body is HTML
        BitmapDataPtr picture;  // attached when the composer can; may be null
    };
    struct Tweet {
        std::string text;
        std::string link;       // may be empty (the text may carry it)
        BitmapDataPtr picture;  // may be null
    };
    // The share dialog takes all but `message`; the feed dialog takes them all.
    struct FacebookPost {
        std::string name;
        std::string caption;
        std::string message;
        std::string description;
        std::string link;
        std::string pictureAddress;
    };

    // Whether this platform offers sharing at all.
    virtual bool isSupported() const = 0;
    // Sets up Facebook with the app's Facebook application id (and the platform's optional
    // address-scheme suffix, usually empty).
    virtual void initFacebook(const std::string& appId, const std::string& schemeSuffix) = 0;

    virtual bool isMailAvailable() const = 0;
    virtual void showMailComposer(const Mail& mail) = 0;

    virtual bool isTweetSheetAvailable() const = 0;
    virtual void showTweetSheet(const Tweet& tweet) = 0;

    virtual bool isFacebookSupported() const = 0;
    virtual bool isFacebookSignedIn() const = 0;
    virtual void signInToFacebook(const std::vector<std::string>& permissions) = 0;
    virtual bool isFacebookShareDialogAvailable() const = 0;
    virtual void showFacebookShareDialog(const FacebookPost& post) = 0;
    virtual void showFacebookFeedDialog(const FacebookPost& post) = 0;

    static Outcome outcome(const Event& event);
    static const char* outcomeName(Outcome outcome);

  protected:
    // Raises a result event at the loop's next turn; dropped if this object is gone by then.
    void deliver(EventKind type, Outcome outcome, const std::string& text);

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
