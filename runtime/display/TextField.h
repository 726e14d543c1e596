// A box of styled text. It takes HTML text with <B>, <I>, <BR> and the five XML entities;
// any other markup is shown as the characters it is made of, never interpreted. Typeface
// (one sans family in four faces), size, colour and alignment come from its format, usually
// set from a text style. Text is laid out in the field's own units and rasterised at the
// scale it is drawn at, so it stays sharp when scaled. Like a classic text field it keeps a
// 2-unit gutter on every side: textWidth/textHeight measure the text without it.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    double size = 12;           // font pixel size in the field's units
    uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;          // base face; <B> and <I> add to it
    bool italic = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;  // extra space between lines
    bool operator==(const TextFormat&) const = default;
};

class TextLayout;

class TextField : public DisplayObject {
  public:
    static constexpr double kGutter = 2;

    TextField();
    ~TextField() override;

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f);

    // HTML text as set; text() is the plain text shown (entities decoded, tags dropped).
    void setHtmlText(const std::string& html);
    const std::string& htmlText() const { return html_; }
    // Plain text, shown exactly (no markup).
    void setText(const std::string& plain);
    std::string text() const;

    // Wrap at the box width; when off, lines break only at <BR>.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

    // The box, in the field's own units (before its scale). Setting width/height on a text
    // field resizes the box, not the scale.
    double fieldWidth() const { return fieldWidth_; }
    double fieldHeight() const { return fieldHeight_; }
    void setWidth(double w) override;
    void setHeight(double h) override;

    // Measured size of the laid-out text, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    Rect contentBounds() const override { return {0, 0, fieldWidth_, fieldHeight_}; }
    uint64_t contentVersion() const override { return version_; }
    void drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                     const Rect& clip) const override;

    // Where the four font files are (regular, bold, italic, bold italic of one family).
    // Defaults to the Debian package's folder; the program points it at the pack.
    static void setFontDirectory(const std::string& dir);
    static const std::string& fontDirectory();

  private:
    const TextLayout& layout() const;
    void changed();

    TextFormat format_;
    std::string html_;
    bool wordWrap_ = false;
    double fieldWidth_ = 100;
    double fieldHeight_ = 100;
    uint64_t version_;
    mutable std::unique_ptr<TextLayout> layout_;  // rebuilt lazily after a change
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace rt
