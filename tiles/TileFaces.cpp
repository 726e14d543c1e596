#include "tiles/TileFaces.h"

#include "tiles/TileParts.h"
#include "ui/UIGraphic.h"

const rt::BitmapData* TileFaces::faceOf(rt::Container& composition, int width, int height) {
    if (composition.numChildren() == 0) return nullptr;
    const auto* face = dynamic_cast<const UIGraphic*>(composition.getChildAt(0).get());
    if (!face || !face->visible()) return nullptr;
    const rt::Bitmap& image = *face->image;
    Key key{face->name, face->x(), face->y(),      face->scaleX(), face->scaleY(), face->alpha(),
            image.x(),  image.y(), image.scaleX(), image.scaleY(), width,          height};
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    auto picture = std::make_shared<rt::BitmapData>(width, height, 0x00000000);
    TileParts::drawParts(*picture, composition, 0, 1);
    return faces_.emplace(key, picture).first->second.get();
}
