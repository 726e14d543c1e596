#include "runtime/audio/mpg123/DecodedSound.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include <mpg123.h>

namespace rt {

double DecodedSound::lengthMs() const {
    if (rate <= 0 || channels <= 0) return 0;
    return double(samples.size()) / double(channels) * 1000.0 / double(rate);
}

bool DecodedSound::decode(const std::string& path, DecodedSound& sound, std::string& reason) {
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
    // 16-bit samples at whatever rate and channel count the file has.
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    mpg123_format_none(mh);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
        reason = std::string("cannot open: ") + mpg123_strerror(mh);
        return false;
    }
    DecodedSound decoded;
    std::vector<unsigned char> buffer(16384);
    bool ok = true;
    for (;;) {
        size_t got = 0;
        int r = mpg123_read(mh, buffer.data(), buffer.size(), &got);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            // One rate and channel count for the whole sound: a file whose frames change
            // them midway (two files joined) would otherwise play partly at the wrong pitch.
            if (!decoded.samples.empty() &&
                (rate != decoded.rate || channels != decoded.channels)) {
                reason = "the audio format changes within the file";
                ok = false;
                break;
            }
            decoded.rate = rate;
            decoded.channels = channels;
        }
        if (got > 0 && decoded.rate > 0 && decoded.channels > 0) {
            size_t count = got / sizeof(int16_t);
            size_t at = decoded.samples.size();
            decoded.samples.resize(at + count);
            std::memcpy(decoded.samples.data() + at, buffer.data(), count * sizeof(int16_t));
        }
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            reason = std::string("not a readable MP3 file: ") + mpg123_strerror(mh);
            ok = false;
            break;
        }
    }
    mpg123_close(mh);
    if (!ok) return false;
    if (decoded.lengthMs() <= 0) {
        reason = "no MP3 audio in the file";
        return false;
    }
    sound = std::move(decoded);
    return true;
}

}  // namespace rt
