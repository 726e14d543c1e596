// What every backend owns in the same way: the event loop (made the current one), the stage
// at the device's size, pointer input queued by the backend and dispatched at the start of
// each frame, the compositor with its frame buffer, and the sound player on the backend's
// sound device (made the current one). A backend adds its clock, its window (or none) and its
// platform around it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/SoundPlayer.h"
#include "runtime/device/DevicePreset.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Loop.h"
#include "runtime/event/PointerDispatcher.h"
#include "runtime/render/Compositor.h"

namespace rt {

class BackendCore {
  public:
    struct Input {
        enum Kind { Press, Move, Release } kind;
        Point at;  // stage pixels
    };

    BackendCore(const DevicePreset& device, std::unique_ptr<SoundDevice> soundDevice);
    ~BackendCore();
    BackendCore(const BackendCore&) = delete;
    BackendCore& operator=(const BackendCore&) = delete;

    Loop& loop() { return loop_; }
    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    const PointerDispatcher& pointer() const { return pointer_; }
    const BitmapData& frame() const { return frame_; }
    SoundPlayer& sound() { return sound_; }

    // Input waits for the next frame's input step.
    void queue(Input::Kind kind, Point at) {
        pending_.push_back({kind, at});
        loop_.wake();
    }
    // Seen just before each input is dispatched (the desktop logs presses and releases).
    std::function<void(const Input&)> onDeliver;
    // Logs each press and release as it is dispatched ("<backend>: press at X,Y").
    void logPresses(const std::string& backend);

    // Brings the frame buffer up to date; returns the repainted areas.
    std::vector<Rect> render();

  private:
    void deliverInput();

    Loop loop_;
    SoundPlayer sound_;  // after the loop, which it must not outlive
    StagePtr stage_;
    PointerDispatcher pointer_;
    Compositor compositor_;
    BitmapData frame_;
    bool firstFrame_ = true;
    std::vector<Input> pending_;
};

}  // namespace rt
