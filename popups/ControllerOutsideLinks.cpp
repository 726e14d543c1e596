#include "popups/ControllerOutsideLinks.h"

#include "analytics/AnalyticsEvent.h"
#include "popups/PressArmRelease.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/startup/BuildConfig.h"
#include "state/ModelDevice.h"

namespace {

using C = ControllerOutsideLinks;
namespace par = PressArmRelease;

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
        par::arm(*b, this, &C::moreDown);
    else
        removeMoreApps(b);
}
void C::addLearn(const ButtonPtr& b, const std::string& iOSAddress,
                 const std::string& otherAddress) {
    iTunesLearn = iOSAddress, androidLearn = otherAddress;
    if (showLive(*b, iOS_ ? iOSAddress : otherAddress))
        par::arm(*b, this, &C::learnDown);
    else
        removeLearn(b);
}
void C::addPrivacyPolicy(const ButtonPtr& b, const std::string& a) {
    privacy = a;
    if (showLive(*b, a))
        par::arm(*b, this, &C::downPrivacyPolicy);
    else
        removePrivacyPolicy(b);
}
void C::addCopyrightPolicy(const ButtonPtr& b, const std::string& a) {
    copyright = a;
    if (showLive(*b, a))
        par::arm(*b, this, &C::downCopyrightPolicy);
    else
        removeCopyrightPolicy(b);
}
void C::addTermOfUse(const ButtonPtr& b, const std::string& a) {
    termOfUse = a;
    if (showLive(*b, a))
        par::arm(*b, this, &C::downTermOfUse);
    else
        removeTermOfUse(b);
}

void C::removeMoreApps(const ButtonPtr& b) {
    par::disarm(*b, this, &C::moreDown, &C::moreOut, &C::moreUp);
}
void C::removeLearn(const ButtonPtr& b) {
    par::disarm(*b, this, &C::learnDown, &C::learnOut, &C::learnUp);
}
void C::removePrivacyPolicy(const ButtonPtr& b) {
    par::disarm(*b, this, &C::downPrivacyPolicy, &C::outPrivacyPolicy, &C::upPrivacyPolicy);
}
void C::removeCopyrightPolicy(const ButtonPtr& b) {
    par::disarm(*b, this, &C::downCopyrightPolicy, &C::outCopyrightPolicy, &C::upCopyrightPolicy);
}
void C::removeTermOfUse(const ButtonPtr& b) {
    par::disarm(*b, this, &C::downTermOfUse, &C::outTermOfUse, &C::upTermOfUse);
}

void C::moreDown(rt::Event& e) {
    par::pressed(e, this, &C::moreDown, &C::moreOut, &C::moreUp);
}
void C::moreOut(rt::Event& e) {
    par::left(e, this, &C::moreDown, &C::moreOut, &C::moreUp);
}
void C::learnDown(rt::Event& e) {
    par::pressed(e, this, &C::learnDown, &C::learnOut, &C::learnUp);
}
void C::learnOut(rt::Event& e) {
    par::left(e, this, &C::learnDown, &C::learnOut, &C::learnUp);
}
void C::downPrivacyPolicy(rt::Event& e) {
    par::pressed(e, this, &C::downPrivacyPolicy, &C::outPrivacyPolicy, &C::upPrivacyPolicy);
}
void C::outPrivacyPolicy(rt::Event& e) {
    par::left(e, this, &C::downPrivacyPolicy, &C::outPrivacyPolicy, &C::upPrivacyPolicy);
}
void C::downCopyrightPolicy(rt::Event& e) {
    par::pressed(e, this, &C::downCopyrightPolicy, &C::outCopyrightPolicy, &C::upCopyrightPolicy);
}
void C::outCopyrightPolicy(rt::Event& e) {
    par::left(e, this, &C::downCopyrightPolicy, &C::outCopyrightPolicy, &C::upCopyrightPolicy);
}
void C::downTermOfUse(rt::Event& e) {
    par::pressed(e, this, &C::downTermOfUse, &C::outTermOfUse, &C::upTermOfUse);
}
void C::outTermOfUse(rt::Event& e) {
    par::left(e, this, &C::downTermOfUse, &C::outTermOfUse, &C::upTermOfUse);
}

// Release: the report first (action buttons only), back to waiting for a press, open the
// page, the up look.
void C::moreUp(rt::Event& e) {
    analytics_.infoLinkMivoApps();
    moreOut(e);
    open(iTunesMore, androidMore);
}
void C::learnUp(rt::Event& e) {
    analytics_.infoLinkAboutMivo();
    learnOut(e);
    open(iTunesLearn, androidLearn);
}
void C::upPrivacyPolicy(rt::Event& e) {
    outPrivacyPolicy(e);
    open(privacy, privacy);
}
void C::upCopyrightPolicy(rt::Event& e) {
    outCopyrightPolicy(e);
    open(copyright, copyright);
}
void C::upTermOfUse(rt::Event& e) {
    outTermOfUse(e);
    open(termOfUse, termOfUse);
}
