// A packaged sound file: loaded once by its path in the pack
// ("import_runtime/sound/UI_RollOver.mp3"), then played from its start as often as asked,
// each play a SoundChannel of its own. Loading raises COMPLETE, or IO_ERROR with the reason
// in the event's text, on the event thread and never from inside load(), so listeners may be
// added right after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/event/EventSource.h"

namespace rt {

class SoundChannel;
class SoundPlayer;

class Sound : public EventSource {
  public:
    static constexpr rt::EventKind COMPLETE = rt::EventKind::SoundLoaded;
    static constexpr rt::EventKind IO_ERROR = rt::EventKind::SoundIoError;

    enum class State { Idle, Loading, Loaded, Failed };

    // On the current sound player, or on the one given.
    Sound();
    explicit Sound(SoundPlayer& player);
    ~Sound() override;

    // A Sound loads one file once; a second call is ignored with a log line.
    void load(const std::string& path);
    // Starts a copy from the beginning at `volume` (0 to 1); nullptr, with a log line, when
    // the sound has not loaded (still loading, failed, or never asked to).
    std::shared_ptr<SoundChannel> play(double volume = 1);

    State state() const { return state_; }
    bool loaded() const { return state_ == State::Loaded; }
    // The decoded length in milliseconds, once loaded.
    double lengthMs() const { return lengthMs_; }
    const std::string& path() const { return path_; }
    // The file's name without folder and extension.
    const std::string& name() const { return name_; }

  private:
    friend class SoundPlayer;
    void finish(bool ok, double lengthMs, const std::string& reason);

    std::weak_ptr<SoundPlayer*> player_;
    uint64_t id_ = 0;
    State state_ = State::Idle;
    double lengthMs_ = 0;
    std::string path_;
    std::string name_;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace rt
