#include "ui/UIGraphic.h"

#include "app/DocClass.h"
#include "app/ModelDevice.h"
#include "app/ModelView.h"

UIGraphic::UIGraphic(const std::string& path, double /*scaleTo*/, double regX, double regY) {
    name = path;
    image = std::make_shared<rt::Bitmap>(pack().image(path), true);
    double factor = imageScale(path);
    image->setScale(factor);
    image->setPosition(-image->width() * regX, -image->height() * regY);
    addChild(image);
}

double UIGraphic::imageScale(const std::string& artName) {
    double scale = DocClass::modelView ? DocClass::modelView->scaleTo : 1;
    const ModelDevice* device = DocClass::modelDevice.get();
    if (!device || device->appDevice != "tablet" || device->appOS != "iOS") return scale;
    // On iOS tablets four windows are drawn a little larger and the classification legend a
    // little smaller; the correction adds to the factor rather than multiplying it.
    if (artName == "windowInstructions" || artName == "windowAbout" ||
        artName == "windowInstructionsMini" || artName == "windowSettings")
        return scale + 0.05;
    if (artName == "legendClassify") return scale - 0.02;
    return scale;
}

rt::Assets& UIGraphic::pack() {
    rt::Assets& assets = rt::Assets::current();
    // The device model decides the art set; without one (early start-up) the pack's own stays.
    if (DocClass::modelDevice && !DocClass::modelDevice->appDevice.empty())
        assets.setDeviceClass(DocClass::modelDevice->appDevice);
    return assets;
}
