#include "state/Utility_BitmapViewConverter.h"

#include <cmath>

#include "state/ModelDevice.h"

namespace {

int pixels(double length) {
    return int(std::ceil(length));
}

rt::BitmapDataPtr transparent(double width, double height) {
    return std::make_shared<rt::BitmapData>(pixels(width), pixels(height), 0x00FFFFFF);
}

}  // namespace

rt::BitmapDataPtr Utility_BitmapViewConverter::convertBitmap(const rt::DisplayObject& first,
                                                             const rt::DisplayObject* second,
                                                             bool stageSize,
                                                             const ModelDevice* device) {
    rt::BitmapDataPtr image;
    if (second) {
        image = transparent(first.width() + second->width(), first.height());
        image->draw(first);
        // A snapshot is drawn at its origin only; the second goes through a picture of its own.
        rt::BitmapDataPtr right = transparent(second->width(), first.height());
        right->draw(*second);
        image->copyPixels(*right, right->rect(), {double(pixels(first.width())), 0});
    } else if (stageSize && device) {
        image = transparent(device->appLong, device->appShort + device->appMarginY);
        image->draw(first);
    } else {
        image = transparent(first.width(), first.height());
        image->draw(first);
    }
    lastSnapshot = image;
    return image;
}

void Utility_BitmapViewConverter::clearMemory() {
    lastSnapshot.reset();
}
