#include "runtime/audio/Sound.h"

#include <filesystem>

#include "runtime/audio/SoundPlayer.h"
#include "runtime/diagnostics/Log.h"

namespace rt {

Sound::Sound() : Sound(SoundPlayer::current()) {}

Sound::Sound(SoundPlayer& player) : player_(player.self_) {}

Sound::~Sound() {
    if (auto player = player_.lock(); player && *player && state_ == State::Loading)
        (*player)->forgetSound(id_);
}

void Sound::load(const std::string& path) {
    if (state_ != State::Idle) {
        Log::line("sound: " + path_ + " is already this sound's file; " + path + " not loaded");
        return;
    }
    path_ = path;
    name_ = std::filesystem::path(path).stem().string();
    auto player = player_.lock();
    if (!player || !*player) {
        state_ = State::Failed;
        Log::line("sound: " + path + " not loaded: the sound player is gone");
        return;
    }
    state_ = State::Loading;
    id_ = (*player)->load(*this, path);
}

std::shared_ptr<SoundChannel> Sound::play(double volume) {
    auto player = player_.lock();
    if (state_ != State::Loaded || !player || !*player) {
        Log::line("sound: " + (path_.empty() ? std::string("a sound without a file") : path_) +
                  " is not loaded; not played");
        return nullptr;
    }
    return (*player)->play(id_, name_, volume);
}

void Sound::finish(bool ok, double lengthMs, const std::string& reason) {
    state_ = ok ? State::Loaded : State::Failed;
    lengthMs_ = lengthMs;
    Event event(ok ? COMPLETE : IO_ERROR);
    event.text = reason;
    dispatchEvent(event);
}

}  // namespace rt
