// One packaged picture, found by art name under the device class and shown with smoothing.
// Images are always drawn at the view model's art scale, whatever scale the caller passes
// (four windows and one legend are corrected on iOS tablets), so tiles and windows keep the
// size their art was drawn for; labels, by contrast, honour the scale they are given.
#pragma once

#include <string>

#include "runtime/assets/Assets.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"

class UIGraphic : public rt::Container {
  public:
    // `scaleTo` is accepted for the callers' symmetry with labels and not applied.
    // `regX`, `regY`: fractions of the scaled image by which it moves left and up.
    UIGraphic(const std::string& path, double scaleTo, double regX = 0, double regY = 0);

    rt::BitmapPtr image;  // the only child

    // The factor an image of this art name is drawn at on the current device.
    static double imageScale(const std::string& artName);
    // The pack, looking up art and text styles for the device model's class.
    static rt::Assets& pack();
};
