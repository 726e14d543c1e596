// The table screen's large tile in motion: on the phone it pops open out of the marker with a
// flip and closes back into it, kept on the screen; on the tablet it flips over to the newly
// selected element. It runs the tweens; the pictures and holders are the screen's.
#pragma once

#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/tween/Tween.h"

class View_Open;

class LargeTilePresenter {
  public:
    explicit LargeTilePresenter(View_Open& screen) : screen_(screen) {}

    void popOpen();
    void popClose();
    void flipBigTileTablet();
    bool isFlipping() const;

  private:
    static void stopTweens(std::vector<rt::TweenPtr>& tweens);
    // The end of a pop's turn: both faces flat again at the tile's final place.
    void settleTurn(double finalX, double finalY);

    View_Open& screen_;
    std::vector<rt::TweenPtr> popTweens_;
    std::vector<rt::TweenPtr> flipTweens_;
    rt::Point flipAt_;
};
