// A row of joined buttons: the first uses the "Left" images, the last the "Right" images
// and those between the "Mid" images (art name `up` or `down` followed by the part), laid
// out so that neighbours overlap by one unit and their shared border is drawn once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "ui/UIButton.h"

class UISegmented : public rt::Container {
  public:
    // One segment per link name; segment i gets labelText i and icon i (absent where those
    // lists are shorter). Callers pass at least two names; a single name makes one left
    // segment.
    UISegmented(const UILook& look, const std::string& up, const std::string& down,
                const std::vector<std::string>& labelText,
                const std::vector<std::string>& linkNames, const std::string& font,
                const std::string& fontDown, const std::vector<std::string>& icon,
                const std::string& iconPos, double scaleTo);

    std::vector<std::shared_ptr<UIButton>> singleButtonArray;  // left to right
    std::vector<std::string> savedNames;
};
