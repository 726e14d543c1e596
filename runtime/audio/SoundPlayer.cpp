#include "runtime/audio/SoundPlayer.h"

#include <cassert>

#include "runtime/assets/Assets.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/automation/Automation.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"

namespace rt {

namespace {
SoundPlayer* gCurrent = nullptr;
}

SoundPlayer& SoundPlayer::current() {
    assert(gCurrent &&
           "no sound player: the backend must create one and call SoundPlayer::setCurrent");
    return *gCurrent;
}
bool SoundPlayer::hasCurrent() {
    return gCurrent != nullptr;
}
void SoundPlayer::setCurrent(SoundPlayer* player) {
    gCurrent = player;
}

double SoundPlayer::clampVolume(double volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return volume > 1 ? 1 : volume;
}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundDevice> device, Loop& loop)
    : device_(std::move(device)), loop_(loop), self_(std::make_shared<SoundPlayer*>(this)) {
    std::weak_ptr<SoundPlayer*> weak = self_;
    device_->attach(loop_, [weak](const SoundDevice::Report& report) {
        if (auto self = weak.lock(); self && *self) (*self)->receive(report);
    });
    Automation::addDumpSection("sounds", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const PlayRecord& p : plays_) {
            nlohmann::json changes = nlohmann::json::array();
            for (const PlayRecord::Change& c : p.volumeChanges)
                changes.push_back({{"time_ms", c.timeMs}, {"volume", c.volume}});
            nlohmann::json item = {{"name", p.name},     {"time_ms", p.timeMs},
                                   {"volume", p.volume}, {"volume_changes", changes},
                                   {"end", nullptr},     {"end_ms", nullptr}};
            if (!p.end.empty()) item["end"] = p.end, item["end_ms"] = p.endMs;
            list.push_back(std::move(item));
        }
        return list;
    });
}

SoundPlayer::~SoundPlayer() {
    *self_ = nullptr;
    device_.reset();  // while the rest is still whole: a closing device may still report
    if (gCurrent == this) gCurrent = nullptr;
    Automation::removeDumpSection("sounds");
}

uint64_t SoundPlayer::load(Sound& sound, const std::string& path) {
    uint64_t id = nextId_++;
    loading_[id] = {&sound, path};
    std::string full, refusal;
    if (!Assets::hasCurrent())
        refusal = "no pack to load from";
    else if ((full = Assets::current().pathOf(path)).empty())
        refusal = "outside the pack";
    // Started on the loop's next step, so the outcome never reaches the caller inside load().
    std::weak_ptr<SoundPlayer*> weak = self_;
    loop_.schedule(loop_.nowMs(), [weak, id, full, refusal] {
        auto self = weak.lock();
        if (!self || !*self) return;
        if (!refusal.empty())
            (*self)->receive({SoundDevice::Report::LoadFailed, id, 0, refusal});
        else
            (*self)->device_->load(id, full);
    });
    return id;
}

std::shared_ptr<SoundChannel> SoundPlayer::play(uint64_t soundId, const std::string& name,
                                                double volume) {
    volume = clampVolume(volume);
    uint64_t id = nextId_++;
    std::shared_ptr<SoundChannel> channel(new SoundChannel(self_, id, volume));
    channels_[id] = {channel.get(), plays_.size()};
    plays_.push_back({name, loop_.nowMs(), volume, {}, "", 0});
    device_->play(id, soundId, volume);
    return channel;
}

void SoundPlayer::setVolume(uint64_t channelId, double volume) {
    auto it = channels_.find(channelId);
    if (it == channels_.end()) return;
    plays_[it->second.record].volumeChanges.push_back({loop_.nowMs(), volume});
    device_->setVolume(channelId, volume);
}

void SoundPlayer::stop(uint64_t channelId) {
    auto it = channels_.find(channelId);
    if (it == channels_.end()) return;
    PlayRecord& record = plays_[it->second.record];
    record.end = "stopped";
    record.endMs = loop_.nowMs();
    channels_.erase(it);
    device_->stop(channelId);
}

void SoundPlayer::forgetSound(uint64_t soundId) {
    auto it = loading_.find(soundId);
    if (it != loading_.end()) it->second.sound = nullptr;
}

void SoundPlayer::forgetChannel(uint64_t channelId) {
    auto it = channels_.find(channelId);
    if (it != channels_.end()) it->second.channel = nullptr;
}

void SoundPlayer::receive(const SoundDevice::Report& report) {
    loop_.wake();  // a device may report between frames; what it changes needs a frame
    if (report.kind != SoundDevice::Report::Ended) {
        finishLoad(report.id, report);
        return;
    }
    auto it = channels_.find(report.id);
    if (it == channels_.end()) return;  // stopped meanwhile
    Playing playing = it->second;
    channels_.erase(it);
    plays_[playing.record].end = "complete";
    plays_[playing.record].endMs = loop_.nowMs();
    if (playing.channel) playing.channel->finish();
}

void SoundPlayer::finishLoad(uint64_t soundId, const SoundDevice::Report& report) {
    auto it = loading_.find(soundId);
    if (it == loading_.end()) return;
    Loading loading = it->second;
    loading_.erase(it);
    bool ok = report.kind == SoundDevice::Report::Loaded;
    if (!ok) Log::line("sound: " + loading.path + " did not load: " + report.reason);
    if (loading.sound) loading.sound->finish(ok, report.lengthMs, report.reason);
}

}  // namespace rt
