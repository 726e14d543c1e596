// Gives the About window's two outward action buttons (more apps, learn about the maker) and
// its three policy links their behaviour: each opens a web page in the system's browser, the
// action buttons after reporting to analytics. The table screen arms them with their
// addresses (arming again replaces the addresses) and disarms them; the addresses are built
// from the hosts of the build configuration by the static helpers below. A link whose
// host is not configured shows dimmed and is not armed.
#pragma once

#include <memory>
#include <string>

#include "runtime/event/Event.h"

class UIButton;
class AnalyticsEvent;

class ControllerOutsideLinks {
  public:
    using ButtonPtr = std::shared_ptr<UIButton>;

    // The action buttons report to `analytics`. `iOS`: the device's own store addresses are
    // opened rather than the others.
    explicit ControllerOutsideLinks(AnalyticsEvent& analytics, bool iOS = false)
        : analytics_(analytics), iOS_(iOS) {}
    ~ControllerOutsideLinks();
    ControllerOutsideLinks(const ControllerOutsideLinks&) = delete;
    ControllerOutsideLinks& operator=(const ControllerOutsideLinks&) = delete;

    void addMoreApps(const ButtonPtr& button, const std::string& iOSAddress,
                     const std::string& otherAddress);
    void addLearn(const ButtonPtr& button, const std::string& iOSAddress,
                  const std::string& otherAddress);
    void addPrivacyPolicy(const ButtonPtr& button, const std::string& address);
    void addCopyrightPolicy(const ButtonPtr& button, const std::string& address);
    void addTermOfUse(const ButtonPtr& button, const std::string& address);
    void removeMoreApps(const ButtonPtr& button);
    void removeLearn(const ButtonPtr& button);
    void removePrivacyPolicy(const ButtonPtr& button);
    void removeCopyrightPolicy(const ButtonPtr& button);
    void removeTermOfUse(const ButtonPtr& button);

    std::string iTunesMore, androidMore;
    std::string iTunesLearn, androidLearn;
    std::string privacy, termOfUse, copyright;

    // The addresses, from the configured hosts ("" while a host is not configured, which
    // opens nothing). The learn-about form carries the activation query until a window has
    // closed, then the more-apps query.
    static std::string moreAppsAddress();
    static std::string learnAddress(bool afterWindow);
    static std::string privacyAddress();
    static std::string copyrightAddress();
    static std::string termOfUseAddress();
    // The maker's main web site with a path and query, as the share texts also use it.
    static std::string makerSite(const std::string& pathAndQuery);
    static constexpr const char* kMoreAppsQuery =
        "lead_source=MobileApp&utm_source=MobileApp&utm_medium=Periodic-Table&utm_campaign=Info-"
        "Screen"
        "&utm_content=Learn-More-Button&target_audience=Prospect-Generic&target_grade=9-12&geo_"
        "distro=Worldwide";
    // utm_medium twice, as the form expects; the address is opened unchanged.
    static constexpr const char* kLearnQuery =
        "lead_source=MobileApp&lead_source_detail=Periodic-Table&utm_source=MobileApp&utm_medium="
        "Periodic-Table"
        "&vendor=MobileApp&target_audience=Prospect-Generic&target_grade=Generic&geo_distro="
        "Worldwide"
        "&utm_campaign=Info-Popup&utm_medium=Learn-About-Mivo-Link";

  private:
    AnalyticsEvent& analytics_;
    bool iOS_;
    void moreUp(rt::Event& e);
    void learnUp(rt::Event& e);
    void upPrivacyPolicy(rt::Event& e);
    void upCopyrightPolicy(rt::Event& e);
    void upTermOfUse(rt::Event& e);

    // iOS takes the first address, every other system the second.
    void open(const std::string& iOSAddress, const std::string& otherAddress);
};
