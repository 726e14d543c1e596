// Snapshots of views for a view switch: a transparent picture the view is drawn into in its
// own space (its own position and stretch on screen are not applied, its children's are).
// The most recent snapshot is kept until clearMemory drops it.
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

class ModelDevice;

class Utility_BitmapViewConverter {
  public:
    // One view: the app area's full height with the top bar (appLong by appShort + appMarginY)
    // when `stageSize` is set, else the view's own size. Two views: side by side, the first
    // at x 0 and the second right of it, as high as the first (`stageSize` is ignored).
    // `device` gives the app area for `stageSize`; without one the view's own size is taken.
    rt::BitmapDataPtr convertBitmap(const rt::DisplayObject& first, const rt::DisplayObject* second,
                                    bool stageSize, const ModelDevice* device = nullptr);
    void clearMemory();

    rt::BitmapDataPtr lastSnapshot;
};
