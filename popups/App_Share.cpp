#include "popups/App_Share.h"

#include <cmath>

#include "analytics/AnalyticsEvent.h"
#include "popups/ControllerOutsideLinks.h"
#include "popups/ControllerPopUps.h"
#include "popups/WindowLayout.h"
#include "runtime/assets/Assets.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/SocialSharing.h"
#include "runtime/startup/BuildConfig.h"
#include "state/AppState.h"

namespace {

using rt::SocialSharing;

SocialSharing& sharing() {
    return rt::Platform::current().socialSharing();
}

constexpr const char* kSharingQuery =
    "lead_source=MobileApp&utm_source=MobileApp&utm_medium=Periodic-Table&utm_campaign=Sharing"
    "&utm_content=Share-App-Button&target_audience=Prospect-Parent&target_grade=K-8&geo_distro="
    "Worldwide";

const char* outcomeLine(SocialSharing::Outcome outcome, const char* sent, const char* saved,
                        const char* cancelled, const char* failed, const char* handedOver) {
    switch (outcome) {
        case SocialSharing::Outcome::Sent:
            return sent;
        case SocialSharing::Outcome::Saved:
            return saved;
        case SocialSharing::Outcome::Cancelled:
            return cancelled;
        case SocialSharing::Outcome::HandedOver:
            return handedOver;
        case SocialSharing::Outcome::Failed:
            break;
    }
    return failed;
}

void logDialog(rt::Event& e, const std::string& dialog) {
    switch (SocialSharing::outcome(e)) {
        case SocialSharing::Outcome::Cancelled:
            rt::Log::line("The " + dialog + " Dialog was canceled.");
            break;
        case SocialSharing::Outcome::Failed:
            rt::Log::line("The " + dialog + " Dialog has failed:" + e.text);
            break;
        default:
            rt::Log::line("Successfully posted to " + dialog + " dialog:" + e.text);
            break;
    }
}

SocialSharing::FacebookPost facebookPost() {
    SocialSharing::FacebookPost post;
    post.name = App_Share::kProductName;
    post.caption = App_Share::appLink();
    post.description =
        std::string(App_Share::kProductName) +
        " lets you explore the elements and their key attributes in a simple, easy-to-use way. "
        "It's a perfect reference for working through homework problems for science courses.";
    post.link = App_Share::appLink();
    return post;
}

}  // namespace

App_Share::App_Share(AppState& state, double scaleTo) : state_(state) {
    const UILook look = state.look();
    name = "App_Share";
    windowBackground = std::make_shared<UIGraphic>(look, "windowShare", scaleTo);
    buttonOk = std::make_shared<UIButton>(look, "ok_up", "ok_down", "", "", "", "", "", scaleTo);
    buttonTwitter = std::make_shared<UIButton>(look, "shareTwitter_up", "shareTwitter_down", "", "",
                                               "", "", "", scaleTo);
    buttonEmail = std::make_shared<UIButton>(look, "shareEmail_up", "shareEmail_down", "", "", "",
                                             "", "", scaleTo);
    buttonFacebook = std::make_shared<UIButton>(look, "shareFacebook_up", "shareFacebook_down", "",
                                                "", "", "", "", scaleTo);
    buttonTwitter->onCallback([this] { shareTwitter(); });
    buttonEmail->onCallback([this] { shareEmail(); });
    buttonFacebook->onCallback([this] { shareFacebook(); });

    WindowLayout::centreOnOrigin(*windowBackground);
    const double h = windowBackground->height();
    WindowLayout::centreAt(*buttonOk, 0, 0.24 * h);
    const double b = std::trunc(std::trunc(buttonEmail->width()) * 0.75);
    const double lefts[] = {-1.6 * b, -0.5 * b, 0.6 * b};
    int i = 0;
    for (UIButton* channel : {buttonTwitter.get(), buttonEmail.get(), buttonFacebook.get()}) {
        channel->setWidth(b);
        channel->setHeight(b);
        channel->setPosition(lefts[i++], -0.55 * b);
    }
    for (const rt::DisplayObjectPtr& child : std::initializer_list<rt::DisplayObjectPtr>{
             windowBackground, buttonOk, buttonTwitter, buttonEmail, buttonFacebook})
        addChild(child);

    SocialSharing& s = sharing();
    s.addEventListener(SocialSharing::MAIL_RESULT, this, &App_Share::onMailResult);
    s.addEventListener(SocialSharing::TWEET_RESULT, this, &App_Share::onTweetResult);
    s.addEventListener(SocialSharing::SHARE_DIALOG_RESULT, this, &App_Share::onShareDialogResult);
    s.addEventListener(SocialSharing::FEED_DIALOG_RESULT, this, &App_Share::onFeedDialogResult);

    // The icon is a packaged file read from the pack; a pack without it shares without one.
    std::optional<std::string> bytes;
    if (rt::Assets::hasCurrent())
        bytes = rt::Assets::current().readFile("import_runtime/image/icon.png");
    if (bytes) onBitmapComplete(rt::Assets::decodePng(*bytes));
}

App_Share::~App_Share() {
    if (rt::Platform::hasCurrent()) sharing().removeListenersOf(this);
}

void App_Share::onBitmapComplete(rt::BitmapDataPtr picture) {
    iconPicture = std::move(picture);
}

std::string App_Share::appLink() {
    const std::string& host = rt::Platform::current().buildConfig().appDownloadHost;
    return host.empty() ? "" : "https://" + host + "/Periodic-Table?x=e";
}

std::string App_Share::mailBody() {
    // A sentence whose link is not configured is left out rather than sent with an empty link.
    const std::string link = appLink();
    const std::string site = ControllerOutsideLinks::makerSite("");
    const std::string siteLink =
        ControllerOutsideLinks::makerSite(std::string("/?") + kSharingQuery);
    std::string body = std::string("<p>I've been using the ") + kProductName +
                       " and I think you'd like it too. Try this free app!</p>";
    if (!link.empty()) body += "<p><a href=\"" + link + "\">" + link + "</a></p>";
    body += std::string("<p><b>") + kProductName +
            "</b> lets you explore the elements and their key attributes. It is a handy "
            "reference for science homework: swipe across the table or touch an element to see "
            "its details, from atomic mass and electronegativity to melting and boiling points.";
    body += "</p><p>Mivo created this app as part of its science curriculum.";
    if (!site.empty()) body += " Learn more at <a href=\"" + siteLink + "\">" + site + "</a>";
    return body + "</p>";
}

std::string App_Share::tweetText() {
    const std::string link = appLink();
    return std::string("Try the ") + kProductName +
           " app It\u2019s an amazing reference for science homework" +
           (link.empty() ? "" : " " + link);
}

void App_Share::alert(const std::string& title, const std::string& message) {
    if (state_.popUps) state_.popUps->showAlert(title, message);
}

void App_Share::shareEmail() {
    state_.analytics.infoLinkShared("Email");
    if (!sharing().isMailAvailable()) {
        alert("eMail Missing", "Please configure email in your device");
        return;
    }
    SocialSharing::Mail mail;
    mail.subject = std::string("Free app to try - ") + kProductName;
    mail.body = mailBody();
    mail.html = true;
    mail.picture = iconPicture;
    sharing().showMailComposer(mail);
}

void App_Share::shareTwitter() {
    state_.analytics.infoLinkShared("Twitter");
    if (!sharing().isTweetSheetAvailable()) {
        alert("Twitter Missing", "Please configure twitter in your device");
        return;
    }
    SocialSharing::Tweet tweet;
    tweet.text = tweetText();
    tweet.picture = iconPicture;
    sharing().showTweetSheet(tweet);
}

void App_Share::shareFacebook() {
    state_.analytics.infoLinkShared("Facebook");
    SocialSharing& s = sharing();
    if (!s.isFacebookSupported()) {
        alert("Facebook Missing", "Please configure facebook in your device");
        return;
    }
    const SocialSharing::FacebookPost post = facebookPost();
    if (!s.isFacebookSignedIn()) {
        rt::Log::line("isFacebookAuthenticated");
        // The dialog is asked for at once, without waiting for the sign-in.
        s.signInToFacebook({"public_profile"});
    }
    if (s.isFacebookShareDialogAvailable()) {
        rt::Log::line("showFacebookShareDialog");
        s.showFacebookShareDialog(post);
    } else {
        rt::Log::line("showFacebookFeedDialog");
        s.showFacebookFeedDialog(post);
    }
}

void App_Share::onMailResult(rt::Event& e) {
    rt::Log::line(outcomeLine(SocialSharing::outcome(e), "Mail sent!", "Mail saved.",
                              "Mail canceled.", "Failed sending mail.",
                              "Mail handed to the mail program."));
}

void App_Share::onTweetResult(rt::Event& e) {
    rt::Log::line(outcomeLine(SocialSharing::outcome(e), "Twitter dialog finished.",
                              "Twitter dialog finished.", "Twitter dialog canceled.",
                              "Twitter dialog failed.", "Twitter dialog finished."));
}

void App_Share::onShareDialogResult(rt::Event& e) {
    logDialog(e, "Share");
}
void App_Share::onFeedDialogResult(rt::Event& e) {
    logDialog(e, "Feed");
}
