// The group and period labels beside the table screen's tiles: made once, placed for the
// traditional layout or the tablet's expanded one, and the selected element's group and
// period shown in bold. The labels themselves are the screen's; this places and marks them.
#pragma once

#include <memory>

class UILabel;
class View_Open;

class SideLabels {
  public:
    explicit SideLabels(View_Open& screen) : screen_(screen) {}

    // Makes the plain and bold numbers (and, on a tablet, the red names) and the big titles.
    void make(double labelScale);
    void placeLabelsFull();
    void placePeriodLabels(double left, double top, double rowHeight, double gap);
    // Puts the labels, the group lines and the marker's outline of a layout in place.
    void sideLabelsFull();
    void sideLabelsMini();
    // Shows the selected element's group and period in bold; a relayout redoes the groups.
    void changeGroupPeriod(bool comeFromRelayout);

  private:
    void centreOn(const std::shared_ptr<UILabel>& label, double x0);
    void standOn(const std::shared_ptr<UILabel>& label, double y0);

    View_Open& screen_;
};
