// The root of the display tree: the device's screen in landscape, in stage pixels. Frame
// ticks ("enterFrame"), the pointer events that reach no object and the keyboard are raised
// on it: KEY_DOWN with the key's name as its text and the modifiers (KeyPress) as its number,
// TEXT_INPUT with the typed text.
#pragma once

#include "runtime/display/Container.h"

namespace rt {

class Stage : public Container {
  public:
    static constexpr rt::EventKind ENTER_FRAME = rt::EventKind::EnterFrame;
    static constexpr rt::EventKind KEY_DOWN = rt::EventKind::KeyDown;
    static constexpr rt::EventKind TEXT_INPUT = rt::EventKind::TextInput;

    // The card turn's perspective follows the stage: a 55° field of view across its width.
    Stage(int width, int height, uint32_t colorRgb = 0xFFFFFF);

    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) {
        color_ = rgb;
        ++colorVersion_;
    }
    uint64_t colorVersion() const { return colorVersion_; }

  private:
    int stageWidth_;
    int stageHeight_;
    uint32_t color_;
    uint64_t colorVersion_ = 0;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace rt
