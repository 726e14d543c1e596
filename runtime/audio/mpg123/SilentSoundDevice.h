// The sound device that plays nothing: every file is decoded whole (`DecodedSound`), so a
// broken file is found and its true length known (the encoder's padding trimmed), and each
// channel ends after that length on the loop's clock (the virtual one, headless). Meant for
// short effects: decoding runs on the event thread.
#pragma once

#include <map>

#include "runtime/audio/SoundDevice.h"

namespace rt {

class SilentSoundDevice : public SoundDevice {
  public:
    SilentSoundDevice() = default;
    ~SilentSoundDevice() override;
    SilentSoundDevice(const SilentSoundDevice&) = delete;
    SilentSoundDevice& operator=(const SilentSoundDevice&) = delete;

    void attach(Loop& loop, Reporter report) override;
    void load(uint64_t soundId, const std::string& path) override;
    void play(uint64_t channelId, uint64_t soundId, double volume) override;
    void setVolume(uint64_t, double) override {}
    void stop(uint64_t channelId) override;
    std::string name() const override { return "silent"; }

  private:
    Loop* loop_ = nullptr;
    Reporter report_;
    std::map<uint64_t, double> lengths_;  // by sound
    std::map<uint64_t, uint64_t> ends_;   // by channel: the loop's timer that ends it
};

}  // namespace rt
