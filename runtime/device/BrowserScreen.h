// The screen of a browser page as a device would report it, so that the device model
// classifies a real phone as a phone and a real tablet as a tablet: the viewport in device
// pixels (its CSS size times the device-pixel ratio), short side first as phones and tablets
// report it, and pixels per inch from what one CSS pixel measures on that kind of device. A
// browser never tells the physical size, so the customary sizes stand in: an iPhone's point
// is 1/163 inch, an iPad's 1/132, the density-independent pixel of Android and other touch
// screens 1/160, and with a mouse the CSS reference pixel, 1/96.
// The page (assets/web/index.html) measures alike, with ModelDevice's tablet rule, to fetch
// the art of the device class before the program runs; the browser test holds the two together.
#pragma once

#include <string>

#include "runtime/platform/Platform.h"

namespace rt {

struct BrowserView {
    double cssWidth = 0;
    double cssHeight = 0;
    double pixelRatio = 1;   // window.devicePixelRatio
    std::string userAgent;   // navigator.userAgent
    int maxTouchPoints = 0;  // navigator.maxTouchPoints
};

class BrowserScreen {
  public:
    static ScreenInfo measure(const BrowserView& view);
    // Pixels per inch of one CSS pixel on the kind of device the page runs on.
    static double cssPixelsPerInch(const BrowserView& view);
    // "iPhone", "iPad", "Android", "touch" or "desktop".
    static const char* kind(const BrowserView& view);
};

}  // namespace rt
