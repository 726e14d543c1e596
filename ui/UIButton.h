// A button built from packaged art: an image per look (up, and where given down, selected,
// disabled), an optional label with its down-styled twin, an optional icon, and the
// press-arm-release protocol: press shows the down look and arms, leaving shows the up look
// and disarms, a release on the armed button acts. The open fields carry a button's meaning
// for the controllers that read them back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/store/LocalStore.h"
#include "ui/TransitionMethod.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

class UIButton : public rt::Container {
  public:
    // Empty names and texts count as absent. `iconPos` is "center" or "right"; any other
    // value leaves the icon at the top-left corner.
    UIButton(const UILook& look, const std::string& up, const std::string& down,
             const std::string& labelText, const std::string& font, const std::string& fontDown,
             const std::string& icon, const std::string& iconPos, double scaleTo,
             const std::string& disabled = "", const std::string& selected = "");

    void goDown();
    void goUp();
    // Only for buttons built with those images.
    void goSelected();
    void goDisabled();
    // Calls `handler` after a press and a release on the button without leaving it in
    // between; a later call replaces the handler.
    void onCallback(std::function<void()> handler);

    std::shared_ptr<UIGraphic> upBox;
    std::shared_ptr<UIGraphic> downBox;
    std::shared_ptr<UIGraphic> selectedBox;
    std::shared_ptr<UIGraphic> disabledBox;
    std::shared_ptr<UILabel> myLabel;
    std::shared_ptr<UILabel> myLabelDown;
    std::shared_ptr<UIGraphic> myIcon;
    std::function<void()> myHandler;
    std::string myStatus;  // "down", "up", or empty until one of them runs

    std::string nextName;
    TransitionMethod nextTransition;
    rt::StoreValue nextStat1;
    rt::StoreValue nextStat2;
    rt::StoreValue nextStat3;
    bool nextForwardLoad = false;
    bool nextBackLoad = false;
    rt::StoreValue selectionStat1;
    rt::StoreValue selectionStat2;
    rt::StoreValue selectionStat3;

  private:
    // Puts `look` at the bottom and takes the other looks away.
    void showLook(const std::shared_ptr<UIGraphic>& look);
    void showLabel(const std::shared_ptr<UILabel>& shown, const std::shared_ptr<UILabel>& hidden);
    void waitForPress();
    void onPress(rt::Event&);
    void onLeave(rt::Event&);
    void onRelease(rt::Event&);
    void disarm();

    bool armed_ = false;  // pressed through onCallback's protocol, waiting for leave or release
};
