#include "tiles/App_BlockSmall.h"

#include "ui/UILabel.h"

App_BlockSmall::App_BlockSmall(const UILook& passLook, const TileColoring& coloring,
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

double App_BlockSmall::symbolFactor(const UILook& look) {
    return look.android() && look.tablet() ? 0.7 : 0.9;
}

double App_BlockSmall::tableScale(const UILook& look, double scaleTo) {
    return look.iOS() || look.tablet() ? 1.1 * scaleTo : scaleTo;
}

void App_BlockSmall::changeColor(const TileColoring& coloring, const std::string& color,
                                 TileFaces* faces) {
    const TileParts::Drawing drawing = TileParts::drawingOf(coloring, myElementInfo, color);
    if (drawnWith_ && *drawnWith_ == drawing) return;
    drawnWith_ = drawing;
    bool blank = myElementInfo[Data_Table::symbol].isMissing();
    bool radius = coloring.key == "radius";

    rt::Container composition;
    auto face = TileParts::face(look, "A_", myElementInfo, color, scaleTo);
    composition.addChild(face);
    if (!blank && !radius) {
        labelColor = TileParts::symbolStyle("A_", myElementInfo);
        const rt::Point centre{face->width() / 2, face->height() / 2};
        if (!symbol_ || symbolCentre_.x != centre.x || symbolCentre_.y != centre.y) {
            symbol_ =
                std::make_shared<UILabel>(TileParts::cellText(myElementInfo[Data_Table::symbol]),
                                          labelColor, scaleTo * symbolFactor(look));
            TileParts::centreOn(*symbol_, centre.x, centre.y);
            symbolCentre_ = centre;
        }
        symbol_->setAlpha(myElementInfo[size_t(coloring.slot)].isMissing() ? 0.4 : 1);
        composition.addChild(symbol_);
    } else if (auto disc = radius ? TileParts::discOnFace(look, coloring.maxRadius, myElementInfo,
                                                          face->bounds(), scaleTo)
                                  : nullptr) {
        composition.addChild(disc);
    }
    TileParts::drawInto(*picture, composition, faces);
    drawnParts = TileParts::describe(composition);
}
