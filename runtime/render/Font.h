// One face of the text fields' font family (regular, bold, italic, bold italic), read with
// stb_truetype from the font directory on first use: metrics, kerning and a cache of 8-bit
// coverage bitmaps keyed by (size quantised to 1/4 pixel, horizontal quarter-pixel phase,
// glyph). A face whose file cannot be read logs one line, measures as empty and draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace rt {

// Coverage of one glyph, placed relative to the pen on the baseline (whole pixels).
struct GlyphBitmap {
    int left = 0;
    int top = 0;  // negative: above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height, rows top to bottom
};

class Font {
  public:
    static constexpr int kSubpixelPhases = 4;
    static constexpr int kSizeSteps = 4;           // rasterised sizes are multiples of 1/4 px
    static constexpr double kMaxPixelSize = 1024;  // larger text is not drawn

    // The face for a style from the current directory, loaded on first use; never null.
    static Font& face(bool bold, bool italic);
    static int faceIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }
    static Font& face(int index);
    // Changing the directory drops the loaded faces and bumps generation().
    static void setDirectory(const std::string& dir);
    static const std::string& directory();
    static uint64_t generation();

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return info_ != nullptr; }

    // Vertical metrics for an em of `size` pixels; descent is positive (below the baseline).
    double ascent(double size) const { return ascent_ * emScale(size); }
    double descent(double size) const { return descent_ * emScale(size); }
    double lineGap(double size) const { return lineGap_ * emScale(size); }

    // The glyph of a code point: 0 (.notdef) when the face lacks it.
    int glyphIndex(char32_t cp);
    double advance(int glyph, double size);
    double kerning(int left, int right, double size);

    // The glyph drawn at an em of sizeX by sizeY pixels, shifted right by phase/4 pixel.
    // Sizes are quantised to 1/4 px. Stays valid until the next call.
    const GlyphBitmap& bitmap(int glyph, double sizeX, double sizeY, int phase);

  private:
    double emScale(double size) const { return unitsPerEm_ > 0 ? size / unitsPerEm_ : 0; }
    void makeBox(GlyphBitmap& out, double sizeX, double sizeY) const;

    static constexpr size_t kMaxCachedBitmaps = 4096;

    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    double unitsPerEm_ = 0;
    double ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
    bool notdefEmpty_ = true;
    std::array<int, 256> latinGlyph_{};  // code point + 1 -> glyph, 0 = not looked up yet
    std::unordered_map<char32_t, int> otherGlyph_;
    std::vector<int> advance_;  // per glyph, font units; -1 = not looked up yet
    std::unordered_map<uint32_t, int> kerning_;
    std::unordered_map<uint64_t, GlyphBitmap> bitmaps_;
};

}  // namespace rt
