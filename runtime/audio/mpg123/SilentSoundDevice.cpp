#include "runtime/audio/mpg123/SilentSoundDevice.h"

#include <filesystem>
#include <memory>
#include <vector>

#include <mpg123.h>

#include "runtime/event/Loop.h"

namespace rt {

std::unique_ptr<SoundDevice> SoundDevice::createSilent() {
    return std::make_unique<SilentSoundDevice>();
}

SilentSoundDevice::~SilentSoundDevice() {
    if (!loop_) return;
    for (const auto& [channel, timer] : ends_) loop_->cancel(timer);
}

void SilentSoundDevice::attach(Loop& loop, Reporter report) {
    loop_ = &loop;
    report_ = std::move(report);
}

void SilentSoundDevice::load(uint64_t soundId, const std::string& path) {
    double lengthMs = 0;
    std::string reason;
    if (!measure(path, lengthMs, reason)) {
        report_({Report::LoadFailed, soundId, 0, reason});
        return;
    }
    lengths_[soundId] = lengthMs;
    report_({Report::Loaded, soundId, lengthMs, ""});
}

void SilentSoundDevice::play(uint64_t channelId, uint64_t soundId, double) {
    auto length = lengths_.find(soundId);
    double due = loop_->nowMs() + (length == lengths_.end() ? 0 : length->second);
    // The timer runs at the earliest on the loop's next step, never inside play().
    ends_[channelId] = loop_->schedule(due, [this, channelId] {
        ends_.erase(channelId);
        report_({Report::Ended, channelId, 0, ""});
    });
}

void SilentSoundDevice::stop(uint64_t channelId) {
    auto it = ends_.find(channelId);
    if (it == ends_.end()) return;
    loop_->cancel(it->second);
    ends_.erase(it);
}

bool SilentSoundDevice::measure(const std::string& path, double& lengthMs, std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "no such file";
        return false;
    }
    // Once per program; a no-op in current versions of the library, required by older ones.
    static const bool initialised = mpg123_init() == MPG123_OK;
    (void)initialised;
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, &error),
                                                                    mpg123_delete);
    if (!handle) {
        reason = std::string("decoder unavailable: ") + mpg123_plain_strerror(error);
        return false;
    }
    mpg123_handle* mh = handle.get();
    // Added to the defaults, which trim the encoder's delay and padding (gapless decoding);
    // quiet, so that junk in a file is not printed to standard error.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
        reason = std::string("cannot open: ") + mpg123_strerror(mh);
        return false;
    }
    std::vector<unsigned char> buffer(16384);
    long rate = 0;
    int channels = 0, encoding = 0;
    double ms = 0;
    for (;;) {
        size_t got = 0;
        int r = mpg123_read(mh, buffer.data(), buffer.size(), &got);
        if (r == MPG123_NEW_FORMAT) mpg123_getformat(mh, &rate, &channels, &encoding);
        if (got > 0 && rate > 0 && channels > 0) {
            double frames = double(got) / double(channels * mpg123_encsize(encoding));
            ms += frames * 1000.0 / double(rate);
        }
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            reason = std::string("not a readable MP3 file: ") + mpg123_strerror(mh);
            mpg123_close(mh);
            return false;
        }
    }
    mpg123_close(mh);
    if (ms <= 0) {
        reason = "no MP3 audio in the file";
        return false;
    }
    lengthMs = ms;
    return true;
}

}  // namespace rt
