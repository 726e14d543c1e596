// The headless backend: a virtual clock that jumps from one due moment (the next frame or
// the next timer) to the next, pointer and keyboard input from a script, and the frame buffer kept
// up to date by the compositor so a screenshot can be written at any time, and sounds decoded and
// timed on the virtual clock but not played. Nothing waits on the wall clock, so a ten-second
// scenario runs in a fraction of a second.
#pragma once

#include <string>

#include "runtime/automation/Automation.h"
#include "runtime/backend/BackendCore.h"
#include "runtime/backend/headless/HeadlessPlatform.h"
#include "runtime/startup/CommandLine.h"

namespace rt {

class HeadlessBackend : public Driver {
  public:
    explicit HeadlessBackend(const CommandLine& options, const PackageDescriptor& package = {});
    ~HeadlessBackend() override;

    Stage& stage() { return core_.stage(); }
    const StagePtr& stagePtr() const { return core_.stagePtr(); }
    Loop& loop() { return core_.loop(); }
    HeadlessPlatform& platform() { return platform_; }
    SoundPlayer& sound() { return core_.sound(); }

    // Advances to the next frame or due timer, whichever is earlier, and runs it.
    void step();
    // Runs frames and timers until `ms` of virtual time have passed.
    void runFor(double ms);

    // The frame as it stands now (brought up to date first).
    const BitmapData& frame();
    bool screenshot(const std::string& path, std::string* reason);
    nlohmann::json dump();

    // Driver: input is queued and delivered at the start of the next frame, which runs.
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release() override;
    void wait(double ms) override { runFor(ms); }
    void drag(double x1, double y1, double x2, double y2, double ms) override;
    // A key pressed, or text typed, delivered at the next frame, which runs.
    void key(const KeyPress& key);
    void type(const std::string& text);

  private:
    void runNextFrame();

    HeadlessPlatform platform_;
    BackendCore core_;
};

}  // namespace rt
