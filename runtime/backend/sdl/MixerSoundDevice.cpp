#include "runtime/backend/sdl/MixerSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"

namespace rt {

namespace {

// Filled on the audio thread (and, for a halted channel, on the thread that halts it).
std::mutex gFinishedMutex;
std::vector<int> gFinished;
bool gOpen = false;

void channelFinished(int channel) {
    std::lock_guard<std::mutex> lock(gFinishedMutex);
    gFinished.push_back(channel);
}

std::vector<int> takeFinished() {
    std::lock_guard<std::mutex> lock(gFinishedMutex);
    std::vector<int> taken;
    taken.swap(gFinished);
    return taken;
}

int mixerVolume(double volume) {
    return int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerSoundDevice> MixerSoundDevice::open(std::string& reason) {
    if (gOpen) {
        reason = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    gOpen = true;
    takeFinished();
    std::unique_ptr<MixerSoundDevice> device(new MixerSoundDevice());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    device->bytesPerMs_ = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000.0;
    int count = Mix_AllocateChannels(-1);
    device->playing_.assign(size_t(count), 0);
    device->busy_.assign(size_t(count), false);
    Mix_ChannelFinished(channelFinished);
    return device;
}

MixerSoundDevice::~MixerSoundDevice() {
    if (loop_) loop_->removePoller(pollerId_);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (const auto& [sound, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    takeFinished();
    gOpen = false;
}

void MixerSoundDevice::attach(Loop& loop, Reporter report) {
    loop_ = &loop;
    report_ = std::move(report);
    // Busy while a sound plays: its end is reported by the frame after it.
    pollerId_ =
        loop.addPoller([this] { poll(); },
                       [this] {
                           return !endedAtOnce_.empty() ||
                                  std::find(busy_.begin(), busy_.end(), true) != busy_.end();
                       });
}

void MixerSoundDevice::load(uint64_t soundId, const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        report_({Report::LoadFailed, soundId, 0, Mix_GetError()});
        return;
    }
    chunks_[soundId] = chunk;
    report_({Report::Loaded, soundId, bytesPerMs_ > 0 ? chunk->alen / bytesPerMs_ : 0, ""});
}

int MixerSoundDevice::freeMixerChannel() {
    auto it = std::find(busy_.begin(), busy_.end(), false);
    if (it != busy_.end()) return int(it - busy_.begin());
    int count = int(busy_.size());
    if (count >= kMaxChannels) return -1;
    int grown = Mix_AllocateChannels(std::min(kMaxChannels, std::max(8, count * 2)));
    playing_.resize(size_t(grown), 0);
    busy_.resize(size_t(grown), false);
    return grown > count ? count : -1;
}

int MixerSoundDevice::mixerChannelOf(uint64_t channelId) const {
    auto it = std::find(playing_.begin(), playing_.end(), channelId);
    return it == playing_.end() ? -1 : int(it - playing_.begin());
}

void MixerSoundDevice::play(uint64_t channelId, uint64_t soundId, double volume) {
    auto chunk = chunks_.find(soundId);
    int channel = chunk == chunks_.end() ? -1 : freeMixerChannel();
    if (channel < 0) {
        if (chunk != chunks_.end()) Log::line("sound: all mixer channels are busy; not played");
        endedAtOnce_.push_back(channelId);
        return;
    }
    Mix_Volume(channel, mixerVolume(volume));
    busy_[size_t(channel)] = true;
    playing_[size_t(channel)] = channelId;
    if (Mix_PlayChannel(channel, chunk->second, 0) < 0) {
        Log::line(std::string("sound: the mixer did not play: ") + Mix_GetError());
        busy_[size_t(channel)] = false;
        playing_[size_t(channel)] = 0;
        endedAtOnce_.push_back(channelId);
    }
}

void MixerSoundDevice::setVolume(uint64_t channelId, double volume) {
    int channel = mixerChannelOf(channelId);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerSoundDevice::stop(uint64_t channelId) {
    std::erase(endedAtOnce_, channelId);
    int channel = mixerChannelOf(channelId);
    if (channel < 0) return;
    // Forgotten first: the halt reports the channel as finished, and that is no end of ours.
    playing_[size_t(channel)] = 0;
    Mix_HaltChannel(channel);
}

void MixerSoundDevice::poll() {
    std::vector<uint64_t> ended;
    ended.swap(endedAtOnce_);
    for (int channel : takeFinished()) {
        if (channel < 0 || size_t(channel) >= busy_.size()) continue;
        if (playing_[size_t(channel)] != 0) ended.push_back(playing_[size_t(channel)]);
        playing_[size_t(channel)] = 0;
        busy_[size_t(channel)] = false;
    }
    for (uint64_t channelId : ended) report_({Report::Ended, channelId, 0, ""});
}

}  // namespace rt
