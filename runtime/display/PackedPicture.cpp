#include "runtime/display/PackedPicture.h"

#include <algorithm>
#include <cstring>

#include "runtime/render/Blit.h"

namespace rt {

namespace {

constexpr uint32_t kRun = 0x80000000u;
// Shorter runs are kept with the pixels between runs: as a run they would save nothing.
constexpr size_t kShortestRun = 3;

}  // namespace

PackedPicture::PackedPicture(const BitmapData& picture)
    : width_(picture.width()), height_(picture.height()) {
    const size_t w = size_t(width_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* p = picture.row(y);
        size_t plain = 0;  // where the pixels not yet in a piece begin
        auto keepPlain = [&](size_t end) {
            if (end == plain) return;
            words_.push_back(uint32_t(end - plain));
            words_.insert(words_.end(), p + plain, p + end);
        };
        for (size_t x = 0; x < w;) {
            size_t run = 1;
            while (x + run < w && p[x + run] == p[x]) ++run;
            if (run >= kShortestRun) {
                keepPlain(x);
                words_.push_back(kRun | uint32_t(run));
                words_.push_back(p[x]);
                plain = x + run;
            }
            x += run;
        }
        keepPlain(w);
    }
    words_.shrink_to_fit();
}

template <class Run, class Plain>
void PackedPicture::eachPiece(Run run, Plain plain) const {
    size_t at = 0;
    for (int y = 0; y < height_; ++y) {
        for (size_t x = 0; x < size_t(width_);) {
            const uint32_t header = words_[at++];
            const size_t count = header & ~kRun;
            if (header & kRun)
                run(y, x, count, words_[at++]);
            else
                plain(y, x, count, &words_[at]), at += count;
            x += count;
        }
    }
}

BitmapDataPtr PackedPicture::unpack() const {
    auto picture = std::make_shared<BitmapData>(width_, height_, 0);
    eachPiece([&](int y, size_t x, size_t n,
                  uint32_t p) { std::fill_n(picture->mutableRow(y) + x, n, p); },
              [&](int y, size_t x, size_t n, const uint32_t* p) {
                  std::memcpy(picture->mutableRow(y) + x, p, n * sizeof(uint32_t));
              });
    picture->markChanged();
    return picture;
}

bool PackedPicture::drawOver(BitmapData& target) const {
    return drawOnto(nullptr, target);
}

bool PackedPicture::drawOverCopyOf(const BitmapData& beneath, BitmapData& target) const {
    return drawOnto(&beneath, target);
}

bool PackedPicture::drawOnto(const BitmapData* beneath, BitmapData& target) const {
    if (target.width() != width_ || target.height() != height_) return false;
    if (beneath && (beneath->width() != width_ || beneath->height() != height_)) return false;
    // The pixels a piece is drawn over: the target's own, or first copied from `beneath`
    // (not where an opaque run replaces them).
    auto under = [&](int y, size_t x, size_t n) {
        uint32_t* d = target.mutableRow(y) + x;
        if (beneath) std::memcpy(d, beneath->row(y) + x, n * sizeof(uint32_t));
        return d;
    };
    eachPiece(
        [&](int y, size_t x, size_t n, uint32_t p) {
            if (p >> 24 == 0xFF) {
                std::fill_n(target.mutableRow(y) + x, n, p);
                return;
            }
            uint32_t* d = under(y, x, n);
            if (p != 0)
                for (size_t i = 0; i < n; ++i) d[i] = blit::over(d[i], p);
        },
        [&](int y, size_t x, size_t n, const uint32_t* p) {
            uint32_t* d = under(y, x, n);
            for (size_t i = 0; i < n; ++i) d[i] = blit::over(d[i], p[i]);
        });
    target.markChanged();
    return true;
}

}  // namespace rt
