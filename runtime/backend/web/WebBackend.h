// The browser backend: the stage drawn into the page's canvas (the repainted areas copied
// with putImageData), the canvas placed over the page by the letterbox rule so that it fills
// the viewport it was measured from; touch (the first finger) and mouse drive the pointer in
// stage pixels; frames on the browser's animation frames at 60 per second, timers between
// them on the browser's time-outs; page visibility raises the platform's activation and
// deactivation; sounds through WebAudio; the stores' folder kept in local storage. It owns
// the loop, the stage, the sound player and the platform for the page's life. Emscripten
// stays inside this folder.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/backend/BackendCore.h"
#include "runtime/backend/FramePacer.h"
#include "runtime/backend/PointerFollower.h"
#include "runtime/backend/web/WebPlatform.h"
#include "runtime/device/BrowserScreen.h"
#include "runtime/startup/CommandLine.h"
#include "runtime/store/StoreMirror.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenUiEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenKeyboardEvent;

namespace rt {

class WebBackend {
  public:
    // The page's viewport as the browser states it now.
    static BrowserView view();
    // Fetches the art of `deviceClass` into the pack (the page fetched one class's before the
    // program ran, from the screen as it was then), then calls `then` (once, later).
    static void fetchArt(const std::string& deviceClass, void (*then)());

    // `options.device` is the simulated screen (the measured viewport, normally).
    WebBackend(const CommandLine& options, const PackageDescriptor& package);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Stage& stage() { return core_.stage(); }
    Loop& loop() { return core_.loop(); }
    WebPlatform& platform() { return platform_; }
    SoundPlayer& sound() { return core_.sound(); }

    // Brings back the stores kept from earlier visits and keeps every later change; before
    // any store opens.
    void keepStores();
    // Starts the frames and listens to the page; returns at once (the page runs on).
    void start();
    // One animation frame of the browser at `nowMs` (its clock): due timers, then a frame
    // when its 60 Hz slot has come; whether the animation frames go on (at rest they stop
    // until the loop is woken).
    bool frameAt(double nowMs);
    // The state dump, as the headless backend's, for a test driving the page.
    nlohmann::json dump();

  private:
    using Input = BackendCore::Input;

    void scheduleTimers();
    void startFrames();
    void place();
    void pointer(Input::Kind kind, double clientX, double clientY);
    bool touch(int eventType, const EmscriptenTouchEvent& event);
    bool mouse(int eventType, const EmscriptenMouseEvent& event);
    bool keyDown(const EmscriptenKeyboardEvent& event);
    void draw();
    double elapsed() const;

    WebPlatform platform_;
    BackendCore core_;
    std::unique_ptr<StoreMirror> mirror_;
    FramePacer pacer_;
    PointerFollower pointer_;
    Letterbox box_{0, 0, 0, 0};  // where the canvas sits in the viewport, CSS pixels
    double startMs_ = 0;
    long timeout_ = 0;         // the browser's time-out for the next timer, 0 when none
    double timeoutDue_ = 0;    // when it fires, loop time
    bool fingerDown_ = false;  // the first finger down drives the pointer; others are ignored
    long fingerId_ = 0;
    double lastTouchMs_ = -1e9;  // the browser's copies of a touch as mouse events are ignored
    bool presented_ = false;
    bool started_ = false;
    bool framesRunning_ = false;  // an animation frame is requested
};

}  // namespace rt
