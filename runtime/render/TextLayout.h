// The laid-out text of a text field, in the field's own units: runs broken into lines (at
// breaks, and at the box width when wrapping), each aligned within the box less its
// gutters, and the glyphs' pen positions. Drawing rasterises at the scale it is drawn at.
// Built by TextField and rebuilt by it when text, format, box width or fonts change.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Blit.h"
#include "runtime/render/HtmlText.h"

namespace rt {

class TextLayout {
  public:
    struct Glyph {
        double x = 0;  // pen position in the field's units, alignment included
        int glyph = 0;
        int face = 0;  // Font::faceIndex
    };
    struct Line {
        double baseline = 0;        // in the field's units
        double x = 0;               // where the line starts
        double width = 0;           // advance width, trailing spaces left out
        size_t first = 0, end = 0;  // glyphs of the line
    };

    // An empty text is one empty line, so a field keeps its height when cleared.
    TextLayout(const std::vector<TextRun>& runs, const TextFormat& format, double boxWidth,
               bool wordWrap);

    double textWidth() const { return textWidth_; }
    double textHeight() const { return lineHeight_ * double(lines_.size()); }
    double lineHeight() const { return lineHeight_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    uint64_t fontGeneration() const { return fontGeneration_; }

    // Draws into the whole pixels of `span` (the clip and the box, already intersected).
    void draw(BitmapData& target, const Transform2& toTarget, double alpha,
              const blit::PixelSpan& span) const;

  private:
    struct Item;
    void addParagraph(const std::vector<Item>& items, double available, bool wordWrap);

    TextFormat format_;
    double ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    double textWidth_ = 0;
    std::vector<Line> lines_;
    std::vector<Glyph> glyphs_;
    uint64_t fontGeneration_;
};

}  // namespace rt
