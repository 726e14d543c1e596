#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "runtime/render/Compositor.h"

namespace rt {

namespace {
// Versions are unique across pictures, so a Bitmap that swaps its picture also sees a change.
std::atomic<uint64_t> gNextVersion{1};
}  // namespace

BitmapData::BitmapData(int width, int height, uint32_t fillArgb)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(size_t(width_) * size_t(height_), premultiply(fillArgb)),
      version_(gNextVersion++) {}

void BitmapData::markChanged() {
    version_ = gNextVersion++;
}

void BitmapData::markChangedIn(uint64_t since, std::vector<Rect> areas) {
    markChanged();
    changedSince_ = since;
    changedAsOf_ = version_;
    changedAreas_ = std::move(areas);
}

const std::vector<Rect>* BitmapData::changedAreasSince(uint64_t version) const {
    return changedAsOf_ == version_ && changedSince_ == version ? &changedAreas_ : nullptr;
}

bool BitmapData::isOpaque() const {
    if (opaqueVersion_ != version_) {
        opaque_ = std::all_of(pixels_.begin(), pixels_.end(),
                              [](uint32_t p) { return (p >> 24) == 0xFF; });
        opaqueVersion_ = version_;
    }
    return opaque_;
}

uint32_t BitmapData::premultiply(uint32_t argb) {
    uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
    return (a << 24) | (b << 16) | (g << 8) | r;
}

uint32_t BitmapData::unpremultiply(uint32_t p) {
    uint32_t a = p >> 24, r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
    if (a == 0) return 0;
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

Rect BitmapData::opaqueBounds(uint8_t minAlpha) const {
    int left = width_, right = -1, top = height_, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* p = row(y);
        for (int x = 0; x < width_; ++x) {
            if ((p[x] >> 24) < minAlpha) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {};
    return {double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    mutableRow(y)[x] = premultiply(argb);
    markChanged();
}

void BitmapData::fillRect(const Rect& area, uint32_t argb) {
    Rect r = area.outward().intersected(rect());
    if (r.empty()) return;
    uint32_t p = premultiply(argb);
    for (int y = int(r.y); y < int(r.bottom()); ++y) {
        // Clearing (a snapshot drawn again) goes at the speed of memset.
        if (p == 0)
            std::memset(mutableRow(y) + int(r.x), 0, size_t(r.width) * sizeof(uint32_t));
        else
            std::fill_n(mutableRow(y) + int(r.x), int(r.width), p);
    }
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point dest) {
    Rect src = sourceRect.outward().intersected(source.rect());
    int dx = int(std::floor(dest.x)) + int(src.x - std::floor(sourceRect.x));
    int dy = int(std::floor(dest.y)) + int(src.y - std::floor(sourceRect.y));
    Rect dst = Rect{double(dx), double(dy), src.width, src.height}.intersected(rect());
    if (dst.empty()) return;
    int sx = int(src.x) + (int(dst.x) - dx), sy = int(src.y) + (int(dst.y) - dy);
    for (int y = 0; y < int(dst.height); ++y) {
        std::copy_n(source.row(sy + y) + sx, int(dst.width),
                    mutableRow(int(dst.y) + y) + int(dst.x));
    }
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Made empty, so that the pixels are copied without being filled first.
    auto copy = std::make_shared<BitmapData>(0, 0);
    copy->width_ = width_;
    copy->height_ = height_;
    copy->pixels_ = pixels_;
    copy->markChanged();
    return copy;
}

void BitmapData::draw(const DisplayObject& root) {
    Compositor::drawSubtree(*this, root, rect());
    markChanged();
}

void BitmapData::draw(const DisplayObject& root, const Rect& area) {
    Compositor::drawSubtree(*this, root, area.outward().intersected(rect()));
    markChanged();
}

}  // namespace rt
