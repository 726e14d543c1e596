// The interface sounds: loaded once, one after the other, then played by name at the
// holder's level. Several sounds, and several copies of one, may play at once. A fade lowers
// the level of everything playing in 10 ms steps, then stops it all and restores the level.
// A sound that cannot be loaded counts as loaded (one log line) and then plays nothing, so
// whoever waits for "doneSounds" never waits forever; one asked for before it is in plays
// nothing either.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/event/EventSource.h"
#include "runtime/event/Timer.h"

class UISoundHolder : public rt::EventSource {
  public:
    static constexpr rt::EventKind DONE_SOUNDS = rt::EventKind::DoneSounds;
    // Where a sound named N is packaged: kFolder + N + ".mp3".
    static constexpr const char* kFolder = "import_runtime/sound/";
    static constexpr double kFadeStepMs = 10;
    static constexpr double kFadeStep = 0.05;

    explicit UISoundHolder(double soundLevel);

    double normalSoundLevel;
    double currentSoundLevel;
    std::vector<std::string> soundNames;
    bool looping = false;
    bool playingSound = false;

    // Loads the sounds in order, each once the one before has completed; announces
    // "doneSounds" when all have (at once for an empty list).
    void startLoading(const std::vector<std::string>& listSounds);
    // Plays the first loaded sound of that name from its start; a name not loaded plays nothing.
    void playSound(bool passLooping, const std::string& soundName);
    void fadesSoundsOut();
    void stopMySounds();
    void clearAllSounds() {}

    // How many sounds are playing now.
    size_t playingCount() const { return playing_.size(); }

  private:
    struct Playing {
        rt::SoundChannelPtr channel;
        rt::SoundPtr sound;
    };

    void loadNext();
    void loadDone(rt::Event& event);
    void loaded(rt::Sound& sound);
    void soundEnded(const std::shared_ptr<Playing>& entry);
    void watch(const std::shared_ptr<Playing>& entry);
    void fadeStep(rt::Event& event);

    std::vector<rt::SoundPtr> sounds_;  // in the order of soundNames, once requested
    std::vector<std::shared_ptr<Playing>> playing_;
    rt::TimerPtr fadeTimer_;
};
