#include "tiles/App_BlockSmall.h"

#include "app/DocClass.h"
#include "app/ModelApp.h"
#include "app/ModelDevice.h"
#include "ui/UILabel.h"

App_BlockSmall::App_BlockSmall(const Data_Table::Row& elementInfo, const std::string& color,
                               double passScaleTo)
    : myElementInfo(elementInfo), scaleTo(passScaleTo), picture(std::make_shared<rt::Bitmap>()) {
    name = TileParts::cellText(myElementInfo[Data_Table::symbol]);
    addChild(picture);
    changeColor(color);
}

double App_BlockSmall::symbolFactor() {
    const ModelDevice& device = *DocClass::modelDevice;
    return device.appOS == "android" && device.appDevice == "tablet" ? 0.7 : 0.9;
}

double App_BlockSmall::tableScale(double scaleTo) {
    const ModelDevice& device = *DocClass::modelDevice;
    return device.appOS == "iOS" || device.appDevice == "tablet" ? 1.1 * scaleTo : scaleTo;
}

void App_BlockSmall::changeColor(const std::string& color) {
    const ModelApp& app = *DocClass::modelApp;
    bool blank = myElementInfo[Data_Table::symbol].isMissing();
    bool radius = app.selectedClassification == "radius";

    rt::Container composition;
    auto face = TileParts::face("A_", myElementInfo, color, scaleTo);
    composition.addChild(face);
    if (!blank && !radius) {
        labelColor = TileParts::symbolStyle("A_", myElementInfo);
        auto symbol =
            std::make_shared<UILabel>(TileParts::cellText(myElementInfo[Data_Table::symbol]),
                                      labelColor, scaleTo * symbolFactor());
        TileParts::centreOn(*symbol, face->width() / 2, face->height() / 2);
        if (myElementInfo[size_t(app.selectedClassificationSlot)].isMissing())
            symbol->setAlpha(0.4);
        composition.addChild(symbol);
    } else if (auto disc = radius ? TileParts::discOnFace(myElementInfo, face->bounds(), scaleTo)
                                  : nullptr) {
        composition.addChild(disc);
    }
    TileParts::drawInto(*picture, composition);
    drawnParts = TileParts::describe(composition);
}
