// A small scene that exercises the runtime until the app takes the stage: a backdrop, a
// picture with soft alpha edges, a label with bold and italic text, a card turned in
// perspective and a tween that slides the picture. Every size follows the stage's height.
#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace rt {

class DemoScene {
  public:
    explicit DemoScene(Stage& stage);

    const BitmapPtr& picture() const { return picture_; }
    const ContainerPtr& card() const { return card_; }

  private:
    BitmapPtr picture_;
    ContainerPtr card_;
    TweenPtr slide_;
};

}  // namespace rt
