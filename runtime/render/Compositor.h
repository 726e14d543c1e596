// Draws the display tree into pixels. For the stage it redraws only what changed since the
// last frame: each frame it compares every object's transform, opacity, content version and
// clip with what it drew last and repaints the old and new areas of what differs, plus the
// areas left by removed objects. Turned subtrees are drawn into a picture of their own (kept
// while the subtree is unchanged) and mapped onto the target with perspective; while one moves
// it is sampled from a copy at half size, at a quarter of the pixels, until it rests.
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

    // Whether the last frame drew a turned object in motion, coarsely: the next frame draws it
    // in full, so one must run even if nothing else moves.
    bool drewInMotion() const { return turning_; }

    // More areas than this in one frame are merged into their bounding box.
    static constexpr size_t kMaxAreas = 12;

  private:
    // Repaints one area of the frame.
    static void paint(const Stage& stage, BitmapData& frame, const Rect& area);

    uint64_t stageColorVersion_ = ~0ull;
    bool turning_ = false;
};

}  // namespace rt
