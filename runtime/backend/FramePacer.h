// Which of a display's refreshes run a frame of the app. The app runs at 60 frames per
// second; a browser calls back once per refresh of the display, which may be 60, 90, 120 or
// 144 times a second and a little early or late each time. A refresh runs a frame when the
// next 60 Hz slot has come (with a little slack for early calls); after a stall the slots
// start again from now, so missed frames are dropped rather than run in a burst.
#pragma once

namespace rt {

class FramePacer {
  public:
    // How early a refresh may come and still take the slot.
    static constexpr double kSlackMs = 2.0;

    // Whether the refresh at `nowMs` runs a frame (and, if so, takes the slot).
    bool due(double nowMs);

  private:
    double next_ = -1e300;
};

}  // namespace rt
