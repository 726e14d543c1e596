#include "state/ModelDevice.h"

#include <utility>

#include "ui/UILook.h"

namespace {

struct Size {
    int shortSide;
    int longSide;
};

template <size_t N>
bool listed(const Size (&sizes)[N], int shortSide, int longSide) {
    for (const Size& size : sizes)
        if (size.shortSide == shortSide && size.longSide == longSide) return true;
    return false;
}

// The screens of the iOS devices, short side by long side, with and without the status bar.
constexpr Size kPhoneSingle[] = {{320, 480}, {320, 460}, {300, 480},
                                 {320, 568}, {320, 548}, {300, 568}};
constexpr Size kPhoneDouble[] = {{640, 960},  {640, 920},  {600, 960},
                                 {640, 1136}, {640, 1096}, {600, 1136}};
constexpr Size kTabletSingle[] = {{768, 1024}, {768, 1004}, {748, 1024}};
constexpr Size kTabletDouble[] = {{1536, 2048}, {1536, 2008}, {1496, 2048}};
// The window sizes a desktop build in testing mode recognises as iOS.
constexpr Size kTestPhoneSingle[] = {{320, 480}, {320, 460}, {300, 480}, {320, 568}, {300, 568}};
constexpr Size kTestPhoneDouble[] = {{600, 960}, {600, 1136}};

}  // namespace

ModelDevice::ModelDevice() : ModelDevice(rt::Platform::current().screen()) {}

ModelDevice::ModelDevice(const rt::ScreenInfo& screen, std::string mode, int width, int height)
    : buildMode(std::move(mode)), buildWidth(width), buildHeight(height), screen_(screen) {
    setDistances();
    setOrientation();
    setDevice();
    setOS();
    setAppCode();
}

double ModelDevice::artScale() const {
    const double byShort = appShort / artCreateShort;
    const double byLong = appLong / artCreateLong;
    return byShort * artCreateLong > appLong ? byLong : byShort;
}

void ModelDevice::setDistances() {
    if (appWidth == 0) {
        if (buildMode == "testing") {
            appWidth = buildWidth;
            appHeight = buildHeight;
        } else if (screen_.resolutionY > screen_.resolutionX) {
            appWidth = screen_.resolutionY;
            appHeight = screen_.resolutionX;
        } else {
            appWidth = screen_.resolutionX;
            appHeight = screen_.resolutionY;
        }
    }
    appPPI = int(screen_.ppi);
    appWidthIn = (1.0 / appPPI) * appWidth;
    appHeightIn = (1.0 / appPPI) * appHeight;
}

void ModelDevice::setOrientation() {
    if (appWidth < appHeight) {
        appOrientation = "vertical";
        appShort = appWidth;
        appLong = appHeight;
        appShortIn = appWidthIn;
        appLongIn = appHeightIn;
    } else {
        appOrientation = "horizontal";
        appShort = appHeight;
        appLong = appWidth;
        appShortIn = appHeightIn;
        appLongIn = appWidthIn;
    }
    // The app runs in landscape on a real device, whatever the sides say.
    if (buildMode != "testing") appOrientation = "horizontal";
}

void ModelDevice::classify(bool tablet) {
    appDevice = tablet ? UILook::kTablet : UILook::kPhone;
    appMargin = int(appShort * (tablet ? 0.0325 : 0.05));
    appScalar = tablet ? 1.6 : 1;
    artCreateShort = tablet ? 1496 : 600;
    artCreateLong = tablet ? 2048 : 960;
}

void ModelDevice::setDevice() {
    if (buildMode != "testing") {
        // The browser's page applies the same line to choose the art it fetches.
        classify(appShortIn > 4 && appLongIn > 7.5);
        return;
    }
    // Testing mode: the window's size decides class, system and density.
    appOS = UILook::kIOS;
    if (listed(kTestPhoneSingle, appShort, appLong)) {
        classify(false);
        appResVer = "1";
    } else if (listed(kTestPhoneDouble, appShort, appLong)) {
        classify(false);
        appResVer = "2";
    } else if (listed(kTabletSingle, appShort, appLong)) {
        classify(true);
        appResVer = "1";
    } else if (listed(kTabletDouble, appShort, appLong)) {
        classify(true);
        appResVer = "2";
    } else if (appLong > 1000 && appShort > 650) {
        classify(true);
        appOS = UILook::kAndroid;
        appResVer = "1";
        appMargin = int(appShort * 0.05);
        appScalar = 1;
        appWidth = 1024;
        appHeight = 748;
    } else {
        classify(false);
        appOS = UILook::kAndroid;
        appResVer = "1";
    }
}

void ModelDevice::setOS() {
    if (buildMode == "testing") return;
    const bool tablet = UILook::isTablet(appDevice);
    if (tablet ? listed(kTabletSingle, appShort, appLong)
               : listed(kPhoneSingle, appShort, appLong)) {
        appOS = UILook::kIOS;
        appResVer = "1";
    } else if (tablet ? listed(kTabletDouble, appShort, appLong)
                      : listed(kPhoneDouble, appShort, appLong)) {
        appOS = UILook::kIOS;
        appResVer = "2";
    } else {
        appOS = UILook::kAndroid;
        appResVer = "1";
    }
}

void ModelDevice::setAppCode() {
    appCode = appOS + appDevice + appResVer;
    int bar = 0;
    if (UILook::isIOS(appOS)) {
        bar = appResVer == "2" ? 40 : 20;
        appMarginY = bar;
    } else {
        droidBuffer = 40;
        bar = droidBuffer;
        appMarginY = droidBuffer / 2;
    }
    appShort -= bar;
    appHeight -= bar;
}

void ModelDevice::resetStats(const std::string& orientation) {
    int shortSide = appShort;
    int longSide = appLong;
    appWidth = orientation == "vertical" ? shortSide : longSide;
    appHeight = orientation == "vertical" ? longSide : shortSide;
    setDistances();
    setOrientation();
    dispatchEvent(DEVICE_CHANGE);
}

void ModelDevice::flipStats() {
    std::swap(buildWidth, buildHeight);
}
