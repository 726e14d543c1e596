#include "popups/App_About.h"

#include "state/AppState.h"

namespace {

std::shared_ptr<UIButton> button(const UILook& look, const std::string& up, const std::string& down,
                                 double scaleTo) {
    return std::make_shared<UIButton>(look, up, down, "", "", "", "", "", scaleTo);
}

}  // namespace

App_About::App_About(AppState& state, double scaleTo) {
    const UILook look = state.look();
    name = "App_About";
    windowBackground = std::make_shared<UIGraphic>(look, "windowAbout", scaleTo);
    buttonOk = button(look, "ok_up", "ok_down", scaleTo);
    labelVersion = std::make_shared<UILabel>(state.appVersion, "C_small", scaleTo);
    moreHS = button(look, "moreHS_up", "moreHS_down", scaleTo);
    shareHS = button(look, "shareHS_up", "shareHS_down", scaleTo);
    aboutHS = button(look, "learnHS_up", "learnHS_down", scaleTo);
    // The links show one picture in both states, so a press shows no change.
    buttonPrivacy = button(look, "buttonPrivacy", "buttonPrivacy", scaleTo);
    separatorFirst = button(look, "buttonDash", "buttonDash", scaleTo);
    buttonTermOfUse = button(look, "buttonTermOfUse", "buttonTermOfUse", scaleTo);
    separatorSecond = button(look, "buttonDash", "buttonDash", scaleTo);
    buttonCopyright = button(look, "buttonCopyright", "buttonCopyright", scaleTo);

    const double w = windowBackground->width();
    const double h = windowBackground->height();
    windowBackground->setPosition(-w / 2, -h / 2);
    buttonOk->setPosition(-buttonOk->width() / 2, 0.26 * h);
    labelVersion->setPosition(0.28 * w, 0.016 * h);
    aboutHS->setPosition(-1.5 * aboutHS->width(), 0.16 * h);
    shareHS->setPosition(-0.5 * shareHS->width(), 0.16 * h);
    moreHS->setPosition(0.5 * moreHS->width(), 0.16 * h);
    // The policy line runs on from the privacy link, each piece where the one before ends.
    double x = -0.46 * w;
    for (const ButtonPtr& piece :
         {buttonPrivacy, separatorFirst, buttonTermOfUse, separatorSecond, buttonCopyright}) {
        piece->setPosition(x, 0.055 * h);
        x += piece->width();
    }

    for (const rt::DisplayObjectPtr& child : std::initializer_list<rt::DisplayObjectPtr>{
             windowBackground, buttonOk, labelVersion, moreHS, shareHS, aboutHS, buttonPrivacy,
             separatorFirst, buttonTermOfUse, separatorSecond, buttonCopyright})
        addChild(child);
}
