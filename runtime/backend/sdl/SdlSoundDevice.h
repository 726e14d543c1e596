// The desktop's sound device on SDL's own audio output: each file is decoded whole at load
// (`DecodedSound`) and converted once to the output's rate and channels; the audio thread's
// callback mixes the playing copies, each at its own volume, into 16-bit samples clamped at
// full scale. A copy that has played through is queued by the callback under the device's
// lock and handed to the event thread by a poller at the start of the next frame. Channel
// ids are never reused, so a queued end can only be the end of the copy it names. One open
// at a time.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/audio/SoundDevice.h"

namespace rt {

class SdlSoundDevice : public SoundDevice {
  public:
    // Opens the audio output; nullptr and the reason when there is none.
    static std::unique_ptr<SdlSoundDevice> open(std::string& reason);
    ~SdlSoundDevice() override;
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    void attach(Loop& loop, Reporter report) override;
    void load(uint64_t soundId, const std::string& path) override;
    void play(uint64_t channelId, uint64_t soundId, double volume) override;
    void setVolume(uint64_t channelId, double volume) override;
    void stop(uint64_t channelId) override;
    std::string name() const override { return "sdl"; }

    // More copies than this at once are not played (each ends at once).
    static constexpr int kMaxChannels = 64;

  private:
    // One playing copy; a free slot has channel 0.
    struct Copy {
        uint64_t channel = 0;
        const std::vector<int16_t>* samples = nullptr;  // interleaved for the output
        size_t at = 0;                                  // the next sample to mix
        int gain = 0;                                   // 0 (silent) to 256 (full)
    };

    SdlSoundDevice() = default;
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(int16_t* out, size_t count);
    void poll();
    Copy* copyOf(uint64_t channelId);

    SDL_AudioDeviceID output_ = 0;
    SDL_AudioSpec spec_{};
    Loop* loop_ = nullptr;
    uint64_t pollerId_ = 0;
    Reporter report_;
    // Event thread only.
    std::set<uint64_t> live_;            // copies started and not yet ended or stopped
    std::vector<uint64_t> endedAtOnce_;  // plays that never started, reported at the next poll
    // Shared with the audio thread, under the device's lock.
    std::map<uint64_t, std::vector<int16_t>> sounds_;  // by sound, converted for the output
    std::array<Copy, kMaxChannels> copies_{};
    std::vector<uint64_t> finished_;  // copies played through, not yet handed over
};

}  // namespace rt
