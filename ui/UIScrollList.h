// A vertical list of buttons that share their images, styles and icon position, one per
// link name, clipped to a height over a white rectangle. The list itself does not scroll:
// moving it is left to whoever drives it (the generic view controller attaches behaviours
// to its buttons).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "ui/UIButton.h"

class UIScrollList : public rt::Container {
  public:
    // Button i gets labelText i and icon i (absent where those lists are shorter).
    UIScrollList(const UILook& look, const std::string& up, const std::string& down,
                 const std::vector<std::string>& labelText,
                 const std::vector<std::string>& linkNames, const std::string& font,
                 const std::string& fontDown, const std::vector<std::string>& icon,
                 const std::string& iconPos, double gap, double scaleTo,
                 const std::string& disabled = "", const std::string& selected = "");

    // Stacks the buttons `buttonGap` apart and clips the list to `scrollHeight`, or to the
    // bottom of the last button when that comes first.
    void reorient(int scrollHeight);
    // Kept for callers; the list has no starting selection.
    void startSelected(double) {}

    std::vector<std::shared_ptr<UIButton>> singleButtonArray;
    std::vector<std::string> savedNames;
    double buttonGap = 0;
    rt::ShapePtr clipRectangle;  // white, under the buttons; 100 x 100 until laid out
    bool dragging = false;

  private:
    void fillClip(double width, double height);
};
