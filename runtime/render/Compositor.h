// Draws the display tree into pixels. For the stage it redraws only what changed since the
// last frame: each frame it compares every object's transform, opacity, content version and
// clip with what it drew last and repaints the old and new areas of what differs, plus the
// areas left by removed objects. Turned subtrees are drawn into a picture of their own (kept
// while the subtree is unchanged) and mapped onto the target with perspective.
#pragma once

#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"

namespace rt {

class Compositor {
  public:
    // Brings `frame` (the stage's size) up to date; returns the repainted areas.
    // `full` repaints everything (first frame, or a frame buffer that was lost).
    std::vector<Rect> render(Stage& stage, BitmapData& frame, bool full = false);

    // Draws a subtree in its own space, without the root's own transform (snapshots), within
    // `clip` (target pixels).
    static void drawSubtree(BitmapData& target, const DisplayObject& root, const Rect& clip);

    // More areas than this in one frame are merged into their bounding box.
    static constexpr size_t kMaxAreas = 12;

  private:
    // Repaints one area of the frame.
    static void paint(const Stage& stage, BitmapData& frame, const Rect& area);

    uint64_t stageColorVersion_ = ~0ull;
};

}  // namespace rt
