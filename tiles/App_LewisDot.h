// The Lewis dot diagram of the large tile: the valence electrons of a main-group element
// as dots around the symbol, single dots on the four sides first, then pairs. Groups 3 to
// 12 (and with them the lanthanides and actinides) show a notice instead. The diagram's
// origin is its centre; the large tile places it on the symbol and calls resetDots, then
// updateLewis, for every element it shows.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "ui/UILook.h"

class UIGraphic;

class App_LewisDot : public rt::Container {
  public:
    // `passBigBoxWidth`: the large face's width (a fraction is cut off); `scaleTo` scales
    // the two captions, while the dots are drawn at the view model's scale like every image.
    App_LewisDot(const UILook& look, double passBigBoxWidth, double scaleTo);

    int bigBoxWidth;
    double dotFromCenter;  // twice a dot's distance from the centre
    double dotOffset;      // how far the two dots of a pair stand from their home point
    // Dots 0 to 3 are the single dots right, left, top and bottom; 4 to 7 their partners.
    std::array<std::shared_ptr<UIGraphic>, 8> lewisDotArray;
    rt::BitmapPtr lewisDotLabel;  // "Lewis dot diagram", shown with the dots
    rt::BitmapPtr noLewisDot;     // the notice shown instead of dots

    // Every dot on its home point, the single dots shown, their partners hidden.
    void resetDots();
    // The dots of the element in period `row` and group `column` (a whole group: the
    // f-block's 3.01 to 3.14 are passed as 3).
    void updateLewis(int row, int column);

    // The home point of a dot, from the centre (y grows downward).
    rt::Point homeOf(int dot) const;

    // A pre-drawn caption by art name, at `scale` (unlike images, captions honour the scale
    // they are given).
    static rt::BitmapPtr textPiece(const std::string& artName, double scale);

  private:
    void placeDot(int dot, double dx, double dy);
    // Pushes single dot `dot` and its partner apart along the side, partner shown.
    void pair(int dot, double dx, double dy);
};
