// The browser's sharing extension. Where the browser has the Web Share interface (phones and
// tablets, mostly), every channel goes to the system's share sheet as a title, a text and a
// link, and the result says whether the user shared (Sent), dismissed it (Cancelled) or it
// failed. Elsewhere the same addresses as on the desktop are opened in a new tab: mailto:
// for e-mail, the services' public share pages for tweets and Facebook posts, with the result
// HandedOver. Pictures are left out either way. Signing in to Facebook belongs to its share
// page, so the app counts as signed in.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "runtime/platform/SocialSharing.h"

namespace rt {

class WebSocialSharing : public SocialSharing {
  public:
    WebSocialSharing();
    ~WebSocialSharing() override;

    bool isSupported() const override { return true; }
    void initFacebook(const std::string& appId, const std::string& schemeSuffix) override;
    bool isMailAvailable() const override { return true; }
    void showMailComposer(const Mail& mail) override;
    bool isTweetSheetAvailable() const override { return true; }
    void showTweetSheet(const Tweet& tweet) override;
    bool isFacebookSupported() const override { return true; }
    bool isFacebookSignedIn() const override { return true; }
    void signInToFacebook(const std::vector<std::string>& permissions) override;
    bool isFacebookShareDialogAvailable() const override { return true; }
    void showFacebookShareDialog(const FacebookPost& post) override;
    void showFacebookFeedDialog(const FacebookPost& post) override;

    // Whether this browser has the Web Share interface.
    static bool hasShareSheet();

    // The share sheet's answer for request `id` (called from the page's script).
    void finish(uint32_t id, Outcome outcome, const std::string& text);

  private:
    // The share sheet when there is one, else the address in a new tab.
    void share(EventKind resultType, const std::string& title, const std::string& text,
               const std::string& link, const std::string& address);

    uint32_t nextId_ = 1;
    std::map<uint32_t, EventKind> waiting_;  // result type by request
};

}  // namespace rt
