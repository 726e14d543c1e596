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
    const TileParts::Drawing drawing = TileParts::drawingOf(coloring, myElementInfo, color);
    if (drawnWith_ && *drawnWith_ == drawing) return;
    drawnWith_ = drawing;
    bool blank = myElementInfo[Data_Table::symbol].isMissing();
    bool radius = coloring.key == "radius";

    rt::Container composition;
    auto face = TileParts::face(look, "B_", myElementInfo, color, scaleTo);
    composition.addChild(face);
    if (!blank && !radius) {
        labelColor = TileParts::symbolStyle("B_", myElementInfo);
        const rt::Point size{face->width(), face->height()};
        if (!symbol_ || labelFace_.x != size.x || labelFace_.y != size.y) makeLabels(size);
        // Dimmed from full opacity; a missing mass stays at its own 0.4.
        number_->setAlpha(1);
        if (myElementInfo[size_t(coloring.slot)].isMissing()) TileParts::lower(*number_, 0.6);
        symbol_->setAlpha(number_->alpha());
        mass_->setAlpha(myElementInfo[Data_Table::atomicMass].isMissing() ? 0.4 : number_->alpha());
        composition.addChild(symbol_);
        composition.addChild(number_);
        composition.addChild(mass_);
    } else if (auto disc = radius ? TileParts::discOnFace(look, coloring.maxRadius, myElementInfo,
                                                          face->bounds(), scaleTo)
                                  : nullptr) {
        composition.addChild(disc);
    }
    TileParts::drawInto(*picture, composition, faces);
    drawnParts = TileParts::describe(composition);
}

void App_BlockMedium::makeLabels(rt::Point faceSize) {
    const double faceWidth = faceSize.x, faceHeight = faceSize.y;
    labelFace_ = faceSize;
    number_ = std::make_shared<UILabel>(
        TileParts::cellText(myElementInfo[Data_Table::atomicNumber]), "B_number", scaleTo);
    mass_ = std::make_shared<UILabel>(TileParts::cellText(myElementInfo[Data_Table::atomicMass]),
                                      "B_mass", scaleTo);
    symbol_ = std::make_shared<UILabel>(
        "<B>" + TileParts::cellText(myElementInfo[Data_Table::symbol]) + "</B>", labelColor,
        scaleTo);
    TileParts::centreOn(*symbol_, faceWidth / 2, faceHeight / 2);
    if (myElementInfo[Data_Table::atomicMass].isMissing()) mass_->newText("-");
    TileParts::centreXOn(*number_, faceWidth / 2);
    TileParts::placeTop(*number_, 0.01 * faceHeight);
    TileParts::centreXOn(*mass_, faceWidth / 2);
    TileParts::placeTop(*mass_, faceHeight - 1.1 * mass_->height());
}
