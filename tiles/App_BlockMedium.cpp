#include "tiles/App_BlockMedium.h"

#include "ui/UILabel.h"

App_BlockMedium::App_BlockMedium(const UILook& passLook, const TileColoring& coloring,
                                 const Data_Table::Row& elementInfo, const std::string& color,
                                 double passScaleTo, TileFaces* faces)
    : look(passLook),
      myElementInfo(elementInfo),
      scaleTo(passScaleTo),
      picture(std::make_shared<rt::Bitmap>()) {
    name = TileParts::cellText(myElementInfo[Data_Table::symbol]);
    addChild(picture);
    changeColor(coloring, color, faces);
}

void App_BlockMedium::changeColor(const TileColoring& coloring, const std::string& color,
                                  TileFaces* faces) {
    bool blank = myElementInfo[Data_Table::symbol].isMissing();
    bool radius = coloring.key == "radius";

    rt::Container composition;
    auto face = TileParts::face(look, "B_", myElementInfo, color, scaleTo);
    composition.addChild(face);
    double faceWidth = face->width(), faceHeight = face->height();
    auto number = std::make_shared<UILabel>(
        TileParts::cellText(myElementInfo[Data_Table::atomicNumber]), "B_number", scaleTo);
    auto mass = std::make_shared<UILabel>(
        TileParts::cellText(myElementInfo[Data_Table::atomicMass]), "B_mass", scaleTo);
    if (!blank && !radius) {
        labelColor = TileParts::symbolStyle("B_", myElementInfo);
        auto symbol = std::make_shared<UILabel>(
            "<B>" + TileParts::cellText(myElementInfo[Data_Table::symbol]) + "</B>", labelColor,
            scaleTo);
        TileParts::centreOn(*symbol, faceWidth / 2, faceHeight / 2);
        if (myElementInfo[size_t(coloring.slot)].isMissing()) {
            TileParts::lower(*number, 0.6);
            TileParts::lower(*mass, 0.6);
            symbol->setAlpha(number->alpha());
        }
        if (myElementInfo[Data_Table::atomicMass].isMissing()) {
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
    } else if (auto disc = radius ? TileParts::discOnFace(look, coloring.maxRadius, myElementInfo,
                                                          face->bounds(), scaleTo)
                                  : nullptr) {
        composition.addChild(disc);
    }
    TileParts::drawInto(*picture, composition, faces);
    drawnParts = TileParts::describe(composition);
}
