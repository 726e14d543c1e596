#include "ui/UIActionSheet.h"

#include "ui/KitParts.h"

using kitparts::entryOrNone;

UIActionSheet::UIActionSheet(const UILook& look, const std::string& backgroundName,
                             const std::vector<std::string>& buttonGrahpicsList,
                             const std::vector<std::string>& buttonGraphicsDownList,
                             const std::vector<std::string>& buttonLabels,
                             const std::vector<std::string>& buttonIcons,
                             const std::vector<std::string>& buttonIconPos,
                             const std::vector<std::string>& buttonFont,
                             const std::vector<std::string>& buttonFontDown,
                             const std::string& warningText, double buttonGap, double scaleTo) {
    name = "UIActionSheet";
    const double margin = look.margin;
    actionBackground = std::make_shared<UIGraphic>(look, backgroundName, scaleTo);
    addChild(actionBackground);

    scrollHolder = std::make_shared<rt::Container>();
    for (size_t i = 0; i < buttonGrahpicsList.size(); ++i) {
        auto button = std::make_shared<UIButton>(
            look, buttonGrahpicsList[i], entryOrNone(buttonGraphicsDownList, i),
            entryOrNone(buttonLabels, i), entryOrNone(buttonFont, i),
            entryOrNone(buttonFontDown, i), entryOrNone(buttonIcons, i),
            entryOrNone(buttonIconPos, i), scaleTo);
        singleButtonArray.push_back(button);
        scrollHolder->addChild(button);
    }
    kitparts::stack(singleButtonArray, buttonGap);

    const double backgroundWidth = actionBackground->width();
    actionText = std::make_shared<UILabel>(warningText, "labelGeneralWhite", scaleTo);
    actionText->setPosition((backgroundWidth - actionText->width()) / 2, margin);
    addChild(actionText);

    scrollHolder->setPosition((backgroundWidth - scrollHolder->width()) / 2,
                              actionBackground->height() - margin - scrollHolder->height());
    addChild(scrollHolder);  // the background stays at the bottom, the buttons on top
}
