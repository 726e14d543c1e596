#include "runtime/audio/mpg123/SilentSoundDevice.h"

#include <memory>

#include "runtime/audio/mpg123/DecodedSound.h"
#include "runtime/event/Loop.h"

namespace rt {

std::unique_ptr<SoundDevice> SoundDevice::createSilent() {
    return std::make_unique<SilentSoundDevice>();
}

SilentSoundDevice::~SilentSoundDevice() {
    if (!loop_) return;
    for (const auto& [channel, timer] : ends_) loop_->cancel(timer);
}

void SilentSoundDevice::attach(Loop& loop, Reporter report) {
    loop_ = &loop;
    report_ = std::move(report);
}

void SilentSoundDevice::load(uint64_t soundId, const std::string& path) {
    DecodedSound decoded;
    std::string reason;
    if (!DecodedSound::decode(path, decoded, reason)) {
        report_({Report::LoadFailed, soundId, 0, reason});
        return;
    }
    double lengthMs = decoded.lengthMs();
    lengths_[soundId] = lengthMs;
    report_({Report::Loaded, soundId, lengthMs, ""});
}

void SilentSoundDevice::play(uint64_t channelId, uint64_t soundId, double) {
    auto length = lengths_.find(soundId);
    double due = loop_->nowMs() + (length == lengths_.end() ? 0 : length->second);
    // The timer runs at the earliest on the loop's next step, never inside play().
    ends_[channelId] = loop_->schedule(due, [this, channelId] {
        ends_.erase(channelId);
        report_({Report::Ended, channelId, 0, ""});
    });
}

void SilentSoundDevice::stop(uint64_t channelId) {
    auto it = ends_.find(channelId);
    if (it == ends_.end()) return;
    loop_->cancel(it->second);
    ends_.erase(it);
}

}  // namespace rt
