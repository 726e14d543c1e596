#include "runtime/render/TextLayout.h"

#include <array>
#include <cmath>

#include "runtime/render/Font.h"

namespace rt {

struct TextLayout::Item {
    int glyph;
    int face;
    double kern;  // against the previous item, applied only within a line
    double advance;
    bool space;
};

namespace {

bool isSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}
// Control characters take no room and draw nothing (newlines were breaks already).
bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// Per coverage value: the colour's share and the destination's (premultiplied over).
struct CoverageTables {
    bool made = false;
    uint32_t color = 0, f = 0;
    uint32_t src[256], keep[256];
};

// The tables of a colour at an opacity. A screen's texts come in a handful of colours and
// opacities, and a tile's few glyphs cost less to draw than their tables to make, so the
// last few are kept. Valid until the next call.
const CoverageTables& coverageTables(uint32_t color, uint32_t f) {
    constexpr size_t kKept = 8;
    thread_local std::array<CoverageTables, kKept> kept;
    thread_local size_t next = 0;
    for (const CoverageTables& t : kept)
        if (t.made && t.color == color && t.f == f) return t;
    CoverageTables& t = kept[next];
    next = (next + 1) % kKept;
    t.made = true, t.color = color, t.f = f;
    for (uint32_t c = 0; c < 256; ++c) {
        uint32_t a = (c * f) >> 8;  // 0..255
        t.src[c] = blit::scale(color, a + (a >> 7));
        uint32_t inv = 255 - (t.src[c] >> 24);
        t.keep[c] = inv + (inv >> 7);
    }
    return t;
}

}  // namespace

TextLayout::TextLayout(const std::vector<TextRun>& runs, const TextFormat& format, double boxWidth,
                       bool wordWrap)
    : format_(format), fontGeneration_(Font::generation()) {
    double size = std::isfinite(format.size) && format.size > 0 ? format.size : 0;
    format_.size = size;
    Font& base = Font::face(format.bold, format.italic);
    ascent_ = base.ascent(size);
    descent_ = base.descent(size);
    double leading = std::isfinite(format.leading) ? format.leading : 0;
    lineHeight_ = std::max(0.0, ascent_ + descent_ + base.lineGap(size) + leading);
    double available = boxWidth - 2 * TextField::kGutter;

    std::vector<Item> items;
    int prevGlyph = -1, prevFace = -1;
    for (const TextRun& run : runs) {
        if (run.lineBreak) {
            addParagraph(items, available, wordWrap);
            items.clear();
            prevGlyph = -1;
            continue;
        }
        int face = Font::faceIndex(format.bold || run.bold, format.italic || run.italic);
        Font& font = Font::face(face);
        for (char32_t cp : run.text) {
            if (isControl(cp) && cp != '\t') continue;
            bool space = isSpace(cp);
            int g = font.glyphIndex(space ? U' ' : cp);
            double kern = face == prevFace && prevGlyph >= 0 ? font.kerning(prevGlyph, g, size) : 0;
            items.push_back(Item{g, face, kern, font.advance(g, size), space});
            prevGlyph = g, prevFace = face;
        }
    }
    addParagraph(items, available, wordWrap);
}

// Breaks one paragraph (text between breaks) into lines: greedily at the last space that
// fits, or inside a word too long for a line of its own. Spaces may hang past the edge.
void TextLayout::addParagraph(const std::vector<Item>& items, double available, bool wordWrap) {
    size_t start = 0;
    std::vector<double> pens;  // pen positions of the current line's items
    do {
        double pen = 0, width = 0;
        size_t j = start, breakAfter = 0;  // one past the last space, 0 = none yet
        double widthAtBreak = 0;
        pens.clear();
        for (; j < items.size(); ++j) {
            const Item& it = items[j];
            double x = pen + (j > start ? it.kern : 0);
            if (wordWrap && j > start && !it.space && x + it.advance > available) break;
            pens.push_back(x);
            pen = x + it.advance;
            if (it.space) {
                breakAfter = j + 1;
                widthAtBreak = width;
            } else {
                width = pen;
            }
        }
        size_t end = j;
        if (j < items.size() && breakAfter > start) {
            end = breakAfter;
            width = widthAtBreak;
        }
        double align = format_.align == TextAlign::Center  ? 0.5
                       : format_.align == TextAlign::Right ? 1
                                                           : 0;
        Line line;
        line.baseline = TextField::kGutter + lineHeight_ * double(lines_.size()) + ascent_;
        line.x = TextField::kGutter + (available - width) * align;
        line.width = width;
        line.first = glyphs_.size();
        for (size_t k = start; k < end; ++k) {
            if (!items[k].space)
                glyphs_.push_back(Glyph{line.x + pens[k - start], items[k].glyph, items[k].face});
        }
        line.end = glyphs_.size();
        lines_.push_back(line);
        textWidth_ = std::max(textWidth_, width);
        start = end;
    } while (start < items.size());
}

void TextLayout::draw(BitmapData& target, const Transform2& t, double alpha,
                      const blit::PixelSpan& span) const {
    uint32_t f = blit::alpha256(alpha);
    double sizeX = format_.size * t.sx, sizeY = format_.size * t.sy;
    // Mirrored or degenerate transforms are normalised to drawing nothing.
    if (f == 0 || span.empty() || !(sizeX > 0) || !(sizeY > 0) || sizeX > Font::kMaxPixelSize ||
        sizeY > Font::kMaxPixelSize || !std::isfinite(t.tx) || !std::isfinite(t.ty))
        return;
    const CoverageTables& tables =
        coverageTables(BitmapData::premultiply(0xFF000000u | (format_.color & 0xFFFFFFu)), f);
    const uint32_t* src = tables.src;
    const uint32_t* keep = tables.keep;
    double ascentPx = ascent_ * t.sy, descentPx = descent_ * t.sy;
    for (const Line& line : lines_) {
        double baseline = std::round(line.baseline * t.sy + t.ty);
        // Written so that NaN fails too: such lines are skipped, never cast to int.
        if (!(baseline + descentPx + 1 >= span.y0 && baseline - ascentPx - 1 <= span.y1)) continue;
        for (size_t k = line.first; k < line.end; ++k) {
            const Glyph& g = glyphs_[k];
            double gx = g.x * t.sx + t.tx;
            double whole = std::floor(gx);
            int phase = int(std::lround((gx - whole) * Font::kSubpixelPhases));
            if (phase == Font::kSubpixelPhases) whole += 1, phase = 0;
            if (!(whole >= -1e6 && whole <= 1e6)) continue;
            const GlyphBitmap& b = Font::face(g.face).bitmap(g.glyph, sizeX, sizeY, phase);
            int left = int(whole) + b.left, top = int(baseline) + b.top;
            int x0 = std::max(left, span.x0), x1 = std::min(left + b.width, span.x1);
            int y0 = std::max(top, span.y0), y1 = std::min(top + b.height, span.y1);
            for (int y = y0; y < y1; ++y) {
                const uint8_t* cov =
                    b.coverage.data() + size_t(y - top) * size_t(b.width) + (x0 - left);
                uint32_t* d = target.mutableRow(y);
                for (int x = x0; x < x1; ++x, ++cov) {
                    uint32_t c = *cov;
                    if (c != 0) d[x] = src[c] + blit::scale(d[x], keep[c]);
                }
            }
        }
    }
}

}  // namespace rt
