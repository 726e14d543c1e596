// The device as the app sees it: the screen measured once, turned to landscape, and
// classified as phone or tablet, iOS or Android, single or double density; from that the
// app area, the layout margins, the size the art was drawn for and a short device code.
// Every layout reads it; nothing changes it after construction.
#pragma once

#include <string>

#include "runtime/event/EventSource.h"
#include "runtime/platform/Platform.h"

class ModelDevice : public rt::EventSource {
  public:
    static constexpr rt::EventKind DEVICE_CHANGE = rt::EventKind::DeviceChange;

    // Measures the platform's screen.
    ModelDevice();
    // Measures the given screen. In the "testing" build mode the surface size the root
    // read at start-up is taken as the app area instead.
    explicit ModelDevice(const rt::ScreenInfo& screen, std::string buildMode = "device",
                         int buildWidth = 0, int buildHeight = 0);

    std::string buildMode;
    int buildWidth = 0;
    int buildHeight = 0;

    int appWidth = 0;
    int appHeight = 0;
    double appWidthIn = 0;
    double appHeightIn = 0;
    int appPPI = 0;
    int appMargin = 0;
    int appMarginY = 0;
    std::string appOrientation;
    int appShort = 0;
    int appLong = 0;
    double appShortIn = 0;
    double appLongIn = 0;
    double artCreateShort = 0;
    double artCreateLong = 0;
    std::string appDevice;
    std::string appOS;
    std::string appResVer;
    std::string appCode;
    double appScalar = 1;
    int droidBuffer = 0;

    // The scale of the art on this screen: the app area's short side over the art's, unless
    // that would put the art's long side beyond the screen (4:3 screens classed as phones);
    // then the long side decides, so that the layout always fits the app area.
    double artScale() const;

    void setDistances();
    void setOrientation();
    void setDevice();
    void setOS();
    void setAppCode();

    // Re-derives the distances for an orientation ("vertical" or anything else).
    void resetStats(const std::string& orientation);
    // Swaps the surface width and height.
    void flipStats();

  private:
    void classify(bool tablet);
    rt::ScreenInfo screen_;
};
