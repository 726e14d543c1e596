// One line or a few lines of styled text: a packaged text style (a pre-styled "labelMain"
// field and, in some styles, a "labelIndent" letterpress copy) scaled by the caller's
// factor. Text is HTML with <B>, <I> and <BR> only; every new text re-fits the fields.
#pragma once

#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

class UILabel : public rt::Container {
  public:
    UILabel(const std::string& labelText, const std::string& font, double scaleTo);

    // Replaces the text: laid out on a 500-unit line, then fitted to the text (+8 wide,
    // +6 high) and placed at (2, 1.5) inside the style item; the letterpress copy likewise,
    // at the style's offset from the main field.
    void newText(const std::string& myText);

    // The created text-style item (the large tile reaches its fields to set captions).
    rt::ContainerPtr myLabel;
    rt::TextField& labelMain() const;
    // Null when the style has no letterpress copy.
    rt::TextField* labelIndent() const;

    static constexpr double kLayoutWidth = 500;

  private:
    // Where the style put the letterpress copy relative to the main field.
    double indentDx_ = 0;
    double indentDy_ = 0;
};
