#include "tiles/App_BlockSmall.h"

#include "app/DocClass.h"
#include "app/ModelApp.h"
#include "app/ModelDevice.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

App_BlockSmall::App_BlockSmall(const ElementRow& elementInfo, const std::string& color, double passScaleTo)
    : myElementInfo(elementInfo), scaleTo(passScaleTo), picture(std::make_shared<rt::Bitmap>()) {
    name = ElementCells::text(myElementInfo, ElementCells::SYMBOL);
    addChild(picture);
    changeColor(color);
}

double App_BlockSmall::symbolFactor() {
    const ModelDevice& device = *DocClass::modelDevice;
    return device.appOS == "android" && device.appDevice == "tablet" ? 0.7 : 0.9;
}

void App_BlockSmall::changeColor(const std::string& color) {
    const ModelApp& app = *DocClass::modelApp;
    bool blank = ElementCells::isBlank(myElementInfo);
    bool radius = app.selectedClassification == "radius";

    rt::Container composition;
    auto face = std::make_shared<UIGraphic>("A_" + (blank ? std::string("FFFFFF") : color), scaleTo);
    composition.addChild(face);
    double centreX = face->width() / 2, centreY = face->height() / 2;
    if (!blank && !radius) {
        labelColor = TileParts::symbolStyle("A_", myElementInfo);
        auto symbol = std::make_shared<UILabel>(ElementCells::text(myElementInfo, ElementCells::SYMBOL), labelColor,
                                                scaleTo * symbolFactor());
        TileParts::centreOn(*symbol, centreX, centreY);
        if (ElementCells::isNoData(myElementInfo, app.selectedClassificationSlot)) symbol->setAlpha(0.4);
        composition.addChild(symbol);
    } else if (radius && !ElementCells::isNoData(myElementInfo, ElementCells::ATOMIC_RADIUS)) {
        auto disc = TileParts::radiusDisc(myElementInfo, 0.9 * face->width(), scaleTo);
        TileParts::centreOn(*disc, centreX, centreY);
        composition.addChild(disc);
    }
    TileParts::drawInto(*picture, composition);
    drawnParts = TileParts::describe(composition);
}
