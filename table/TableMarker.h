// The selection on the table screen and its marker: the marker follows the finger or a glide
// within the screen, passes over elements (the drag image, the bold labels, a bump and a
// sound on the phone) and rests on the selected element's tile.
#pragma once

#include "runtime/display/Geometry.h"
#include "runtime/tween/Tween.h"

class View_Open;

class TableMarker {
  public:
    explicit TableMarker(View_Open& screen) : screen_(screen) {}

    // The view model's finger or glide moved: the marker moves, and over a new element it
    // passes over it.
    void moveTarget();
    // The application model selected an element: the marker goes to it.
    void jumpElement();
    void centerDragBlock();
    rt::Point markerRestingPlace() const;
    // The phone's large tile closes with no animation and the marker comes back.
    void closeAtOnce();
    // The selected element's name and number, to the screen reader.
    void announceSelection();

  private:
    View_Open& screen_;
    rt::TweenPtr markerBump_[2];
};
