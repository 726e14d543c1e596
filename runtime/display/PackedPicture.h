// A picture held in runs, for keeping pictures that nothing shows at a fraction of their size:
// a run of equal pixels is two words, the pixels between runs are kept as they are, row by
// row. The art is mostly flat (faces of one colour, a legend's panel, the clear around a
// shape), so it packs to a tenth or less, and unpacks at the speed of a fill, far faster than
// decoding its PNG or resampling it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/display/BitmapData.h"

namespace rt {

class PackedPicture {
  public:
    explicit PackedPicture(const BitmapData& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    // What the packed form takes.
    size_t bytes() const { return words_.capacity() * sizeof(uint32_t); }

    // A new picture with the packed pixels.
    BitmapDataPtr unpack() const;
    // Draws the packed pixels over a picture of the same size (source over, as the blits
    // draw): clear runs leave it as it is, opaque runs replace it. False, with nothing drawn,
    // when the sizes differ.
    bool drawOver(BitmapData& target) const;
    // Leaves in `target` the pixels of `beneath` with the packed pixels drawn over them, as
    // drawOver on a copy of `beneath` would, without copying what an opaque run replaces.
    // False, with nothing drawn, when the sizes differ.
    bool drawOverCopyOf(const BitmapData& beneath, BitmapData& target) const;

  private:
    // drawOver (no `beneath`) and drawOverCopyOf in one.
    bool drawOnto(const BitmapData* beneath, BitmapData& target) const;
    template <class Run, class Plain>
    void eachPiece(Run run, Plain plain) const;

    int width_, height_;
    // Each piece is a header word, the count with the top bit set for a run, then the run's
    // one pixel or the count of pixels as they are. No piece goes past the end of its row.
    std::vector<uint32_t> words_;
};

}  // namespace rt
