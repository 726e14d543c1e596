// What the kit's two demo views share: their frame (the table screen's background, clipped
// to the app area so that an action sheet waiting below the screen never shows in the
// margin under it), their plain buttons and the transitions of their navigation.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Geometry.h"
#include "state/AppState.h"
#include "state/ModelDevice.h"
#include "state/View_BASE.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"

namespace kitdemo {

// The background, added as the view's first child, and the clip to the app area.
inline std::shared_ptr<UIGraphic> frame(View_BASE& view, double scaleTo) {
    auto background = std::make_shared<UIGraphic>(view.state.look(), "background", scaleTo);
    view.addChild(background);
    if (view.modelDevice)
        view.setClipRect(rt::Rect{0, 0, double(view.modelDevice->appWidth),
                                  double(view.modelDevice->appHeight)});
    return background;
}

inline std::shared_ptr<UIButton> plainButton(const UILook& look, const std::string& label,
                                             double scaleTo) {
    return std::make_shared<UIButton>(look, "kitButton_up", "kitButton_down", label, "C_mid",
                                      "C_mid", "", "", scaleTo);
}

}  // namespace kitdemo
