// The desktop's sound device as the program starts: the audio output (SDL's, else the silent
// device) is opened on a worker thread, since probing the sound system can take longer
// than opening the window and showing the launch picture. Until it is open, what the player
// asks for is kept in order and handed to it on the event thread at the first frame after.
// The desktop starts the opening once the first frame is in the window (`open`): begun
// beside the window's creation, it holds up SDL's calls there.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/SoundDevice.h"

namespace rt {

class BackgroundSoundDevice : public SoundDevice {
  public:
    // Starts opening at once, or only when told to (`open`).
    explicit BackgroundSoundDevice(bool openAtOnce = true);
    ~BackgroundSoundDevice() override;
    BackgroundSoundDevice(const BackgroundSoundDevice&) = delete;
    BackgroundSoundDevice& operator=(const BackgroundSoundDevice&) = delete;

    void attach(Loop& loop, Reporter report) override;
    void load(uint64_t soundId, const std::string& path) override;
    void play(uint64_t channelId, uint64_t soundId, double volume) override;
    void setVolume(uint64_t channelId, double volume) override;
    void stop(uint64_t channelId) override;
    // Starts opening the output, once; what is asked meanwhile waits for it.
    void open();
    // The open device's name; "sdl" while it is being opened.
    std::string name() const override;

  private:
    struct Opened {
        std::unique_ptr<SoundDevice> device;
        std::string reason;  // why the output could not be opened, when it could not
    };
    void poll();
    void whenOpen(std::function<void(SoundDevice&)> request);

    std::future<Opened> opening_;
    std::unique_ptr<SoundDevice> device_;
    Loop* loop_ = nullptr;
    uint64_t pollerId_ = 0;
    Reporter report_;
    std::vector<std::function<void(SoundDevice&)>> waiting_;
};

}  // namespace rt
