// The headless sharing extension. The channels a run offers come from the command line
// (--share-available email,twitter,facebook,facebook-share-dialog; none by default); every
// call is recorded with what it was given and answered at the loop's next turn: a channel
// that is offered succeeds unless the script says otherwise, one that is not fails.
//   share-outcome CHANNEL OUTCOME [TEXT]   later calls on CHANNEL (email, twitter,
//                                          facebook) end with OUTCOME (sent, saved,
//                                          cancelled, failed), TEXT as the message
// Facebook starts signed out; a sign-in succeeds when Facebook is offered. The state dump's
// "share" section lists the channels offered, the Facebook set-up (never the id itself),
// the sign-in state and every call with its outcome.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/platform/SocialSharing.h"

namespace rt {

class HeadlessSocialSharing : public SocialSharing {
  public:
    // `available`: the channels offered (email, twitter, facebook, facebook-share-dialog).
    // Adds the script command and the dump section; they go when this object does.
    explicit HeadlessSocialSharing(const std::vector<std::string>& available);
    ~HeadlessSocialSharing() override;

    bool isSupported() const override { return true; }
    void initFacebook(const std::string& appId, const std::string& schemeSuffix) override;
    bool isMailAvailable() const override { return offers("email"); }
    void showMailComposer(const Mail& mail) override;
    bool isTweetSheetAvailable() const override { return offers("twitter"); }
    void showTweetSheet(const Tweet& tweet) override;
    bool isFacebookSupported() const override { return offers("facebook"); }
    bool isFacebookSignedIn() const override { return signedIn_; }
    void signInToFacebook(const std::vector<std::string>& permissions) override;
    bool isFacebookShareDialogAvailable() const override;
    void showFacebookShareDialog(const FacebookPost& post) override;
    void showFacebookFeedDialog(const FacebookPost& post) override;

    // How later calls on a channel end (email, twitter or facebook).
    void setOutcome(const std::string& channel, Outcome outcome, const std::string& text);

    nlohmann::json dump() const;

  private:
    bool offers(const char* channel) const { return available_.count(channel) > 0; }
    // Records the call and answers it: the scripted outcome when `offered`, else a failure.
    void answer(nlohmann::json call, const char* channel, bool offered, EventKind resultType);
    void showDialog(const char* kind, const FacebookPost& post, bool offered, EventKind resultType);

    std::set<std::string> available_;
    bool facebookIdGiven_ = false;
    bool signedIn_ = false;
    std::map<std::string, std::pair<Outcome, std::string>> outcomes_;
    nlohmann::json calls_ = nlohmann::json::array();
};

}  // namespace rt
