// Where the stage's picture sits in a window (or a browser page) of another shape: scaled to
// fit with its aspect kept, centred, bars on the two other sides. Maps window points back to
// stage pixels. Plain arithmetic shared by the backends, so each one's drawing and its input
// agree on one rule.
#pragma once

#include "runtime/display/Geometry.h"

namespace rt {

class Letterbox {
  public:
    // A picture of contentW x contentH shown in an output of outW x outH pixels (an empty
    // output, as of a minimised window, shows nothing and maps every point to the origin).
    Letterbox(int contentW, int contentH, int outW, int outH);

    // The picture's area in the output, in whole pixels.
    const Rect& area() const { return area_; }
    // Whether an output point falls on the picture rather than on a bar.
    bool covers(Point out) const { return area_.contains(out.x, out.y); }
    // The content point under an output point, kept inside the content.
    Point toContent(Point out) const;

    // The largest size of the content's shape that fits maxW x maxH, never larger than the
    // content itself (at least 1 x 1).
    static void fit(int contentW, int contentH, int maxW, int maxH, int& w, int& h);

  private:
    int contentW_;
    int contentH_;
    Rect area_;
};

}  // namespace rt
