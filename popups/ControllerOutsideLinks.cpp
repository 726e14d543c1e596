#include "popups/ControllerOutsideLinks.h"

#include "analytics/AnalyticsEvent.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/startup/BuildConfig.h"
#include "state/ModelDevice.h"
#include "ui/UIButton.h"

namespace {

using C = ControllerOutsideLinks;

std::string address(const std::string& host, const std::string& pathAndQuery) {
    return host.empty() ? "" : "https://" + host + pathAndQuery;
}

const rt::BuildConfig& config() {
    return rt::Platform::current().buildConfig();
}

// How a link without its page shows: dimmed, like a missing value on a tile.
constexpr double kDeadLinkAlpha = 0.4;

// A link whose page has no configured host shows dimmed and answers no press, so that it
// does not look pressable; with an address it shows as drawn. Returns whether to arm it.
bool showLive(UIButton& b, const std::string& address) {
    b.setAlpha(address.empty() ? kDeadLinkAlpha : 1);
    return !address.empty();
}

// The clicked button shows up again.
void upAgain(rt::Event& e) {
    if (UIButton* b = UIButton::of(e)) b->goUp();
}

}  // namespace

ControllerOutsideLinks::~ControllerOutsideLinks() = default;

std::string ControllerOutsideLinks::makerSite(const std::string& pathAndQuery) {
    return address(config().makerSiteHost, pathAndQuery);
}
std::string ControllerOutsideLinks::moreAppsAddress() {
    return makerSite(std::string("/mobile-apps?") + kMoreAppsQuery);
}
std::string ControllerOutsideLinks::learnAddress(bool afterWindow) {
    return address(config().landingPageHost,
                   std::string("/lp1/apps/mivo/mobile/mobile_form_with_tfn.html?") +
                       (afterWindow ? kMoreAppsQuery : kLearnQuery));
}
std::string ControllerOutsideLinks::privacyAddress() {
    return makerSite("/privacy-policy");
}
std::string ControllerOutsideLinks::copyrightAddress() {
    return makerSite("/copyright_policy");
}
std::string ControllerOutsideLinks::termOfUseAddress() {
    return makerSite("/terms-of-use");
}

void ControllerOutsideLinks::open(const std::string& iOSAddress, const std::string& otherAddress) {
    const std::string& chosen = iOS_ ? iOSAddress : otherAddress;
    if (chosen.empty()) {
        rt::Log::line("links: the page's host is not configured; nothing opened");
        return;
    }
    rt::Platform::current().openAddress(chosen);
}

void C::addMoreApps(const ButtonPtr& b, const std::string& iOSAddress,
                    const std::string& otherAddress) {
    iTunesMore = iOSAddress, androidMore = otherAddress;
    if (showLive(*b, iOS_ ? iOSAddress : otherAddress))
        b->addEventListener(UIButton::CLICK, this, &C::moreUp);
    else
        removeMoreApps(b);
}
void C::addLearn(const ButtonPtr& b, const std::string& iOSAddress,
                 const std::string& otherAddress) {
    iTunesLearn = iOSAddress, androidLearn = otherAddress;
    if (showLive(*b, iOS_ ? iOSAddress : otherAddress))
        b->addEventListener(UIButton::CLICK, this, &C::learnUp);
    else
        removeLearn(b);
}
void C::addPrivacyPolicy(const ButtonPtr& b, const std::string& a) {
    privacy = a;
    if (showLive(*b, a))
        b->addEventListener(UIButton::CLICK, this, &C::upPrivacyPolicy);
    else
        removePrivacyPolicy(b);
}
void C::addCopyrightPolicy(const ButtonPtr& b, const std::string& a) {
    copyright = a;
    if (showLive(*b, a))
        b->addEventListener(UIButton::CLICK, this, &C::upCopyrightPolicy);
    else
        removeCopyrightPolicy(b);
}
void C::addTermOfUse(const ButtonPtr& b, const std::string& a) {
    termOfUse = a;
    if (showLive(*b, a))
        b->addEventListener(UIButton::CLICK, this, &C::upTermOfUse);
    else
        removeTermOfUse(b);
}

void C::removeMoreApps(const ButtonPtr& b) {
    b->removeEventListener(UIButton::CLICK, this, &C::moreUp);
}
void C::removeLearn(const ButtonPtr& b) {
    b->removeEventListener(UIButton::CLICK, this, &C::learnUp);
}
void C::removePrivacyPolicy(const ButtonPtr& b) {
    b->removeEventListener(UIButton::CLICK, this, &C::upPrivacyPolicy);
}
void C::removeCopyrightPolicy(const ButtonPtr& b) {
    b->removeEventListener(UIButton::CLICK, this, &C::upCopyrightPolicy);
}
void C::removeTermOfUse(const ButtonPtr& b) {
    b->removeEventListener(UIButton::CLICK, this, &C::upTermOfUse);
}

// A click: the report first (action buttons only), the up look, open the page.
void C::moreUp(rt::Event& e) {
    analytics_.infoLinkMivoApps();
    upAgain(e);
    open(iTunesMore, androidMore);
}
void C::learnUp(rt::Event& e) {
    analytics_.infoLinkAboutMivo();
    upAgain(e);
    open(iTunesLearn, androidLearn);
}
void C::upPrivacyPolicy(rt::Event& e) {
    upAgain(e);
    open(privacy, privacy);
}
void C::upCopyrightPolicy(rt::Event& e) {
    upAgain(e);
    open(copyright, copyright);
}
void C::upTermOfUse(rt::Event& e) {
    upAgain(e);
    open(termOfUse, termOfUse);
}
