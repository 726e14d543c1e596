#include "ui/UILabel.h"

#include "ui/UIGraphic.h"

namespace {

void fit(rt::TextField& field, double x, double y) {
    field.setWidth(field.textWidth() + 8);
    field.setHeight(field.textHeight() + 6);
    field.setPosition(x, y);
}

}  // namespace

UILabel::UILabel(const std::string& labelText, const std::string& font, double scaleTo) {
    name = font;
    myLabel = rt::Assets::current().createTextStyle(font);
    myLabel->setScale(scaleTo);
    if (rt::TextField* indent = labelIndent()) {
        const rt::TextField& main = labelMain();
        indentDx_ = indent->x() - main.x();
        indentDy_ = indent->y() - main.y();
    }
    newText(labelText);
    addChild(myLabel);
}

rt::TextField& UILabel::labelMain() const {
    return static_cast<rt::TextField&>(*myLabel->getChildByName("labelMain"));
}

rt::TextField* UILabel::labelIndent() const {
    return static_cast<rt::TextField*>(myLabel->getChildByName("labelIndent").get());
}

void UILabel::newText(const std::string& myText) {
    rt::TextField& main = labelMain();
    main.setWidth(kLayoutWidth);
    main.setHtmlText(myText);
    fit(main, 2, 1.5);
    // The copy keeps the style's offset from the main field so the letterpress still shows,
    // and is laid out on the same line as the main text: left at its last, narrower fit, a
    // wrapping style would break the copy into other lines than the text it lies under.
    if (rt::TextField* indent = labelIndent()) {
        indent->setWidth(kLayoutWidth);
        indent->setHtmlText(myText);
        fit(*indent, 2 + indentDx_, 1.5 + indentDy_);
    }
}
