#include "runtime/backend/sdl/BackgroundSoundDevice.h"

#include <SDL.h>

#include <chrono>

#include "runtime/backend/sdl/SdlSoundDevice.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"

namespace rt {

BackgroundSoundDevice::BackgroundSoundDevice(bool openAtOnce) {
    if (openAtOnce) open();
}

void BackgroundSoundDevice::open() {
    if (opening_.valid() || device_) return;
    opening_ = std::async(std::launch::async, [] {
        Opened opened;
        opened.device = SdlSoundDevice::open(opened.reason);
        return opened;
    });
}

BackgroundSoundDevice::~BackgroundSoundDevice() {
    if (loop_ && !device_) loop_->removePoller(pollerId_);
    // An output still opening is waited for, so that it is closed here, before SDL shuts down.
    if (opening_.valid()) opening_.get();
}

void BackgroundSoundDevice::attach(Loop& loop, Reporter report) {
    loop_ = &loop;
    report_ = std::move(report);
    // Busy until the device is open: the frames go on meanwhile, and the first after it hands
    // the waiting requests over.
    pollerId_ = loop.addPoller([this] { poll(); });
}

void BackgroundSoundDevice::poll() {
    if (!opening_.valid()) return;  // not asked to open yet
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Opened opened = opening_.get();
    if (opened.device) {
        const char* driver = SDL_GetCurrentAudioDriver();
        Log::line(std::string("sound: playing through SDL audio (") +
                  (driver ? driver : "unknown") + " driver)");
        device_ = std::move(opened.device);
    } else {
        Log::line("sound: no audio output (" + opened.reason + "); sounds are timed but not heard");
        device_ = SoundDevice::createSilent();
    }
    loop_->removePoller(pollerId_);
    device_->attach(*loop_, report_);
    std::vector<std::function<void(SoundDevice&)>> waiting;
    waiting.swap(waiting_);
    for (auto& request : waiting) request(*device_);
}

void BackgroundSoundDevice::whenOpen(std::function<void(SoundDevice&)> request) {
    if (device_)
        request(*device_);
    else
        waiting_.push_back(std::move(request));
}

void BackgroundSoundDevice::load(uint64_t soundId, const std::string& path) {
    whenOpen([soundId, path](SoundDevice& d) { d.load(soundId, path); });
}

void BackgroundSoundDevice::play(uint64_t channelId, uint64_t soundId, double volume) {
    whenOpen([=](SoundDevice& d) { d.play(channelId, soundId, volume); });
}

void BackgroundSoundDevice::setVolume(uint64_t channelId, double volume) {
    whenOpen([=](SoundDevice& d) { d.setVolume(channelId, volume); });
}

void BackgroundSoundDevice::stop(uint64_t channelId) {
    whenOpen([=](SoundDevice& d) { d.stop(channelId); });
}

std::string BackgroundSoundDevice::name() const {
    return device_ ? device_->name() : "sdl";
}

}  // namespace rt
