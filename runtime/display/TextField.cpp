#include "runtime/display/TextField.h"

#include <cmath>

#include "runtime/render/Font.h"
#include "runtime/render/HtmlText.h"
#include "runtime/render/TextLayout.h"

namespace rt {

namespace {
// Versions are unique across fields, so a new field never looks like an old one drawn before.
uint64_t nextVersion() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

TextField::TextField() : version_(nextVersion()) {}
TextField::~TextField() = default;

void TextField::setFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    changed();
}

void TextField::setHtmlText(const std::string& html) {
    if (html == html_) return;
    html_ = html;
    changed();
}

void TextField::setText(const std::string& plain) {
    setHtmlText(HtmlText::escape(plain));
}

std::string TextField::text() const {
    return HtmlText::plainText(HtmlText::parse(html_));
}

void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    changed();
}

void TextField::setWidth(double w) {
    if (!std::isfinite(w) || w < 0 || w == fieldWidth_) return;  // NaN, infinite, negative: ignored
    fieldWidth_ = w;
    changed();
}

void TextField::setHeight(double h) {
    if (!std::isfinite(h) || h < 0 || h == fieldHeight_) return;
    fieldHeight_ = h;
    version_ = nextVersion();  // the box clips differently; the layout stays
}

double TextField::textWidth() const {
    return layout().textWidth();
}
double TextField::textHeight() const {
    return layout().textHeight();
}
int TextField::numLines() const {
    return int(layout().lines().size());
}

void TextField::drawContent(BitmapData& target, const Transform2& toTarget, double alpha,
                            const Rect& clip) const {
    blit::PixelSpan span = blit::pixelsOf(toTarget.apply(contentBounds()), clip, target);
    if (span.empty()) return;
    layout().draw(target, toTarget, alpha, span);
}

void TextField::setFontDirectory(const std::string& dir) {
    Font::setDirectory(dir);
}
const std::string& TextField::fontDirectory() {
    return Font::directory();
}

const TextLayout& TextField::layout() const {
    if (!layout_ || layout_->fontGeneration() != Font::generation())
        layout_ =
            std::make_unique<TextLayout>(HtmlText::parse(html_), format_, fieldWidth_, wordWrap_);
    return *layout_;
}

void TextField::changed() {
    layout_.reset();
    version_ = nextVersion();
}

}  // namespace rt
