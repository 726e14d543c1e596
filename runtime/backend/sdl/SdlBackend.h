// The desktop backend: one resizable window showing the simulated device's stage, scaled to
// fit with its aspect kept and smoothly filtered (by the runtime's own blits, into the
// window's surface, only where the frame changed); mouse and touch drive the pointer in stage
// pixels; keys and typed text go to the stage, except Ctrl+Q and Ctrl+W (quit) and F11 (full
// screen), which are the window's; frames at 60 per second from the wall clock, timers serviced
// between them; window focus and minimising raise the platform's activation and deactivation;
// sounds play through SDL's audio output, or are timed without being heard when there is no audio
// output. It owns the loop, the stage, the sound player and the platform for the program's life.
// SDL stays inside this folder.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/BackendCore.h"
#include "runtime/backend/PointerFollower.h"
#include "runtime/backend/sdl/SdlPlatform.h"
#include "runtime/startup/CommandLine.h"

struct SDL_Window;
struct SDL_KeyboardEvent;
union SDL_Event;

namespace rt {

class BackgroundSoundDevice;

class SdlBackend {
  public:
    // The backend, its window not open yet: the stage, loop and platform stand, and the app
    // may be put on the stage (on another thread) while the window opens. nullptr and one
    // line in `reason` when there is no display to open one on.
    static std::unique_ptr<SdlBackend> create(const CommandLine& options,
                                              const PackageDescriptor& package,
                                              std::string& reason);
    // Starts SDL and opens the window, titled with the package's name; false and one line in
    // `reason` when it cannot. Once, before run().
    bool openWindow(std::string& reason);
    ~SdlBackend();

    Stage& stage() { return core_.stage(); }
    Loop& loop() { return core_.loop(); }
    SdlPlatform& platform() { return platform_; }
    SoundPlayer& sound() { return core_.sound(); }

    // Shows the picture as the window's icon (made 256 pixels at most), once the first frame
    // is in the window: handing the icon to the window system would hold the first frame up.
    void setIcon(BitmapDataPtr icon);
    // Runs frames and timers until the window is closed.
    void run();
    // Runs once, after the first frame (and after the audio output has begun to open).
    std::function<void()> afterFirstFrame;

    // The room kept around the window for its title bar and borders when it opens.
    static constexpr int kDecorationMargin = 48;

  private:
    using Input = BackendCore::Input;

    SdlBackend(const CommandLine& options, const PackageDescriptor& package);
    std::unique_ptr<SoundDevice> makeSoundDevice();
    void handle(const SDL_Event& event);
    void showIcon();
    // A pointer event at a window point (window coordinates, not drawable pixels).
    void pointer(Input::Kind kind, double windowX, double windowY);
    void key(const SDL_KeyboardEvent& event);
    void draw();
    void updateActivation();

    // Shuts SDL down last, after the sound device in the core has closed the audio output.
    struct SdlQuit {
        ~SdlQuit();
    } sdlQuit_;
    SdlPlatform platform_;
    // The sound device the core owns, opened after the first frame (before core_, which
    // makeSoundDevice sets it for).
    BackgroundSoundDevice* audio_ = nullptr;
    BackendCore core_;

    SDL_Window* window_ = nullptr;
    // The window surface's pages coming in, until the first frame is written into them.
    std::future<void> surfaceResident_;
    // The frame at the window's size, as last shown; none while the window has the frame's.
    std::unique_ptr<BitmapData> scaled_;
    bool running_ = true;
    bool ranFirstFrame_ = false;
    bool presented_ = false;
    BitmapDataPtr icon_;  // until the first frame is presented
    bool needsPresent_ = true;
    bool focused_ = true;
    bool minimised_ = false;
    PointerFollower pointer_;
    bool fingerDown_ = false;  // the first finger down drives the pointer; others are ignored
    long long fingerId_ = 0;
};

}  // namespace rt
