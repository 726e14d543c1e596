// The headless backend: a virtual clock that jumps from one due moment (the next frame or
// the next timer) to the next, pointer input from a script, and the frame buffer kept up to
// date by the compositor so a screenshot can be written at any time. Nothing waits on the
// wall clock, so a ten-second scenario runs in a fraction of a second.
#pragma once

#include <memory>
#include <vector>

#include "runtime/backend/headless/HeadlessPlatform.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Loop.h"
#include "runtime/event/PointerDispatcher.h"
#include "runtime/platform/Automation.h"
#include "runtime/platform/CommandLine.h"
#include "runtime/render/Compositor.h"

namespace rt {

class HeadlessBackend : public Driver {
public:
    explicit HeadlessBackend(const CommandLine& options);
    ~HeadlessBackend() override;

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    Loop& loop() { return loop_; }
    HeadlessPlatform& platform() { return platform_; }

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

private:
    struct Input {
        enum Kind { Press, Move, Release } kind;
        double x, y;
    };
    void deliverInput();
    void runNextFrame();

    HeadlessPlatform platform_;
    Loop loop_;
    StagePtr stage_;
    PointerDispatcher pointer_;
    Compositor compositor_;
    BitmapData frame_;
    bool firstFrame_ = true;
    std::vector<Input> pending_;
};

}  // namespace rt
