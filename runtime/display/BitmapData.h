// A picture in memory: RGBA8, premultiplied by alpha, rows top to bottom. Each pixel is one
// 32-bit word whose bytes in memory are R, G, B, A (so a frame can go to a canvas or a PNG
// as it is). Every change bumps `version`, which tells the compositor to redraw.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/PixelAllocator.h"

namespace rt {

class DisplayObject;

class BitmapData {
  public:
    // fillArgb is 0xAARRGGBB, not premultiplied (as pictures are usually described).
    BitmapData(int width, int height, uint32_t fillArgb = 0x00FFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }
    uint64_t version() const { return version_; }

    const uint32_t* pixels() const { return pixels_.data(); }
    const uint32_t* row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    // Mutable access; call markChanged() after writing.
    uint32_t* mutablePixels() { return pixels_.data(); }
    uint32_t* mutableRow(int y) { return pixels_.data() + size_t(y) * size_t(width_); }
    void markChanged();
    // Records that every change since `since` lay inside `areas` (this picture's pixels), so
    // that a frame repaints only those; any later change forgets them.
    void markChangedIn(uint64_t since, std::vector<Rect> areas);
    // The areas recorded, when they hold every change since `version`; null otherwise.
    const std::vector<Rect>* changedAreasSince(uint64_t version) const;

    // Whether every pixel is fully opaque (cached per version; lets blits copy instead of blend).
    bool isOpaque() const;
    // The smallest rectangle holding every pixel of at least `minAlpha`; empty when none has.
    Rect opaqueBounds(uint8_t minAlpha) const;

    // 0xAARRGGBB, not premultiplied; outside the picture: 0.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    // Replaces the pixels of the rectangle (not blended).
    void fillRect(const Rect& area, uint32_t argb);
    // Copies a rectangle of another picture to a point of this one (not blended).
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest);
    std::shared_ptr<BitmapData> clone() const;

    // Draws a subtree into this picture in the subtree's own space: the root's own position,
    // scale, turn and opacity are not applied, its descendants' are.
    void draw(const DisplayObject& root);
    // The same within one area of this picture.
    void draw(const DisplayObject& root, const Rect& area);

    // Pixel packing helpers.
    static uint32_t premultiply(uint32_t argb);
    static uint32_t unpremultiply(uint32_t rgbaPremul);

  private:
    int width_;
    int height_;
    std::vector<uint32_t, PixelAllocator> pixels_;
    uint64_t version_;
    uint64_t changedSince_ = 0;  // what changedAreas_ holds the changes since
    uint64_t changedAsOf_ = 0;   // the version they lead to
    std::vector<Rect> changedAreas_;
    mutable uint64_t opaqueVersion_ = 0;
    mutable bool opaque_ = false;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
