#include "tiles/App_BlockMedium.h"

#include "app/DocClass.h"
#include "app/ModelApp.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

App_BlockMedium::App_BlockMedium(const ElementRow& elementInfo, const std::string& color, double passScaleTo)
    : myElementInfo(elementInfo), scaleTo(passScaleTo), picture(std::make_shared<rt::Bitmap>()) {
    name = ElementCells::text(myElementInfo, ElementCells::SYMBOL);
    addChild(picture);
    changeColor(color);
}

void App_BlockMedium::changeColor(const std::string& color) {
    const ModelApp& app = *DocClass::modelApp;
    bool blank = ElementCells::isBlank(myElementInfo);
    bool radius = app.selectedClassification == "radius";

    rt::Container composition;
    auto face = std::make_shared<UIGraphic>("B_" + (blank ? std::string("FFFFFF") : color), scaleTo);
    composition.addChild(face);
    double faceWidth = face->width(), faceHeight = face->height();
    auto number = std::make_shared<UILabel>(ElementCells::text(myElementInfo, ElementCells::ATOMIC_NUMBER),
                                            "B_number", scaleTo);
    auto mass = std::make_shared<UILabel>(ElementCells::text(myElementInfo, ElementCells::ATOMIC_MASS), "B_mass",
                                          scaleTo);
    if (!blank && !radius) {
        labelColor = TileParts::symbolStyle("B_", myElementInfo);
        auto symbol = std::make_shared<UILabel>(
            "<B>" + ElementCells::text(myElementInfo, ElementCells::SYMBOL) + "</B>", labelColor, scaleTo);
        TileParts::centreOn(*symbol, faceWidth / 2, faceHeight / 2);
        if (ElementCells::isNoData(myElementInfo, app.selectedClassificationSlot)) {
            TileParts::lower(*number, 0.6);
            TileParts::lower(*mass, 0.6);
            symbol->setAlpha(number->alpha());
        }
        if (ElementCells::isNoData(myElementInfo, ElementCells::ATOMIC_MASS)) {
            mass->newText("-");
            mass->setAlpha(0.4);
        }
        TileParts::centreXOn(*number, faceWidth / 2);
        TileParts::placeTop(*number, 0.01 * faceHeight);
        TileParts::centreXOn(*mass, faceWidth / 2);
        TileParts::placeTop(*mass, faceHeight - 1.1 * mass->height());
        composition.addChild(symbol);
        composition.addChild(number);
        composition.addChild(mass);
    } else if (radius && !ElementCells::isNoData(myElementInfo, ElementCells::ATOMIC_RADIUS)) {
        auto disc = TileParts::radiusDisc(myElementInfo, 0.9 * faceWidth, scaleTo);
        TileParts::centreOn(*disc, faceWidth / 2, faceHeight / 2);
        composition.addChild(disc);
    }
    TileParts::drawInto(*picture, composition);
    drawnParts = TileParts::describe(composition);
}
