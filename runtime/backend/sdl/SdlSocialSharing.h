// The desktop's sharing extension, with no system composers: e-mail goes to the mail program
// as a mailto: address, tweets and Facebook posts to the browser as the services' public
// share pages, all through the system's opener (Opener). Every channel is available when the
// opener is; results are HandedOver once the opener started (what the user then does is not
// reported back) or Failed with the reason. Pictures cannot travel in an address and are left
// out. Signing in to Facebook belongs to the browser's share page, so the app counts as
// signed in.
#pragma once

#include "runtime/platform/SocialSharing.h"

namespace rt {

class SdlSocialSharing : public SocialSharing {
  public:
    bool isSupported() const override;
    void initFacebook(const std::string& appId, const std::string& schemeSuffix) override;
    bool isMailAvailable() const override { return isSupported(); }
    void showMailComposer(const Mail& mail) override;
    bool isTweetSheetAvailable() const override { return isSupported(); }
    void showTweetSheet(const Tweet& tweet) override;
    bool isFacebookSupported() const override { return isSupported(); }
    bool isFacebookSignedIn() const override { return true; }
    void signInToFacebook(const std::vector<std::string>& permissions) override;
    bool isFacebookShareDialogAvailable() const override { return isSupported(); }
    void showFacebookShareDialog(const FacebookPost& post) override;
    void showFacebookFeedDialog(const FacebookPost& post) override;

  private:
    void handOver(EventKind resultType, const std::string& address);
};

}  // namespace rt
