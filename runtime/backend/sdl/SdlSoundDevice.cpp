#include "runtime/backend/sdl/SdlSoundDevice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "runtime/audio/mpg123/DecodedSound.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"

namespace rt {

namespace {

// A copy's volume as a multiple of 1/256, so that mixing stays in integers.
constexpr int kUnityGain = 256;

// Set and cleared on whichever thread opens and closes the device.
std::atomic<bool> gOpen{false};

// Holds the device's lock for a scope: the callback never runs meanwhile.
class OutputLock {
  public:
    explicit OutputLock(SDL_AudioDeviceID output) : output_(output) {
        SDL_LockAudioDevice(output_);
    }
    ~OutputLock() { SDL_UnlockAudioDevice(output_); }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

  private:
    SDL_AudioDeviceID output_;
};

// The decoded samples at the output's rate and channel count; false with the reason.
bool convert(const DecodedSound& decoded, const SDL_AudioSpec& spec, std::vector<int16_t>& out,
             std::string& reason) {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, Uint8(decoded.channels), int(decoded.rate), AUDIO_S16SYS,
                           spec.channels, spec.freq);
    if (!stream) {
        reason = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    bool ok = SDL_AudioStreamPut(stream, decoded.samples.data(),
                                 int(decoded.samples.size() * sizeof(int16_t))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
        int got = SDL_AudioStreamGet(stream, out.data(), int(out.size() * sizeof(int16_t)));
        ok = got >= 0;
        if (ok) out.resize(size_t(got) / sizeof(int16_t));
    }
    if (!ok) reason = std::string("cannot convert: ") + SDL_GetError();
    SDL_FreeAudioStream(stream);
    return ok;
}

int gainOf(double volume) {
    return int(std::lround(std::clamp(volume, 0.0, 1.0) * kUnityGain));
}

}  // namespace

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::open(std::string& reason) {
    if (gOpen.exchange(true)) {
        reason = "the audio output is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        gOpen = false;
        return nullptr;
    }
    std::unique_ptr<SdlSoundDevice> device(new SdlSoundDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = callback;
    wanted.userdata = device.get();
    // The rate and channel count may be the output's own (each sound is converted at load);
    // the samples stay 16-bit, as the callback mixes them.
    device->output_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &device->spec_,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device->output_ == 0) {
        reason = SDL_GetError();
        return nullptr;  // the device's end quits the audio subsystem again
    }
    // As many ends as copies can be queued at once, so the callback never allocates.
    device->finished_.reserve(kMaxChannels);
    SDL_PauseAudioDevice(device->output_, 0);
    return device;
}

SdlSoundDevice::~SdlSoundDevice() {
    if (loop_) loop_->removePoller(pollerId_);
    // Closing waits for a running callback and stops the audio thread.
    if (output_ != 0) SDL_CloseAudioDevice(output_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

void SdlSoundDevice::attach(Loop& loop, Reporter report) {
    loop_ = &loop;
    report_ = std::move(report);
    // Busy while a sound plays: its end is reported by the frame after it.
    pollerId_ = loop.addPoller([this] { poll(); },
                               [this] { return !live_.empty() || !endedAtOnce_.empty(); });
}

void SdlSoundDevice::load(uint64_t soundId, const std::string& path) {
    DecodedSound decoded;
    std::vector<int16_t> converted;
    std::string reason;
    if (!DecodedSound::decode(path, decoded, reason) ||
        !convert(decoded, spec_, converted, reason)) {
        report_({Report::LoadFailed, soundId, 0, reason});
        return;
    }
    {
        // A copy of an earlier load under this id reads the new samples from where it is.
        OutputLock lock(output_);
        sounds_[soundId] = std::move(converted);
    }
    report_({Report::Loaded, soundId, decoded.lengthMs(), ""});
}

SdlSoundDevice::Copy* SdlSoundDevice::copyOf(uint64_t channelId) {
    for (Copy& copy : copies_)
        if (copy.channel == channelId) return &copy;
    return nullptr;
}

void SdlSoundDevice::play(uint64_t channelId, uint64_t soundId, double volume) {
    auto sound = sounds_.find(soundId);
    if (sound == sounds_.end() || channelId == 0) {
        endedAtOnce_.push_back(channelId);
        return;
    }
    if (live_.size() >= size_t(kMaxChannels)) {
        Log::line("sound: " + std::to_string(kMaxChannels) + " copies already play; not played");
        endedAtOnce_.push_back(channelId);
        return;
    }
    OutputLock lock(output_);
    // A copy still counts as live until its end is handed over, so a free slot is there.
    Copy* copy = copyOf(0);
    copy->channel = channelId;
    copy->samples = &sound->second;
    copy->at = 0;
    copy->gain = gainOf(volume);
    live_.insert(channelId);
}

void SdlSoundDevice::setVolume(uint64_t channelId, double volume) {
    if (!live_.count(channelId)) return;
    OutputLock lock(output_);
    if (Copy* copy = copyOf(channelId)) copy->gain = gainOf(volume);
}

void SdlSoundDevice::stop(uint64_t channelId) {
    std::erase(endedAtOnce_, channelId);
    if (!live_.erase(channelId)) return;
    OutputLock lock(output_);
    if (Copy* copy = copyOf(channelId)) *copy = Copy{};
    // Played through but not yet handed over: stopped all the same.
    std::erase(finished_, channelId);
}

void SdlSoundDevice::poll() {
    std::vector<uint64_t> ended;
    ended.swap(endedAtOnce_);
    {
        OutputLock lock(output_);
        ended.insert(ended.end(), finished_.begin(), finished_.end());
        finished_.clear();
    }
    for (uint64_t channelId : ended) {
        live_.erase(channelId);
        report_({Report::Ended, channelId, 0, ""});
    }
}

void SdlSoundDevice::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSoundDevice*>(self)->mix(reinterpret_cast<int16_t*>(stream),
                                            size_t(bytes) / sizeof(int16_t));
}

void SdlSoundDevice::mix(int16_t* out, size_t count) {
    std::array<Copy*, kMaxChannels> playing{};
    size_t playingCount = 0;
    for (Copy& copy : copies_)
        if (copy.channel != 0) playing[playingCount++] = &copy;
    // Summed whole, then clamped once, so that loud copies that cancel out are not cut.
    for (size_t i = 0; i < count; ++i) {
        int32_t sum = 0;
        for (size_t c = 0; c < playingCount; ++c) {
            const Copy& copy = *playing[c];
            size_t at = copy.at + i;
            if (at < copy.samples->size()) sum += (*copy.samples)[at] * copy.gain / kUnityGain;
        }
        out[i] = int16_t(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX));
    }
    for (size_t c = 0; c < playingCount; ++c) {
        Copy& copy = *playing[c];
        copy.at += count;
        if (copy.at >= copy.samples->size()) {
            finished_.push_back(copy.channel);
            copy = Copy{};
        }
    }
}

}  // namespace rt
