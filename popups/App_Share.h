// The share window: three channel buttons (Twitter, e-mail, Facebook) and an OK button over
// the window art. Each channel reports the share, checks that the channel is set up on the
// device (an alert says so when it is not) and hands a prepared message about the app to the
// social-sharing extension; the outcome goes to the diagnostic log only. Built once by the
// table screen; the channel buttons stay armed for its whole life.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Container.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"

class AppState;

class App_Share : public rt::Container {
  public:
    App_Share(AppState& state, double scaleTo);
    ~App_Share() override;

    void shareEmail();
    void shareTwitter();
    void shareFacebook();
    // Keeps the loaded app icon for the e-mail and the tweet.
    void onBitmapComplete(rt::BitmapDataPtr picture);

    std::shared_ptr<UIGraphic> windowBackground;
    std::shared_ptr<UIButton> buttonOk;
    std::shared_ptr<UIButton> buttonTwitter;
    std::shared_ptr<UIButton> buttonEmail;
    std::shared_ptr<UIButton> buttonFacebook;
    rt::BitmapDataPtr iconPicture;  // null until loaded (or when the file is missing)

    static constexpr const char* kProductName = "Mivo Periodic Table of the Elements";
    // The app's landing page ("" while its host is not configured).
    static std::string appLink();
    // The texts handed to the extension.
    static std::string mailBody();
    static std::string tweetText();

  private:
    // An alert over the window; dropped while no pop-up controller stands (a window built alone).
    void alert(const std::string& title, const std::string& message);
    AppState& state_;
    void onMailResult(rt::Event& e);
    void onTweetResult(rt::Event& e);
    void onShareDialogResult(rt::Event& e);
    void onFeedDialogResult(rt::Event& e);
};
