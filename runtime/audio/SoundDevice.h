// The seam between the sound service and the platform's audio: a device loads files, starts
// copies of a loaded file ("channels") at a volume, and reports what happened through the
// reporter it is given, on the event thread only. One implementation per backend: the silent
// one (decodes with libmpg123, times each channel on the loop's clock, plays nothing) for the
// headless backend and as the desktop's fallback, SDL's audio output on the desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {

class Loop;

class SoundDevice {
  public:
    struct Report {
        enum Kind { Loaded, LoadFailed, Ended } kind;
        uint64_t id;          // the sound's (Loaded, LoadFailed) or the channel's (Ended)
        double lengthMs = 0;  // Loaded: the decoded length
        std::string reason;   // LoadFailed: why, in a few words
    };
    using Reporter = std::function<void(const Report&)>;

    virtual ~SoundDevice() = default;

    // Called once, before anything else: the loop to time and poll on (which outlives the
    // device) and where to report.
    virtual void attach(Loop& loop, Reporter report) = 0;
    // Loads the file at `path` under `soundId`; Loaded or LoadFailed follows, possibly before
    // load() returns (the player never calls it from inside a caller's request).
    virtual void load(uint64_t soundId, const std::string& path) = 0;
    // Starts the loaded sound from its beginning; Ended follows when it has played through,
    // never before play() returns. A sound the device does not hold ends at once.
    virtual void play(uint64_t channelId, uint64_t soundId, double volume) = 0;
    virtual void setVolume(uint64_t channelId, double volume) = 0;
    // Silences the channel; no Ended is reported for it afterwards.
    virtual void stop(uint64_t channelId) = 0;
    // A short name for the log ("silent", "sdl").
    virtual std::string name() const = 0;

    // The device that decodes and times sounds without playing them (defined with libmpg123).
    static std::unique_ptr<SoundDevice> createSilent();
};

}  // namespace rt
