#include "runtime/audio/SoundChannel.h"

#include "runtime/audio/SoundPlayer.h"

namespace rt {

SoundChannel::~SoundChannel() {
    if (auto player = player_.lock(); player && *player && playing_) (*player)->forgetChannel(id_);
}

void SoundChannel::setVolume(double volume) {
    if (!playing_) return;
    volume_ = SoundPlayer::clampVolume(volume);
    if (auto player = player_.lock(); player && *player) (*player)->setVolume(id_, volume_);
}

void SoundChannel::stop() {
    if (!playing_) return;
    playing_ = false;
    if (auto player = player_.lock(); player && *player) (*player)->stop(id_);
}

void SoundChannel::finish() {
    playing_ = false;
    dispatchEvent(SOUND_COMPLETE);
}

}  // namespace rt
