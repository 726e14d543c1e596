#include "runtime/device/BrowserScreen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

bool has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// A side in device pixels; a page that reports nothing sensible still gets a screen.
int devicePixels(double css, double ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    double px = std::round(css * ratio);
    return std::isfinite(px) && px >= 1 ? int(std::min(px, 1e6)) : 1;
}

}  // namespace

const char* BrowserScreen::kind(const BrowserView& view) {
    const std::string& ua = view.userAgent;
    if (has(ua, "iPhone") || has(ua, "iPod")) return "iPhone";
    // An iPad asks for desktop pages by default and then says it is a Mac; no Mac has touch.
    if (has(ua, "iPad") || (has(ua, "Macintosh") && view.maxTouchPoints > 1)) return "iPad";
    if (has(ua, "Android")) return "Android";
    return view.maxTouchPoints > 0 ? "touch" : "desktop";
}

double BrowserScreen::cssPixelsPerInch(const BrowserView& view) {
    const char* k = kind(view);
    double ratio = view.pixelRatio > 0 && std::isfinite(view.pixelRatio) ? view.pixelRatio : 1;
    double perCssPixel = std::strcmp(k, "iPhone") == 0    ? 163
                         : std::strcmp(k, "iPad") == 0    ? 132
                         : std::strcmp(k, "desktop") == 0 ? 96
                                                          : 160;
    return perCssPixel * ratio;
}

ScreenInfo BrowserScreen::measure(const BrowserView& view) {
    int w = devicePixels(view.cssWidth, view.pixelRatio),
        h = devicePixels(view.cssHeight, view.pixelRatio);
    ScreenInfo screen;
    screen.resolutionX = std::min(w, h);
    screen.resolutionY = std::max(w, h);
    screen.ppi = cssPixelsPerInch(view);
    screen.maker = std::string(kind(view)) + " browser";
    return screen;
}

}  // namespace rt
