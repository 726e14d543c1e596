// The desktop's sound device: SDL_mixer, each file decoded whole into a chunk at load, each
// play on a mixer channel of its own (more are allocated as copies pile up), the volume set
// per channel. The mixer reports a finished channel on the audio thread; the report is queued
// and handed to the event thread by a poller at the start of the next frame. A channel counts
// as busy until its finish has been taken off the queue, so a finish can never be mistaken
// for that of the next sound on the same channel. One open at a time (the mixer is global).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/SoundDevice.h"

struct Mix_Chunk;

namespace rt {

class MixerSoundDevice : public SoundDevice {
  public:
    // Opens the audio output; nullptr and the reason when there is none.
    static std::unique_ptr<MixerSoundDevice> open(std::string& reason);
    ~MixerSoundDevice() override;
    MixerSoundDevice(const MixerSoundDevice&) = delete;
    MixerSoundDevice& operator=(const MixerSoundDevice&) = delete;

    void attach(Loop& loop, Reporter report) override;
    void load(uint64_t soundId, const std::string& path) override;
    void play(uint64_t channelId, uint64_t soundId, double volume) override;
    void setVolume(uint64_t channelId, double volume) override;
    void stop(uint64_t channelId) override;
    std::string name() const override { return "mixer"; }

    // More copies than this at once are not played (each ends at once).
    static constexpr int kMaxChannels = 64;

  private:
    MixerSoundDevice() = default;
    void poll();
    int freeMixerChannel();
    int mixerChannelOf(uint64_t channelId) const;

    Loop* loop_ = nullptr;
    uint64_t pollerId_ = 0;
    Reporter report_;
    std::map<uint64_t, Mix_Chunk*> chunks_;  // by sound
    std::vector<uint64_t> playing_;          // by mixer channel: our channel on it, 0 for none
    std::vector<bool> busy_;             // by mixer channel: started and its finish not yet seen
    std::vector<uint64_t> endedAtOnce_;  // plays that never started, reported at the next poll
    double bytesPerMs_ = 0;
};

}  // namespace rt
