#include "tiles/TileParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tiles/TileFaces.h"
#include "ui/UILabel.h"

TileParts::Drawing TileParts::drawingOf(const TileColoring& coloring, const Data_Table::Row& row,
                                        const std::string& color) {
    const bool radius = coloring.key == "radius";
    return {color, radius, radius ? coloring.maxRadius : 0, row[size_t(coloring.slot)].isMissing()};
}

std::string TileParts::cellText(const Data_Cell& cell) {
    if (cell.isText()) return cell.text();
    // Fifteen significant digits: the shortest form of every number the table holds.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", cell.number());
    return buffer;
}

std::string TileParts::symbolStyle(const std::string& prefix, const Data_Table::Row& row) {
    static const char* const kByState[] = {"symbolRed", "symbolBlue", "symbolBlack", "symbolGreen"};
    double state = row[Data_Table::stateCode].number();
    int index = state >= 0 && state <= 3 ? int(state) : 2;
    return prefix + kByState[index];
}

void TileParts::centreOn(rt::DisplayObject& part, double x, double y) {
    centreXOn(part, x);
    rt::Rect b = part.bounds();
    part.setY(part.y() + y - (b.y + b.height / 2));
}

void TileParts::centreXOn(rt::DisplayObject& part, double x) {
    rt::Rect b = part.bounds();
    part.setX(part.x() + x - (b.x + b.width / 2));
}

void TileParts::placeTop(rt::DisplayObject& part, double top) {
    part.setY(part.y() + top - part.bounds().y);
}

void TileParts::lower(rt::DisplayObject& part, double amount) {
    part.setAlpha(std::max(0.0, part.alpha() - amount));
}

std::shared_ptr<UIGraphic> TileParts::face(const UILook& look, const std::string& prefix,
                                           const Data_Table::Row& row, const std::string& color,
                                           double scaleTo) {
    bool blank = row[Data_Table::symbol].isMissing();
    return std::make_shared<UIGraphic>(look, prefix + (blank ? std::string("FFFFFF") : color),
                                       scaleTo);
}

std::shared_ptr<UIGraphic> TileParts::discOnFace(const UILook& look, double maxRadius,
                                                 const Data_Table::Row& row, const rt::Rect& face,
                                                 double scaleTo) {
    if (row[Data_Table::atomicRadius].isMissing()) return nullptr;
    auto disc = radiusDisc(look, maxRadius, row, 0.9 * face.width, scaleTo);
    centreOn(*disc, face.x + face.width / 2, face.y + face.height / 2);
    return disc;
}

std::shared_ptr<UIGraphic> TileParts::radiusDisc(const UILook& look, double maxRadius,
                                                 const Data_Table::Row& row, double diameter,
                                                 double scaleTo) {
    auto disc = std::make_shared<UIGraphic>(look, "radiusFull", scaleTo);
    disc->setWidth(diameter);
    disc->setHeight(diameter);
    double share = row[Data_Table::atomicRadius].number() / maxRadius;
    disc->setScaleX(disc->scaleX() * share);
    disc->setScaleY(disc->scaleY() * share);
    return disc;
}

double TileParts::largestRadius(const std::vector<Data_Table::Row>& rows) {
    double largest = 0;
    for (const Data_Table::Row& row : rows)
        if (!row[Data_Table::atomicRadius].isMissing())
            largest = std::max(largest, row[Data_Table::atomicRadius].number());
    return largest;
}

void TileParts::drawInto(rt::Bitmap& shown, rt::Container& composition, TileFaces* faces) {
    rt::BitmapDataPtr picture = shown.bitmapData();
    int width = 0, height = 0;
    if (picture) {
        width = picture->width(), height = picture->height();
    } else {
        rt::Rect bottom = composition.getChildAt(0)->bounds();
        width = std::max(1, int(std::ceil(bottom.x + bottom.width)));
        height = std::max(1, int(std::ceil(bottom.y + bottom.height)));
    }
    if (const rt::BitmapData* face = faces ? faces->faceOf(composition, width, height) : nullptr) {
        if (picture)
            picture->copyPixels(*face, face->rect(), {0, 0});
        else
            shown.setBitmapData(picture = face->clone());
        drawParts(*picture, composition, 1, composition.numChildren());
        return;
    }
    if (picture)
        picture->fillRect(picture->rect(), 0x00000000);
    else
        shown.setBitmapData(picture = std::make_shared<rt::BitmapData>(width, height, 0x00000000));
    picture->draw(composition);
}

void TileParts::drawParts(rt::BitmapData& target, rt::Container& composition, int first, int end) {
    // The parts left out are hidden while the rest is drawn, so that those drawn keep the
    // places, scales and opacities they have in the whole composition.
    std::vector<rt::DisplayObjectPtr> hidden;
    for (int i = 0; i < composition.numChildren(); ++i) {
        rt::DisplayObjectPtr part = composition.getChildAt(i);
        if ((i < first || i >= end) && part->visible()) {
            part->setVisible(false);
            hidden.push_back(part);
        }
    }
    target.draw(composition);
    for (const auto& part : hidden) part->setVisible(true);
}

std::vector<TileParts::Part> TileParts::describe(const rt::Container& composition) {
    std::vector<Part> parts;
    for (const auto& child : composition.children()) {
        Part part{child->name, "", child->alpha(), child->scaleX(), child->bounds()};
        if (auto* label = dynamic_cast<const UILabel*>(child.get())) {
            part.text = label->labelMain().htmlText();
            part.scale = label->myLabel->scaleX();
        } else if (auto* graphic = dynamic_cast<const UIGraphic*>(child.get())) {
            part.scale = graphic->image->scaleX() * graphic->scaleX();
        }
        parts.push_back(part);
    }
    return parts;
}
