#include "ui/UIScrollList.h"

#include "ui/KitParts.h"

using kitparts::entryOrNone;

UIScrollList::UIScrollList(const UILook& look, const std::string& up, const std::string& down,
                           const std::vector<std::string>& labelText,
                           const std::vector<std::string>& linkNames, const std::string& font,
                           const std::string& fontDown, const std::vector<std::string>& icon,
                           const std::string& iconPos, double gap, double scaleTo,
                           const std::string& disabled, const std::string& selected)
    : savedNames(linkNames), buttonGap(gap) {
    name = "UIScrollList";
    clipRectangle = std::make_shared<rt::Shape>();
    fillClip(100, 100);
    addChild(clipRectangle);
    for (size_t i = 0; i < linkNames.size(); ++i) {
        auto button =
            std::make_shared<UIButton>(look, up, down, entryOrNone(labelText, i), font, fontDown,
                                       entryOrNone(icon, i), iconPos, scaleTo, disabled, selected);
        singleButtonArray.push_back(button);
        addChild(button);
    }
}

void UIScrollList::fillClip(double width, double height) {
    clipRectangle->clear();
    clipRectangle->fillRect({0, 0, width, height}, 0xFFFFFFFF);
}

void UIScrollList::reorient(int scrollHeight) {
    kitparts::stack(singleButtonArray, buttonGap);
    double width = singleButtonArray.empty() ? 0 : singleButtonArray.front()->width();
    double bottom = singleButtonArray.empty()
                        ? 0
                        : singleButtonArray.back()->y() + singleButtonArray.back()->height();
    double height = scrollHeight > bottom ? bottom : scrollHeight;
    fillClip(width, height);
    setClipRect(rt::Rect{0, 0, width, height});
}
