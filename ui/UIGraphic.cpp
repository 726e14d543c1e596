#include "ui/UIGraphic.h"

UIGraphic::UIGraphic(const UILook& look, const std::string& path, double /*scaleTo*/, double regX,
                     double regY) {
    name = path;
    image = std::make_shared<rt::Bitmap>(rt::Assets::current().image(path), true);
    double factor = imageScale(look, path);
    image->setScale(factor);
    image->setPosition(-image->width() * regX, -image->height() * regY);
    addChild(image);
}

double UIGraphic::imageScale(const UILook& look, const std::string& artName) {
    const double scale = look.scale;
    if (!look.tablet() || !look.iOS()) return scale;
    // On iOS tablets four windows are drawn a little larger and the classification legend a
    // little smaller; the correction adds to the factor rather than multiplying it.
    if (artName == "windowInstructions" || artName == "windowAbout" ||
        artName == "windowInstructionsMini" || artName == "windowSettings")
        return scale + 0.05;
    if (artName == "legendClassify") return scale - 0.02;
    return scale;
}

void UIGraphic::packArt() {
    const rt::BitmapDataPtr picture = image->bitmapData();
    if (packed_ || !picture) return;
    packed_ = std::make_unique<rt::PackedPicture>(*picture);
    // Out of the pack's recently asked-for pictures too, so it goes now.
    if (rt::Assets::hasCurrent()) rt::Assets::current().letGo(picture);
    image->setBitmapData(nullptr);
}

void UIGraphic::unpackArt() {
    if (!packed_) return;
    image->setBitmapData(packed_->unpack());
    packed_.reset();
}
