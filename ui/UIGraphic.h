// One packaged picture, found by art name under the device class and shown with smoothing.
// Images are always drawn at the look's art scale, whatever scale the caller passes
// (four windows and one legend are corrected on iOS tablets), so tiles and windows keep the
// size their art was drawn for; labels, by contrast, honour the scale they are given.
#pragma once

#include <memory>
#include <string>

#include "runtime/assets/Assets.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/PackedPicture.h"
#include "ui/UILook.h"

class UIGraphic : public rt::Container {
  public:
    // `scaleTo` is accepted for the callers' symmetry with labels and not applied.
    // `regX`, `regY`: fractions of the scaled image by which it moves left and up.
    UIGraphic(const UILook& look, const std::string& path, double scaleTo, double regX = 0,
              double regY = 0);

    rt::BitmapPtr image;  // the only child

    // The factor an image of this art name is drawn at with this look.
    static double imageScale(const UILook& look, const std::string& artName);

    // For art off screen a while (a closed window's): the picture is kept packed, a tenth
    // of its size or less, and the art pack lets it go; `unpackArt` shows it again. The
    // graphic keeps its place and scale, and measures empty while packed.
    void packArt();
    void unpackArt();
    bool artPacked() const { return packed_ != nullptr; }

  private:
    std::unique_ptr<rt::PackedPicture> packed_;
};
