#include "tiles/App_BlockDrag.h"

#include "ui/UILabel.h"

App_BlockDrag::App_BlockDrag(const UILook& look, const TileColoring& coloring,
                             const Data_Table::Row& elementInfo, const std::string& color,
                             double passScaleTo)
    : composition(std::make_shared<rt::Container>()), picture_(std::make_shared<rt::Bitmap>()) {
    bool blank = elementInfo[Data_Table::symbol].isMissing();
    name = TileParts::cellText(elementInfo[Data_Table::symbol]);

    auto shadow = std::make_shared<UIGraphic>(look, "B_shadow", passScaleTo);
    blockColorUp = TileParts::face(look, "B_", elementInfo, color, passScaleTo);
    double centreX = shadow->width() / 2, centreY = shadow->height() / 2;
    TileParts::centreOn(*blockColorUp, centreX, centreY);
    rt::Rect face = blockColorUp->bounds();
    composition->addChild(shadow);
    composition->addChild(blockColorUp);

    std::shared_ptr<UILabel> symbol;
    if (!blank) {
        symbol = std::make_shared<UILabel>(
            "<B>" + TileParts::cellText(elementInfo[Data_Table::symbol]) + "</B>",
            TileParts::symbolStyle("B_", elementInfo), passScaleTo);
        TileParts::centreOn(*symbol, centreX, centreY);
        composition->addChild(symbol);
    }
    auto number = std::make_shared<UILabel>(
        TileParts::cellText(elementInfo[Data_Table::atomicNumber]), "B_number", passScaleTo);
    auto mass = std::make_shared<UILabel>(TileParts::cellText(elementInfo[Data_Table::atomicMass]),
                                          "B_mass", passScaleTo);
    if (elementInfo[Data_Table::atomicMass].isMissing()) {
        mass->newText("-");
        mass->setAlpha(0.4);
    }
    if (symbol) {
        // Dimmed after the missing mass was set to 0.4, so such a mass disappears.
        if (elementInfo[size_t(coloring.slot)].isMissing()) {
            TileParts::lower(*symbol, 0.6);
            TileParts::lower(*number, 0.6);
            TileParts::lower(*mass, 0.6);
        }
        if (coloring.key == "radius" && !elementInfo[Data_Table::atomicRadius].isMissing()) {
            symbol->setX(symbol->x() - 0.15 * face.width);
            auto disc = TileParts::radiusDisc(look, coloring.maxRadius, elementInfo,
                                              0.46 * 0.9 * face.width, passScaleTo);
            TileParts::centreOn(*disc, centreX + 0.3 * face.width, centreY);
            composition->addChild(disc);
        }
    }
    auto outline = std::make_shared<UIGraphic>(look, "B_outline", passScaleTo);
    TileParts::centreOn(*outline, centreX, centreY);
    composition->addChild(outline);

    TileParts::centreXOn(*number, centreX);
    TileParts::placeTop(*number, face.y);
    const int margin = look.margin;
    TileParts::centreXOn(*mass, centreX);
    TileParts::placeTop(*mass, face.y + face.height - mass->height() - 0.1 * margin);
    composition->addChild(number);
    composition->addChild(mass);

    TileParts::drawInto(*picture_, *composition);
    drawnParts = TileParts::describe(*composition);
    addChild(picture_);
}

void App_BlockDrag::deconstructs() {
    composition.reset();
    blockColorUp.reset();
}
