// The sound service: packaged MP3 files loaded by their path in the pack and played through
// the backend's sound device, several at once and several copies of one at once. What it
// reports arrives on the event thread: a load's outcome on its Sound, never from inside
// load(); a playing copy's end on its SoundChannel, never after stop(). A failing load is one
// log line and an "ioError" event; nothing here throws or blocks waiting for audio. Every play
// is kept for the "sounds" dump section. The backend owns one and makes it the current one;
// it must not outlive the loop it was given.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/SoundDevice.h"

namespace rt {

class Loop;
class Sound;
class SoundChannel;

class SoundPlayer {
  public:
    // One play as the dump shows it.
    struct PlayRecord {
        struct Change {
            double timeMs;
            double volume;
        };
        std::string name;  // the file's name without folder and extension ("UI_RollOver")
        double timeMs = 0;
        double volume = 0;
        std::vector<Change> volumeChanges;
        std::string end;  // "" while playing, "complete" when played through, "stopped"
        double endMs = 0;
    };

    SoundPlayer(std::unique_ptr<SoundDevice> device, Loop& loop);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    static SoundPlayer& current();
    static bool hasCurrent();
    static void setCurrent(SoundPlayer* player);

    std::string deviceName() const { return device_->name(); }
    const std::vector<PlayRecord>& plays() const { return plays_; }
    size_t playingCount() const { return channels_.size(); }

    // Volumes are 0 to 1: anything outside is taken to the nearer end, and a NaN to 0.
    static double clampVolume(double volume);

  private:
    friend class Sound;
    friend class SoundChannel;
    struct Loading {
        Sound* sound;  // null once the Sound is gone
        std::string path;
    };
    struct Playing {
        SoundChannel* channel;  // null once the caller let go of it; it still plays to its end
        size_t record;
    };

    uint64_t load(Sound& sound, const std::string& path);
    std::shared_ptr<SoundChannel> play(uint64_t soundId, const std::string& name, double volume);
    void setVolume(uint64_t channelId, double volume);
    void stop(uint64_t channelId);
    void forgetSound(uint64_t soundId);
    void forgetChannel(uint64_t channelId);
    void receive(const SoundDevice::Report& report);
    void finishLoad(uint64_t soundId, const SoundDevice::Report& report);

    std::unique_ptr<SoundDevice> device_;
    Loop& loop_;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Loading> loading_;
    std::map<uint64_t, Playing> channels_;
    std::vector<PlayRecord> plays_;
    // Sounds, channels and timers hold it weakly, so none of them touches a player that is gone.
    std::shared_ptr<SoundPlayer*> self_;
};

}  // namespace rt
