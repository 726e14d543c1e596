// One playing copy of a Sound. It raises SOUND_COMPLETE once when it has played through;
// after stop() it raises nothing. Letting go of the last reference does not stop it: it plays
// to its end, reported to no one.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/event/EventSource.h"

namespace rt {

class SoundPlayer;

class SoundChannel : public EventSource {
  public:
    static constexpr rt::EventKind SOUND_COMPLETE = rt::EventKind::SoundComplete;

    ~SoundChannel() override;

    double volume() const { return volume_; }
    // Changes the volume of the playing copy (0 to 1); no effect once it has ended.
    void setVolume(double volume);
    void stop();
    bool playing() const { return playing_; }

  private:
    friend class SoundPlayer;
    SoundChannel(std::weak_ptr<SoundPlayer*> player, uint64_t id, double volume)
        : player_(std::move(player)), id_(id), volume_(volume) {}
    void finish();

    std::weak_ptr<SoundPlayer*> player_;
    uint64_t id_;
    double volume_;
    bool playing_ = true;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace rt
