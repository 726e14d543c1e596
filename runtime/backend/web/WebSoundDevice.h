// The browser's sound device: each packaged MP3 file is decoded by the browser (WebAudio's
// decodeAudioData) and played as a buffer source through its own gain, so copies overlap
// and each has its volume. Browsers keep audio suspended until the user first touches the
// page; until then a play is timed over the sound's length without being heard, so its end
// still comes. What the browser reports arrives on the page's one thread, the event thread.
#pragma once

#include <cstdint>

#include "runtime/audio/SoundDevice.h"

namespace rt {

class WebSoundDevice : public SoundDevice {
  public:
    WebSoundDevice();
    ~WebSoundDevice() override;
    WebSoundDevice(const WebSoundDevice&) = delete;
    WebSoundDevice& operator=(const WebSoundDevice&) = delete;

    void attach(Loop& loop, Reporter report) override;
    void load(uint64_t soundId, const std::string& path) override;
    void play(uint64_t channelId, uint64_t soundId, double volume) override;
    void setVolume(uint64_t channelId, double volume) override;
    void stop(uint64_t channelId) override;
    std::string name() const override { return "webaudio"; }

    // What the page's script reports (kind as in Report).
    void receive(int kind, double id, double lengthMs, const char* reason);

  private:
    Reporter report_;
};

}  // namespace rt
