#include "runtime/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "runtime/platform/Log.h"
#include "runtime/render/PngEncoder.h"

namespace rt {

HeadlessBackend::HeadlessBackend(const CommandLine& options)
    : platform_(options.device, options.dataDir),
      stage_(std::make_shared<Stage>(options.device.stageWidth(), options.device.stageHeight())),
      pointer_(*stage_),
      frame_(options.device.stageWidth(), options.device.stageHeight(), 0xFFFFFFFF) {
    Loop::setCurrent(&loop_);
    Platform::setCurrent(&platform_);
    loop_.setStage(stage_.get());
    loop_.onInput = [this] { deliverInput(); };
    loop_.onDraw = [this] {
        compositor_.render(*stage_, frame_, firstFrame_);
        firstFrame_ = false;
    };
}

HeadlessBackend::~HeadlessBackend() {
    if (Platform::hasCurrent() && &Platform::current() == &platform_) Platform::setCurrent(nullptr);
    Loop::setCurrent(nullptr);
}

void HeadlessBackend::step() { loop_.step(); }

void HeadlessBackend::runFor(double ms) { loop_.runFor(ms); }

void HeadlessBackend::runNextFrame() {
    uint64_t target = loop_.frameCount() + 1;
    while (loop_.frameCount() < target) step();
}

void HeadlessBackend::deliverInput() {
    std::vector<Input> batch;
    batch.swap(pending_);
    for (const Input& in : batch) {
        switch (in.kind) {
            case Input::Press: pointer_.press(in.x, in.y); break;
            case Input::Move: pointer_.move(in.x, in.y); break;
            case Input::Release: pointer_.release(in.x, in.y); break;
        }
    }
}

void HeadlessBackend::press(double x, double y) {
    pending_.push_back({Input::Press, x, y});
    runNextFrame();
}

void HeadlessBackend::move(double x, double y) {
    pending_.push_back({Input::Move, x, y});
    runNextFrame();
}

void HeadlessBackend::release() {
    Point p = pointer_.position();
    pending_.push_back({Input::Release, p.x, p.y});
    runNextFrame();
}

void HeadlessBackend::drag(double x1, double y1, double x2, double y2, double ms) {
    press(x1, y1);
    int frames = std::max(1, int(std::ceil(ms / Loop::kFrameMs)));
    for (int i = 1; i <= frames; ++i) {
        double t = double(i) / frames;
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    release();
}

const BitmapData& HeadlessBackend::frame() {
    compositor_.render(*stage_, frame_, firstFrame_);
    firstFrame_ = false;
    return frame_;
}

bool HeadlessBackend::screenshot(const std::string& path, std::string* reason) {
    return PngEncoder::write(frame(), path, reason);
}

nlohmann::json HeadlessBackend::dump() {
    nlohmann::json out = Automation::dump();
    out["time_ms"] = loop_.nowMs();
    out["stage"] = {{"width", stage_->stageWidth()}, {"height", stage_->stageHeight()}};
    out["log"] = Log::lines();
    out["opened_addresses"] = platform_.openedAddresses();
    return out;
}

}  // namespace rt
