#include "ui/UISoundHolder.h"

#include <algorithm>

#include "runtime/audio/SoundPlayer.h"
#include "runtime/diagnostics/Log.h"

namespace {
// A level this close to 0 is silence: twenty steps of 0.05 from 1 end there, not below it.
constexpr double kSilent = 1e-9;
}  // namespace

UISoundHolder::UISoundHolder(double soundLevel)
    : normalSoundLevel(soundLevel), currentSoundLevel(soundLevel) {}

void UISoundHolder::startLoading(const std::vector<std::string>& listSounds) {
    soundNames = listSounds;
    sounds_.clear();
    loadNext();
}

void UISoundHolder::loadNext() {
    if (sounds_.size() == soundNames.size()) {
        dispatchEvent(DONE_SOUNDS);
        return;
    }
    const std::string& name = soundNames[sounds_.size()];
    if (!rt::SoundPlayer::hasCurrent()) {
        rt::Log::line("sound: " + name +
                      " counts as loaded without sound: this program has no sound player");
        sounds_.push_back(nullptr);
        loadNext();
        return;
    }
    auto sound = std::make_shared<rt::Sound>();
    sounds_.push_back(sound);
    sound->addEventListener(rt::Sound::COMPLETE, this, &UISoundHolder::loadDone);
    sound->addEventListener(rt::Sound::IO_ERROR, this, &UISoundHolder::loadDone);
    rt::Log::line("sound: loading " + name);
    sound->load(kFolder + name + ".mp3");
    // A load refused on the spot raises nothing; it ends here as a failed one.
    if (sound->state() == rt::Sound::State::Failed) loaded(*sound);
}

void UISoundHolder::loadDone(rt::Event& event) {
    loaded(static_cast<rt::Sound&>(*event.target));
}

void UISoundHolder::loaded(rt::Sound& sound) {
    sound.removeListenersOf(this);
    // A sound that cannot be loaded must not hold up whoever waits for the rest: it counts
    // as loaded and plays nothing.
    if (!sound.loaded())
        rt::Log::line("sound: " + sound.name() + " counts as loaded but will not play");
    loadNext();
}

void UISoundHolder::playSound(bool passLooping, const std::string& soundName) {
    looping = passLooping;
    auto it = std::find(soundNames.begin(), soundNames.end(), soundName);
    size_t index = size_t(it - soundNames.begin());
    if (it == soundNames.end() || index >= sounds_.size() || !sounds_[index] ||
        !sounds_[index]->loaded())
        return;
    auto entry =
        std::make_shared<Playing>(Playing{sounds_[index]->play(currentSoundLevel), sounds_[index]});
    if (!entry->channel) return;
    playing_.push_back(entry);
    playingSound = true;
    watch(entry);
}

void UISoundHolder::watch(const std::shared_ptr<Playing>& entry) {
    std::weak_ptr<Playing> weak = entry;
    entry->channel->addListener(rt::SoundChannel::SOUND_COMPLETE, this, "end",
                                [this, weak](rt::Event&) {
                                    if (auto playing = weak.lock()) soundEnded(playing);
                                });
}

void UISoundHolder::soundEnded(const std::shared_ptr<Playing>& entry) {
    entry->channel->removeListenersOf(this);
    if (looping) {
        entry->channel = entry->sound->play(currentSoundLevel);
        if (entry->channel) {
            watch(entry);
            return;
        }
    }
    std::erase(playing_, entry);
    if (playing_.empty()) playingSound = false;
}

void UISoundHolder::fadesSoundsOut() {
    if (!fadeTimer_) {
        fadeTimer_ = std::make_shared<rt::Timer>(kFadeStepMs);
        fadeTimer_->addEventListener(rt::Timer::TIMER, this, &UISoundHolder::fadeStep);
    }
    fadeTimer_->start();
}

void UISoundHolder::fadeStep(rt::Event&) {
    currentSoundLevel -= kFadeStep;
    for (const auto& entry : playing_) entry->channel->setVolume(std::max(0.0, currentSoundLevel));
    if (currentSoundLevel > kSilent) return;
    fadeTimer_->stop();
    stopMySounds();
    currentSoundLevel = normalSoundLevel;
}

void UISoundHolder::stopMySounds() {
    for (auto it = playing_.rbegin(); it != playing_.rend(); ++it) {
        (*it)->channel->removeListenersOf(this);
        (*it)->channel->stop();
    }
    playing_.clear();
    playingSound = false;
}
