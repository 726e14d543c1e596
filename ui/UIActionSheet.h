// A sheet of buttons under a warning text, drawn on a background image, that the generic
// view controller slides up from below the screen; its first button serves as the cancel
// button that slides it down again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"

class UIActionSheet : public rt::Container {
  public:
    // One button per entry of `buttonGrahpicsList`; the other per-button lists give each
    // button its down image, label, icon, icon position and styles (absent where shorter).
    UIActionSheet(const UILook& look, const std::string& backgroundName,
                  const std::vector<std::string>& buttonGrahpicsList,
                  const std::vector<std::string>& buttonGraphicsDownList,
                  const std::vector<std::string>& buttonLabels,
                  const std::vector<std::string>& buttonIcons,
                  const std::vector<std::string>& buttonIconPos,
                  const std::vector<std::string>& buttonFont,
                  const std::vector<std::string>& buttonFontDown, const std::string& warningText,
                  double buttonGap, double scaleTo);

    // Kept for callers; the sheet's buttons are armed by the controller that shows it.
    void activateAll() {}
    void deactivateAll() {}
    void resetAll() {}

    std::shared_ptr<UIGraphic> actionBackground;
    std::shared_ptr<UILabel> actionText;
    rt::ContainerPtr scrollHolder;
    std::vector<std::shared_ptr<UIButton>> singleButtonArray;  // top to bottom; the first cancels
    std::string pickedName;
};
