#include "runtime/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "runtime/diagnostics/Log.h"
#include "runtime/render/PngEncoder.h"

namespace rt {

HeadlessBackend::HeadlessBackend(const CommandLine& options, const PackageDescriptor& package)
    : platform_(options.device, options.dataDir, package, options.shareAvailable),
      core_(options.device, SoundDevice::createSilent()) {
    Platform::setCurrent(&platform_);
    core_.loop().onDraw = [this] { core_.render(); };
}

HeadlessBackend::~HeadlessBackend() {
    if (Platform::hasCurrent() && &Platform::current() == &platform_) Platform::setCurrent(nullptr);
}

void HeadlessBackend::step() {
    core_.loop().step();
}

void HeadlessBackend::runFor(double ms) {
    core_.loop().runFor(ms);
}

void HeadlessBackend::runNextFrame() {
    uint64_t target = core_.loop().frameCount() + 1;
    while (core_.loop().frameCount() < target) step();
}

void HeadlessBackend::press(double x, double y) {
    core_.queue(BackendCore::Input::Press, {x, y});
    runNextFrame();
}

void HeadlessBackend::move(double x, double y) {
    core_.queue(BackendCore::Input::Move, {x, y});
    runNextFrame();
}

void HeadlessBackend::release() {
    core_.queue(BackendCore::Input::Release, core_.pointer().position());
    runNextFrame();
}

void HeadlessBackend::key(const KeyPress& key) {
    core_.queueKey(key);
    runNextFrame();
}

void HeadlessBackend::type(const std::string& text) {
    core_.queueText(text);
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
    core_.render();
    return core_.frame();
}

bool HeadlessBackend::screenshot(const std::string& path, std::string* reason) {
    return PngEncoder::write(frame(), path, reason);
}

nlohmann::json HeadlessBackend::dump() {
    nlohmann::json out = Automation::dump();
    out["time_ms"] = core_.loop().nowMs();
    out["stage"] = {{"width", stage().stageWidth()}, {"height", stage().stageHeight()}};
    out["log"] = Log::lines();
    return out;
}

}  // namespace rt
