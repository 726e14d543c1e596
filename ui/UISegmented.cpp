#include "ui/UISegmented.h"

#include "ui/KitParts.h"

using kitparts::entryOrNone;

UISegmented::UISegmented(const UILook& look, const std::string& up, const std::string& down,
                         const std::vector<std::string>& labelText,
                         const std::vector<std::string>& linkNames, const std::string& font,
                         const std::string& fontDown, const std::vector<std::string>& icon,
                         const std::string& iconPos, double scaleTo)
    : savedNames(linkNames) {
    name = "UISegmented";
    double left = 0;
    for (size_t i = 0; i < linkNames.size(); ++i) {
        const char* part = i == 0 ? "Left" : i + 1 == linkNames.size() ? "Right" : "Mid";
        auto segment =
            std::make_shared<UIButton>(look, up + part, down + part, entryOrNone(labelText, i),
                                       font, fontDown, entryOrNone(icon, i), iconPos, scaleTo);
        if (i > 0) left += singleButtonArray.back()->width() - 1;
        segment->setX(left);
        singleButtonArray.push_back(segment);
        addChild(segment);
    }
}
