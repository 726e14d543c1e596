#include "runtime/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "runtime/diagnostics/Log.h"

namespace rt {

namespace {

const char* const kFaceFiles[4] = {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf",
                                   "OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"};

struct Registry {
    std::string directory = "/usr/share/fonts/truetype/open-sans";
    std::array<std::unique_ptr<Font>, 4> faces;
    uint64_t generation = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

int quantise(double pixels) {
    return int(std::lround(pixels * Font::kSizeSteps));
}

}  // namespace

Font& Font::face(bool bold, bool italic) {
    return face(faceIndex(bold, italic));
}

Font& Font::face(int index) {
    Registry& r = registry();
    index &= 3;
    if (!r.faces[size_t(index)])
        r.faces[size_t(index)] = std::make_unique<Font>(r.directory + "/" + kFaceFiles[index]);
    return *r.faces[size_t(index)];
}

void Font::setDirectory(const std::string& dir) {
    Registry& r = registry();
    if (dir == r.directory) return;
    r.directory = dir;
    for (auto& f : r.faces) f.reset();
    ++r.generation;
}

const std::string& Font::directory() {
    return registry().directory;
}
uint64_t Font::generation() {
    return registry().generation;
}

Font::Font(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (in) data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto info = std::make_unique<stbtt_fontinfo>();
    int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), data_.data(), offset) || info->numGlyphs <= 0) {
        Log::line("text: cannot read font " + path);
        data_.clear();
        return;
    }
    info_ = std::move(info);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &asc, &desc, &gap);
    ascent_ = asc, descent_ = -desc, lineGap_ = gap;
    unitsPerEm_ = 1.0 / stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
    notdefEmpty_ = stbtt_IsGlyphEmpty(info_.get(), 0) != 0;
    advance_.assign(size_t(info_->numGlyphs), -1);
}

Font::~Font() = default;

int Font::glyphIndex(char32_t cp) {
    if (!info_) return 0;
    if (cp < latinGlyph_.size()) {
        int& slot = latinGlyph_[cp];
        if (slot == 0) slot = stbtt_FindGlyphIndex(info_.get(), int(cp)) + 1;
        return slot - 1;
    }
    auto it = otherGlyph_.find(cp);
    if (it != otherGlyph_.end()) return it->second;
    int g = stbtt_FindGlyphIndex(info_.get(), int(cp));
    otherGlyph_.emplace(cp, g);
    return g;
}

double Font::advance(int glyph, double size) {
    if (!info_ || glyph < 0 || size_t(glyph) >= advance_.size()) return 0;
    int& a = advance_[size_t(glyph)];
    if (a < 0) {
        int adv = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info_.get(), glyph, &adv, &bearing);
        // A .notdef without width still needs room for the box drawn in its place.
        if (glyph == 0 && notdefEmpty_ && adv <= 0) adv = int(unitsPerEm_ * 0.6);
        a = std::max(adv, 0);
    }
    return a * emScale(size);
}

double Font::kerning(int left, int right, double size) {
    if (!info_ || left <= 0 || right <= 0 || left > 0xFFFF || right > 0xFFFF) return 0;
    uint32_t key = (uint32_t(left) << 16) | uint32_t(right);
    auto it = kerning_.find(key);
    if (it == kerning_.end())
        it = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(info_.get(), left, right)).first;
    return it->second * emScale(size);
}

const GlyphBitmap& Font::bitmap(int glyph, double sizeX, double sizeY, int phase) {
    static const GlyphBitmap kNone;
    int qx = quantise(sizeX), qy = quantise(sizeY);
    if (!info_ || glyph < 0 || glyph >= info_->numGlyphs || qx <= 0 || qy <= 0 ||
        qx > quantise(kMaxPixelSize) || qy > quantise(kMaxPixelSize))
        return kNone;
    phase = std::clamp(phase, 0, kSubpixelPhases - 1);
    uint64_t key = (uint64_t(uint32_t(qx)) << 44) | (uint64_t(uint32_t(qy)) << 24) |
                   (uint64_t(uint32_t(phase)) << 16) | uint64_t(uint32_t(glyph));
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return it->second;
    if (bitmaps_.size() >= kMaxCachedBitmaps) bitmaps_.clear();  // a crude bound, rarely reached

    GlyphBitmap& b = bitmaps_[key];
    double px = double(qx) / kSizeSteps, py = double(qy) / kSizeSteps;
    if (glyph == 0 && notdefEmpty_) {
        makeBox(b, px, py);
        return b;
    }
    float scaleX = float(emScale(px)), scaleY = float(emScale(py));
    float shift = float(phase) / kSubpixelPhases;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info_.get(), glyph, scaleX, scaleY, shift, 0, &x0, &y0, &x1,
                                    &y1);
    if (x1 <= x0 || y1 <= y0) return b;
    b.left = x0, b.top = y0, b.width = x1 - x0, b.height = y1 - y0;
    b.coverage.assign(size_t(b.width) * size_t(b.height), 0);
    stbtt_MakeGlyphBitmapSubpixel(info_.get(), b.coverage.data(), b.width, b.height, b.width,
                                  scaleX, scaleY, shift, 0, glyph);
    return b;
}

// The hollow box shown for a character the face lacks, when its .notdef draws nothing.
void Font::makeBox(GlyphBitmap& out, double sizeX, double sizeY) const {
    int w = std::max(2, int(std::lround(sizeX * 0.5)));
    int h = std::max(2, int(std::lround(sizeY * 0.7)));
    int stroke = std::max(1, int(std::lround(sizeY / 16)));
    out.left = std::max(0, int(std::lround(sizeX * 0.05)));
    out.top = -h;
    out.width = w;
    out.height = h;
    out.coverage.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
            if (edge) out.coverage[size_t(y) * size_t(w) + size_t(x)] = 255;
        }
    }
}

}  // namespace rt
