#include "runtime/backend/web/WebSocialSharing.h"

#include <emscripten/emscripten.h>

#include "runtime/backend/web/WebPlatform.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/share/ShareAddress.h"

namespace {

rt::WebSocialSharing* gSharing = nullptr;  // the one the share sheet answers

// The share sheet answers later, through pt_web_share_done; the numbers are the Outcomes.
// clang-format off
EM_JS(void, pt_share_sheet, (uint32_t id, const char* title, const char* text, const char* link), {
    var data = {};
    var t = UTF8ToString(title), x = UTF8ToString(text), u = UTF8ToString(link);
    if (t) data.title = t;
    if (x) data.text = x;
    if (u) data.url = u;
    var done = function(outcome, message) {
        var bytes = lengthBytesUTF8(message) + 1, ptr = _malloc(bytes);
        stringToUTF8(message, ptr, bytes);
        _pt_web_share_done(id, outcome, ptr);
        _free(ptr);
    };
    navigator.share(data).then(function() { done(0, ""); }, function(e) {
        if (e && e.name === "AbortError") done(2, "");
        else done(3, String((e && e.message) || e));
    });
});
// clang-format on

// clang-format off
EM_JS(int, pt_has_share_sheet, (), { return typeof navigator.share === "function" ? 1 : 0; });
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pt_web_share_done(uint32_t id, int outcome, const char* text) {
    if (gSharing) gSharing->finish(id, rt::SocialSharing::Outcome(outcome), text);
}

namespace rt {

WebSocialSharing::WebSocialSharing() {
    gSharing = this;
}
WebSocialSharing::~WebSocialSharing() {
    if (gSharing == this) gSharing = nullptr;
}

bool WebSocialSharing::hasShareSheet() {
    return pt_has_share_sheet() != 0;
}

void WebSocialSharing::initFacebook(const std::string& appId, const std::string&) {
    if (appId.empty()) Log::line("share: no Facebook application id configured");
}

void WebSocialSharing::showMailComposer(const Mail& mail) {
    share(MAIL_RESULT, mail.subject, mail.html ? ShareAddress::plainText(mail.body) : mail.body, "",
          ShareAddress::mail(mail));
}

void WebSocialSharing::showTweetSheet(const Tweet& tweet) {
    share(TWEET_RESULT, "", tweet.text, tweet.link, ShareAddress::tweet(tweet.text, tweet.link));
}

void WebSocialSharing::signInToFacebook(const std::vector<std::string>&) {
    deliver(FACEBOOK_SIGN_IN_RESULT, Outcome::Sent, "");
}

void WebSocialSharing::showFacebookShareDialog(const FacebookPost& post) {
    share(SHARE_DIALOG_RESULT, post.name, post.description, post.link,
          ShareAddress::facebook(post.link));
}

void WebSocialSharing::showFacebookFeedDialog(const FacebookPost& post) {
    std::string text =
        post.message.empty() ? post.description : post.message + "\n" + post.description;
    share(FEED_DIALOG_RESULT, post.name, text, post.link, ShareAddress::facebook(post.link));
}

void WebSocialSharing::share(EventKind resultType, const std::string& title,
                             const std::string& text, const std::string& link,
                             const std::string& address) {
    if (hasShareSheet()) {
        uint32_t id = nextId_++;
        waiting_[id] = resultType;
        pt_share_sheet(id, title.c_str(), text.c_str(), link.c_str());
        return;
    }
    if (WebPlatform::openInNewTab(address)) {
        deliver(resultType, Outcome::HandedOver, "");
    } else {
        Log::line("share: the browser refused to open a new tab");
        deliver(resultType, Outcome::Failed, "the browser refused to open a new tab");
    }
}

void WebSocialSharing::finish(uint32_t id, Outcome outcome, const std::string& text) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    const EventKind type = it->second;
    waiting_.erase(it);
    if (outcome == Outcome::Failed) Log::line("share: the share sheet failed: " + text);
    deliver(type, outcome, text);
}

}  // namespace rt
