#include "runtime/backend/sdl/SdlSocialSharing.h"

#include "runtime/backend/sdl/Opener.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/share/ShareAddress.h"

namespace rt {

bool SdlSocialSharing::isSupported() const {
    return Opener::available();
}

void SdlSocialSharing::initFacebook(const std::string& appId, const std::string&) {
    // The public share page needs no application id; it is only checked for the log.
    if (appId.empty()) Log::line("share: no Facebook application id configured");
}

void SdlSocialSharing::showMailComposer(const Mail& mail) {
    handOver(MAIL_RESULT, ShareAddress::mail(mail));
}

void SdlSocialSharing::showTweetSheet(const Tweet& tweet) {
    handOver(TWEET_RESULT, ShareAddress::tweet(tweet.text, tweet.link));
}

void SdlSocialSharing::signInToFacebook(const std::vector<std::string>&) {
    deliver(FACEBOOK_SIGN_IN_RESULT, Outcome::Sent, "");
}

void SdlSocialSharing::showFacebookShareDialog(const FacebookPost& post) {
    handOver(SHARE_DIALOG_RESULT, ShareAddress::facebook(post.link));
}

void SdlSocialSharing::showFacebookFeedDialog(const FacebookPost& post) {
    handOver(FEED_DIALOG_RESULT, ShareAddress::facebook(post.link));
}

void SdlSocialSharing::handOver(EventKind resultType, const std::string& address) {
    std::string reason;
    if (Opener::open(address, reason)) {
        deliver(resultType, Outcome::HandedOver, "");
    } else {
        // The reason never holds the address, whose texts may be personal.
        Log::line("share: " + reason);
        deliver(resultType, Outcome::Failed, reason);
    }
}

}  // namespace rt
