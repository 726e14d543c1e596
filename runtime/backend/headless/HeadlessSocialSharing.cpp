#include "runtime/backend/headless/HeadlessSocialSharing.h"

#include <sstream>

#include "runtime/automation/Automation.h"

namespace rt {

namespace {

const char* const kCommand = "share-outcome";
const char* const kScriptedChannels[] = {"email", "twitter", "facebook"};
const SocialSharing::Outcome kScriptedOutcomes[] = {
    SocialSharing::Outcome::Sent, SocialSharing::Outcome::Saved, SocialSharing::Outcome::Cancelled,
    SocialSharing::Outcome::Failed};

bool scriptedChannel(const std::string& name) {
    for (const char* c : kScriptedChannels)
        if (name == c) return true;
    return false;
}

bool scriptedOutcome(const std::string& name, SocialSharing::Outcome& out) {
    for (SocialSharing::Outcome o : kScriptedOutcomes) {
        if (name == SocialSharing::outcomeName(o)) {
            out = o;
            return true;
        }
    }
    return false;
}

// "CHANNEL OUTCOME [TEXT]": false with the reason when the words will not do.
bool readOutcome(const std::string& line, std::string& channel, SocialSharing::Outcome& outcome,
                 std::string& text, std::string& reason) {
    std::istringstream in(line);
    std::string name;
    in >> channel >> name;
    std::getline(in >> std::ws, text);
    if (!scriptedChannel(channel)) {
        reason = "share-outcome takes email, twitter or facebook, not \"" + channel + "\"";
        return false;
    }
    if (!scriptedOutcome(name, outcome)) {
        reason = "share-outcome takes sent, saved, cancelled or failed, not \"" + name + "\"";
        return false;
    }
    return true;
}

nlohmann::json postJson(const SocialSharing::FacebookPost& p) {
    return {{"name", p.name},       {"caption", p.caption},
            {"message", p.message}, {"description", p.description},
            {"link", p.link},       {"picture_address", p.pictureAddress}};
}

}  // namespace

HeadlessSocialSharing::HeadlessSocialSharing(const std::vector<std::string>& available)
    : available_(available.begin(), available.end()) {
    Automation::addCommand(
        kCommand, 1, Automation::kRestOfLine,
        [this](Driver&, const std::vector<std::string>& a) {
            std::string channel, text, reason;
            Outcome outcome = Outcome::Sent;
            if (readOutcome(a[0], channel, outcome, text, reason))
                setOutcome(channel, outcome, text);
            return reason;
        },
        [](const std::vector<std::string>& a) {
            std::string channel, text, reason;
            Outcome outcome = Outcome::Sent;
            readOutcome(a[0], channel, outcome, text, reason);
            return reason;
        });
    Automation::addDumpSection("share", [this] { return dump(); });
}

HeadlessSocialSharing::~HeadlessSocialSharing() {
    Automation::removeCommand(kCommand);
    Automation::removeDumpSection("share");
}

void HeadlessSocialSharing::initFacebook(const std::string& appId,
                                         const std::string& schemeSuffix) {
    facebookIdGiven_ = !appId.empty();
    calls_.push_back({{"call", "init_facebook"},
                      {"app_id_given", facebookIdGiven_},
                      {"scheme_suffix", schemeSuffix}});
}

void HeadlessSocialSharing::showMailComposer(const Mail& mail) {
    answer({{"call", "mail"},
            {"to", mail.to},
            {"subject", mail.subject},
            {"body", mail.body},
            {"html", mail.html},
            {"picture", mail.picture != nullptr}},
           "email", isMailAvailable(), MAIL_RESULT);
}

void HeadlessSocialSharing::showTweetSheet(const Tweet& tweet) {
    // "text" is the outcome's message in every call, so the tweet's own text has its own key.
    answer({{"call", "tweet"},
            {"tweet_text", tweet.text},
            {"link", tweet.link},
            {"picture", tweet.picture != nullptr}},
           "twitter", isTweetSheetAvailable(), TWEET_RESULT);
}

void HeadlessSocialSharing::signInToFacebook(const std::vector<std::string>& permissions) {
    // Signing in is not scripted: it works wherever Facebook is offered.
    if (isFacebookSupported()) signedIn_ = true;
    answer({{"call", "facebook_sign_in"}, {"permissions", permissions}}, "facebook-sign-in",
           isFacebookSupported(), FACEBOOK_SIGN_IN_RESULT);
}

bool HeadlessSocialSharing::isFacebookShareDialogAvailable() const {
    return isFacebookSupported() && offers("facebook-share-dialog");
}

void HeadlessSocialSharing::showFacebookShareDialog(const FacebookPost& post) {
    showDialog("facebook_share_dialog", post, isFacebookShareDialogAvailable(),
               SHARE_DIALOG_RESULT);
}

void HeadlessSocialSharing::showFacebookFeedDialog(const FacebookPost& post) {
    showDialog("facebook_feed_dialog", post, isFacebookSupported(), FEED_DIALOG_RESULT);
}

void HeadlessSocialSharing::showDialog(const char* kind, const FacebookPost& post, bool offered,
                                       EventKind resultType) {
    nlohmann::json call = postJson(post);
    call["call"] = kind;
    answer(std::move(call), "facebook", offered, resultType);
}

void HeadlessSocialSharing::setOutcome(const std::string& channel, Outcome outcome,
                                       const std::string& text) {
    outcomes_[channel] = {outcome, text};
}

void HeadlessSocialSharing::answer(nlohmann::json call, const char* channel, bool offered,
                                   EventKind resultType) {
    Outcome outcome = Outcome::Sent;
    std::string text;
    if (!offered) {
        outcome = Outcome::Failed;
        text = "not available on this device";
    } else if (auto it = outcomes_.find(channel); it != outcomes_.end()) {
        outcome = it->second.first;
        text = it->second.second;
    }
    call["outcome"] = outcomeName(outcome);
    call["text"] = text;
    calls_.push_back(std::move(call));
    deliver(resultType, outcome, text);
}

nlohmann::json HeadlessSocialSharing::dump() const {
    return {{"available", available_},
            {"facebook_app_id_given", facebookIdGiven_},
            {"facebook_signed_in", signedIn_},
            {"calls", calls_}};
}

}  // namespace rt
