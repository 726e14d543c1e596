// The face pictures the tiles of one screen share: the bottom part of a tile's composition
// (its face) drawn alone into a transparent picture, once for each art, placing and picture
// size. Every other tile with that face, in this colouring or a later one, copies the picture
// and draws only its own parts over it, instead of resampling the same art again: where the
// art scale is not 1 the resampling is most of a tile's cost. A screen has two tile kinds at
// most and the colour scales 27 colours, so it holds a few dozen small pictures at most.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Container.h"

class TileFaces {
  public:
    // The bottom part of `composition` (a UIGraphic) drawn alone into a transparent `width` x
    // `height` picture, as the first drawing of the whole composition would draw it; null
    // when the bottom part is no packaged picture.
    const rt::BitmapData* faceOf(rt::Container& composition, int width, int height);

    size_t size() const { return faces_.size(); }
    void clear() { faces_.clear(); }

  private:
    // Art name, the part's and its image's placing and scales, the opacity, the picture size.
    using Key = std::tuple<std::string, double, double, double, double, double, double, double,
                           double, double, int, int>;
    std::map<Key, rt::BitmapDataPtr> faces_;
};
