#include "ui/UILook.h"

rt::Assets& UILook::pack() const {
    rt::Assets& assets = rt::Assets::current();
    if (!deviceClass.empty()) assets.setDeviceClass(deviceClass);
    return assets;
}
