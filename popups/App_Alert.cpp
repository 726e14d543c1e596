#include "popups/App_Alert.h"

#include "app/DocClass.h"
#include "app/ModelDevice.h"
#include "popups/WindowLayout.h"

App_Alert::App_Alert(const std::string& title, const std::string& message, double scaleTo) {
    name = "App_Alert";
    const ModelDevice& device = *DocClass::modelDevice;
    const bool tablet = device.appDevice == "tablet";
    setPosition(device.appLong / 2.0, device.appShort / 2.0);

    windowBackground = std::make_shared<UIGraphic>("windowAlert", scaleTo);
    WindowLayout::centreOnOrigin(*windowBackground);
    const double h = windowBackground->height();
    buttonOk = std::make_shared<UIButton>("ok_up", "ok_down", "", "", "", "", "", scaleTo);
    WindowLayout::centreAt(*buttonOk, 0, 0.24 * h);

    const double labelScale = tablet ? 1.5 * scaleTo : scaleTo;
    labelTitle = std::make_shared<UILabel>(title, "C_large", labelScale);
    // The tablet title is stretched sideways on top of its larger size.
    if (tablet) labelTitle->setScaleX(labelTitle->scaleX() * 1.5);
    labelTitle->setPosition(-labelTitle->width() / 2, -0.3 * h);
    labelMessage = std::make_shared<UILabel>(message, "C_mid", labelScale);
    labelMessage->setPosition(-labelMessage->width() / 2, -0.65 * labelMessage->height());

    addChild(windowBackground);
    addChild(buttonOk);
    addChild(labelTitle);
    addChild(labelMessage);
}
