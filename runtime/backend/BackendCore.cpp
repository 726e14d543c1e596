#include "runtime/backend/BackendCore.h"

#include <cstdio>

#include "runtime/diagnostics/Log.h"

namespace rt {

BackendCore::BackendCore(const DevicePreset& device, std::unique_ptr<SoundDevice> soundDevice)
    : sound_(std::move(soundDevice), loop_),
      stage_(std::make_shared<Stage>(device.stageWidth(), device.stageHeight())),
      pointer_(*stage_),
      frame_(device.stageWidth(), device.stageHeight(), 0xFFFFFFFF) {
    Loop::setCurrent(&loop_);
    SoundPlayer::setCurrent(&sound_);
    loop_.setStage(stage_.get());
    loop_.onInput = [this] { deliverInput(); };
}

BackendCore::~BackendCore() {
    Loop::setCurrent(nullptr);
}

std::vector<Rect> BackendCore::render() {
    std::vector<Rect> areas = compositor_.render(*stage_, frame_, firstFrame_);
    firstFrame_ = false;
    // A turn drawn coarsely is drawn in full by the frame after, though nothing moves then.
    if (compositor_.drewInMotion()) loop_.wake();
    return areas;
}

void BackendCore::queue(Input::Kind kind, Point at) {
    Input in;
    in.kind = kind;
    in.at = at;
    pending_.push_back(std::move(in));
    loop_.wake();
}

void BackendCore::queueKey(const KeyPress& key) {
    Input in;
    in.kind = Input::Key;
    in.key = key;
    pending_.push_back(std::move(in));
    loop_.wake();
}

void BackendCore::queueText(const std::string& text) {
    Input in;
    in.kind = Input::Text;
    in.text = text;
    pending_.push_back(std::move(in));
    loop_.wake();
}

void BackendCore::logPresses(const std::string& backend) {
    onDeliver = [backend](const Input& in) {
        if (in.kind != Input::Press && in.kind != Input::Release) return;
        char text[96];
        std::snprintf(text, sizeof text, ": %s at %.0f,%.0f",
                      in.kind == Input::Press ? "press" : "release", in.at.x, in.at.y);
        Log::line(backend + text);
    };
}

void BackendCore::deliverInput() {
    std::vector<Input> batch;
    batch.swap(pending_);
    for (const Input& in : batch) {
        if (onDeliver) onDeliver(in);
        switch (in.kind) {
            case Input::Press:
                pointer_.press(in.at.x, in.at.y);
                break;
            case Input::Move:
                pointer_.move(in.at.x, in.at.y);
                break;
            case Input::Release:
                pointer_.release(in.at.x, in.at.y);
                break;
            case Input::Key: {
                Event e(Stage::KEY_DOWN);
                e.text = in.key.name;
                e.number = in.key.modifiers;
                stage_->dispatchEvent(e);
                break;
            }
            case Input::Text: {
                Event e(Stage::TEXT_INPUT);
                e.text = in.text;
                stage_->dispatchEvent(e);
                break;
            }
        }
    }
}

}  // namespace rt
